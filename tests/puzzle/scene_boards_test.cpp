// Boards and helpers in a standing stage: the lightning dissolve, the hammer's shake, the thunder materials, the
// flash, the rotating UI element, and the layer re-sort around the last move.

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/puzzle/light_controller.h"
#include "game/puzzle/rotate_auto.h"
#include "tests/puzzle/puzzle_scene.h"

namespace puzzletest {
namespace {

class BoardsScene : public PuzzleScene {};

TEST_F(BoardsScene, LightningDissolvesTheBoardInTwoSecondsAndCountsItOnce) {
  Open({{{1, 0}, "two_boards"}});
  auto light = engine::GameObject::Create("LightController")->AddComponent<game::LightController>();
  auto* effect = engine::GameObject::Create("thunder0")->AddComponent<engine::ParticleSystem>();
  effect->playOnAwake = false;
  light->particleThunder.push_back(effect);
  game::Board_Item* b = Board(0);
  b->materialBoard = engine::Material::Create("wood");
  b->materialBoard->SetTexture("_MainSubText", "wood_grain");
  b->ThunderDestroy(0);
  ASSERT_NE(b->materialBoard, nullptr);
  EXPECT_EQ(b->materialBoard->GetTexture("_SubTexture"), "wood_grain");
  EXPECT_EQ(b->spritemain->material, b->materialBoard);
  EXPECT_TRUE(effect->gameObject()->activeSelf());
  EXPECT_NEAR(effect->transform()->position().y, 2, 1e-4);
  EXPECT_EQ(game::SoundManager::Instance().played.back(), game::AudioClipType::SFX_LIGHTNING_STRIKE);
  Seconds(1.0);
  EXPECT_NEAR(b->materialBoard->GetFloat("_DissoleAmount"), 0.5f, 0.03f);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  Seconds(1.1);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(b->checkDestroy);
  EXPECT_TRUE(b->savepre_checkDestroy);
  EXPECT_EQ(flow->NumberBoardDestroy, 1);
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  // The lightning path does not run the win test; a board already counted is not counted again.
  b->SubDestroy();
  b->WhenTriggerandBoardCheck();
  EXPECT_EQ(flow->NumberBoardDestroy, 1);
}

TEST_F(BoardsScene, ThunderMaterialsAreHandedOutInTurnStartingWithTheSecond) {
  Open({{{1, 0}, "two_boards"}});
  auto a = engine::Material::Create("a"), b = engine::Material::Create("b"), c = engine::Material::Create("c");
  controller->materialsthunder = {a, b, c};
  controller->indexMaterialThunder = 0;
  EXPECT_EQ(controller->GetMaterinalThunder(), b);
  EXPECT_EQ(controller->GetMaterinalThunder(), c);
  EXPECT_EQ(controller->GetMaterinalThunder(), a);
}

TEST_F(BoardsScene, TheHammerShakesEveryBoardAndLeavesItAsItWas) {
  Open({{{1, 0}, "two_boards"}});
  engine::Transform* sprite = Board(1)->spritemain->transform();
  const engine::Quaternion rest = sprite->localRotation();
  game::Board_Item::EventShake().Raise();
  Seconds(0.3);
  EXPECT_GT(std::fabs(sprite->localRotation().ZAngle()), 0.01f);
  EXPECT_LE(std::fabs(sprite->localRotation().ZAngle()), 2.0f + 1e-3f);
  Seconds(1.0);
  EXPECT_EQ(sprite->localRotation(), rest);
}

TEST_F(BoardsScene, TheFlashHidesItselfAfterTwoAndAHalfSeconds) {
  Open({{{1, 0}, "two_boards"}});
  auto* light = engine::GameObject::Create("LightController")->AddComponent<game::LightController>();
  light->GlobalVolumn = engine::GameObject::Create("flash");
  light->GlobalVolumn->SetActive(false);
  light->ActiveGlobalVolumn();
  EXPECT_TRUE(light->GlobalVolumn->activeSelf());
  Seconds(2.4);
  EXPECT_TRUE(light->GlobalVolumn->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(light->GlobalVolumn->activeSelf());
}

TEST_F(BoardsScene, RotateAutoTurnsClockwiseAtItsSpeed) {
  auto* r = engine::GameObject::Create("spinner")->AddComponent<game::RotateAuto>();
  EXPECT_EQ(r->rotationSpeed, 25);
  Seconds(1.0);
  EXPECT_NEAR(r->transform()->rotation().ZAngle(), -25, 0.5f);
}

TEST_F(BoardsScene, ReSortModeHandsLayersToTheNailsNearTheLastMove) {
  Open({{{1, 0}, "resort"}});
  game::NailLayerController& layers = controller->nailLayerController;
  layers.checkerror = 1;  // as after a load that left a nail without a layer
  layers.Sapxeplaithutu();
  ASSERT_TRUE(layers.FindnewTypeNail);
  game::Nail_Item* moving = NailAt(-1.2f, 0);
  game::Nail_Item* near = NailAt(1.2f, 0);
  game::Nail_Item* far = NailAt(20, 0);
  for (game::Nail_Item* n : {moving, near, far}) ASSERT_EQ(n->gameObject()->layer(), 6);
  Tap(-1.2f, 0);
  Tap(4, 4);
  EXPECT_EQ(moving->gameObject()->layer(), 31);  // pins nothing where it went
  EXPECT_EQ(near->gameObject()->layer(), 6);     // recomputed one frame later
  Frames(2);
  EXPECT_NE(near->gameObject()->layer(), 6);
  EXPECT_EQ(near->keyLayer, "yX");
  EXPECT_EQ(far->gameObject()->layer(), 6);  // more than 13 units from the move
  // The next move: a nail that touched no board since it joined goes back to layer 6 and leaves the event.
  const size_t subscribed = layers.EventNailRegistedNewType.Count();
  EXPECT_GE(subscribed, 1u);
  Tap(4, 4);
  Tap(-1.2f, 0);
  Frames(2);
  EXPECT_NE(near->gameObject()->layer(), 6);  // back near the move: recomputed again
  EXPECT_EQ(far->gameObject()->layer(), 6);
}

TEST_F(BoardsScene, AFreedNailLeavesTheReSortEvent) {
  // The layer controller outlives the nails in play (a scene change frees them): a freed nail must not stay
  // subscribed, or the next move calls into freed memory.
  Open({{{1, 0}, "resort"}});
  game::NailLayerController& layers = controller->nailLayerController;
  layers.checkerror = 1;
  layers.Sapxeplaithutu();
  ASSERT_TRUE(layers.FindnewTypeNail);
  game::Nail_Item* near = NailAt(1.2f, 0);
  Tap(-1.2f, 0);
  Tap(4, 4);
  Frames(2);
  const size_t subscribed = layers.EventNailRegistedNewType.Count();
  ASSERT_GE(subscribed, 1u);
  engine::GameObject::Destroy(near->gameObject());
  Frames(1);
  EXPECT_EQ(layers.EventNailRegistedNewType.Count(), subscribed - 1);
  layers.EventNailRegistedNewType.Raise();
}

}  // namespace
}  // namespace puzzletest
