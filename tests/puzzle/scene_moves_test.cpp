// Moves on fixture stages: pins through two layers, refused and accepted moves, the snap of a free board and the
// turn about the other pin, taps that select and switch, and the lift and drop of a nail.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "game/seams/haptics.h"
#include "tests/puzzle/puzzle_scene.h"

namespace puzzletest {
namespace {

using engine::Vector2;
using engine::Vector3;

class StackStage : public PuzzleScene {
 protected:
  void SetUp() override {
    PuzzleScene::SetUp();
    Open({{{1, 0}, "stack"}});
  }
};

TEST_F(StackStage, ANailPinsBoardsOfTwoLayers) {
  ASSERT_EQ(root().listboard.size(), 2u);
  game::Nail_Item* n = NailAt(-1.2f, 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->slot_item, HoleAt(-1.2f, 0));
  ASSERT_EQ(n->listSlotBoardItem.size(), 2u);
  EXPECT_EQ(Enabled(n), 2);
  EXPECT_NE(n->listSlotBoardItem[0]->boardItemParent, n->listSlotBoardItem[1]->boardItemParent);
  EXPECT_EQ(n->keyLayer, "yy");
  const int layer = n->gameObject()->layer();
  EXPECT_GE(layer, 9);
  EXPECT_LE(layer, 30);
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(layer, 7));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(layer, 8));
  // Both nails pin the same set and share the layer.
  EXPECT_EQ(NailAt(1.2f, 0)->gameObject()->layer(), layer);
  for (game::Board_Item* b : root().listboard) {
    EXPECT_TRUE(b->checkActive());
    EXPECT_FALSE(b->rb->isKinematic());
    EXPECT_EQ(b->listslot.size(), 4u);  // two pins, the open hole at the centre and the one off the empty hole
  }
  // The hidden nail left open holes with disabled joints.
  int open = 0;
  for (game::Slot_board_Item* s : Board(0)->listslot) open += !s->hingeJointInSlot->enabled() && s->maskShown();
  EXPECT_EQ(open, 2);
}

TEST_F(StackStage, AHoleUnderBoardsWithoutHolesRefusesTheNail) {
  game::Nail_Item* n = NailAt(1.2f, 0);
  Tap(1.2f, 0);
  EXPECT_EQ(play->targetNail, n);
  EXPECT_TRUE(n->lifted());
  int moves = 0;
  auto h = game::Slot_Item::EventDisActiveNailOther().Subscribe([&] { ++moves; });
  Tap(0.6f, 0);
  EXPECT_EQ(play->targetNail, n);
  EXPECT_EQ(n->slot_item, HoleAt(1.2f, 0));
  EXPECT_NEAR(n->transform()->position().x, 1.2f, 1e-4);
  EXPECT_EQ(Enabled(n), 2);
  EXPECT_FALSE(HoleAt(0.6f, 0)->hasNail);
  EXPECT_FALSE(Board(0)->rb->isKinematic());  // the board held during the try is let go again
  // Board holes 0.07 from the hole's centre do not count as holes there.
  Tap(-0.6f, 0);
  EXPECT_EQ(n->slot_item, HoleAt(1.2f, 0));
  EXPECT_EQ(moves, 0);
  game::Slot_Item::EventDisActiveNailOther().Unsubscribe(h);
}

TEST_F(StackStage, AHoleWithOpenHolesInBothBoardsTakesTheNail) {
  game::Nail_Item* n = NailAt(1.2f, 0);
  std::vector<game::Slot_board_Item*> old = n->listSlotBoardItem;
  int moves = 0, deselects = 0;
  auto h1 = game::Slot_Item::EventDisActiveNailOther().Subscribe([&] { ++moves; });
  auto h2 = game::Slot_Item::EventDisActiveNail().Subscribe([&] { ++deselects; });
  Tap(1.2f, 0);
  Tap(0, 0);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(deselects, 1);
  EXPECT_EQ(play->targetNail, nullptr);
  EXPECT_EQ(n->slot_item, HoleAt(0, 0));
  EXPECT_EQ(n->preslot_item, HoleAt(1.2f, 0));
  EXPECT_TRUE(HoleAt(0, 0)->hasNail);
  EXPECT_FALSE(HoleAt(1.2f, 0)->hasNail);
  EXPECT_EQ(HoleAt(1.2f, 0)->nail_item, nullptr);
  EXPECT_NEAR(n->transform()->position().x, 0, 1e-4);
  ASSERT_EQ(n->listSlotBoardItem.size(), 2u);
  EXPECT_EQ(Enabled(n), 2);
  for (game::Slot_board_Item* s : old) {
    EXPECT_FALSE(s->hingeJointInSlot->enabled());
    EXPECT_TRUE(s->maskShown());
  }
  EXPECT_FALSE(n->ColiderNail->isTrigger());
  EXPECT_EQ(n->keyLayer, "yy");
  for (game::Board_Item* b : root().listboard) EXPECT_TRUE(b->checkActive());
  game::Slot_Item::EventDisActiveNailOther().Unsubscribe(h1);
  game::Slot_Item::EventDisActiveNail().Unsubscribe(h2);
}

TEST_F(StackStage, AMoveShowsAPooledParticleThatGivesItselfBack) {
  auto& pool = game::ParticleNailSpawner::get_Instance()->_pool;
  const int idle = pool.CountInactive();
  Tap(1.2f, 0);
  Tap(0, 0);
  EXPECT_EQ(pool.CountActive(), 1);
  Seconds(1.0);
  EXPECT_EQ(pool.CountActive(), 0);
  EXPECT_EQ(pool.CountInactive(), std::max(idle, 1));
}

TEST_F(StackStage, ALockedHoleIgnoresTaps) {
  game::Slot_Item* hole = HoleAt(1.2f, 0);
  hole->hasLock = true;
  Tap(1.2f, 0);
  EXPECT_EQ(play->targetNail, nullptr);
  hole->hasLock = false;
  Tap(-1.2f, 0);
  HoleAt(0, 0)->hasLock = true;
  Tap(0, 0);
  EXPECT_EQ(NailAt(-1.2f, 0)->slot_item, HoleAt(-1.2f, 0));
  EXPECT_FALSE(HoleAt(0, 0)->CheckRunNotLock());
}

TEST_F(StackStage, ABombBoardTakesItsNailsAndFreesTheirHoles) {
  game::Board_Item* b = Board(0);
  ASSERT_EQ(b->listnail.size(), 2u);
  EXPECT_TRUE(b->CheckHinglejointinslot());  // the open holes left by the hidden nails have disabled joints
  b->DestroyNails();
  for (game::Nail_Item* n : {NailAt(-1.2f, 0), NailAt(1.2f, 0)}) {
    EXPECT_FALSE(n->headVisible());
    EXPECT_EQ(Enabled(n), 0);
  }
  EXPECT_FALSE(HoleAt(-1.2f, 0)->hasNail);
  EXPECT_EQ(HoleAt(1.2f, 0)->nail_item, nullptr);
  EXPECT_FALSE(b->checkActive());
  EXPECT_TRUE(b->CheckHinglejointinslot());
}

TEST_F(StackStage, TappingAnotherNailSwitchesTheSelectionWithoutAMove) {
  game::Nail_Item* a = NailAt(1.2f, 0);
  game::Nail_Item* b = NailAt(-1.2f, 0);
  Tap(1.2f, 0);
  ASSERT_EQ(play->targetNail, a);
  const size_t before = Board(0)->listnail.size();
  Tap(-1.2f, 0);
  EXPECT_EQ(play->targetNail, b);
  EXPECT_EQ(play->pre_targetNail, b);
  EXPECT_FALSE(a->lifted());
  EXPECT_TRUE(b->lifted());
  // Dropped with k = 0: a leaves its boards' nail lists while still pinning them.
  EXPECT_EQ(Board(0)->listnail.size(), before - 1);
  EXPECT_EQ(Enabled(a), 2);
  EXPECT_EQ(a->slot_item, HoleAt(1.2f, 0));
}

TEST_F(StackStage, LiftAndDropAnimateTheHead) {
  game::Nail_Item* n = NailAt(1.2f, 0);
  game::SoundManager::Instance().played.clear();
  const int taps = game::Haptics::taps;
  EXPECT_EQ(n->headOrder(), 50);
  Tap(1.2f, 0);
  EXPECT_EQ(n->headOrder(), 51);
  Seconds(0.4);
  engine::Transform* head = n->spriteRenderer->transform();
  EXPECT_NEAR(head->localPosition().y, 0.45f, 1e-4);
  // The scale keeps the last value of the loop, one frame short of (0.4, 0.4, 1): on the way from the rest scale.
  const float rest = n->startScale.x;
  const float lifted = head->localScale().x;
  EXPECT_NE(lifted, 0.4f);
  EXPECT_NEAR(lifted, 0.4f, std::abs(0.4f - rest) * 0.15f + 1e-4f);
  EXPECT_EQ(lifted > 0.4f, rest > 0.4f) << "approaches 0.4 from the rest side";
  EXPECT_NEAR(head->localRotation().ZAngle(), 0, 1e-3);
  for (game::Slot_board_Item* s : n->listSlotBoardItem) EXPECT_TRUE(s->maskShown());
  Tap(1.2f, 0);  // the selected nail again: dropped
  EXPECT_EQ(play->targetNail, nullptr);
  EXPECT_EQ(n->headOrder(), 50);
  Seconds(0.4);
  EXPECT_NEAR(head->localPosition().y, 0, 1e-5);
  EXPECT_NEAR(head->localScale().x, n->startScale.x, 1e-5);
  EXPECT_NEAR(head->localRotation().ZAngle(), 0, 1e-3);
  for (game::Slot_board_Item* s : n->listSlotBoardItem) EXPECT_FALSE(s->maskShown());
  std::vector<game::AudioClipType> expect{game::AudioClipType::SFX_WOODIMPACT_1, game::AudioClipType::SFX_WOODIMPACT_2};
  EXPECT_EQ(game::SoundManager::Instance().played, expect);
  EXPECT_EQ(game::Haptics::taps, taps + 2);
}

TEST_F(StackStage, NoHoleCanReceiveANailWhileEveryEmptyOneIsCovered) {
  EXPECT_TRUE(HoleAt(0, 0)->CheckRunNotLock());      // open holes in both boards
  EXPECT_FALSE(HoleAt(0.6f, 0)->CheckRunNotLock());  // covered without holes
  EXPECT_TRUE(HoleAt(4, 4)->CheckRunNotLock());      // nothing over it
  EXPECT_FALSE(HoleAt(1.2f, 0)->CheckRunNotLock());  // holds a nail
  EXPECT_FALSE(flow->CheckLoseReason());
}

class SnapStage : public PuzzleScene {
 protected:
  void SetUp() override {
    PuzzleScene::SetUp();
    Open({{{1, 0}, "snap"}});
  }
};

TEST_F(SnapStage, AFreeBoardJumpsSoItsHoleSitsOnTheNail) {
  game::Board_Item* b = Board(0);
  game::Nail_Item* n = NailAt(0, 1.2f);
  ASSERT_EQ(Enabled(n), 1);
  const Vector3 before = b->transform()->position();
  Tap(0, 1.2f);
  Tap(0, -1.2f);
  ASSERT_EQ(n->slot_item, HoleAt(0, -1.2f));
  ASSERT_EQ(n->listSlotBoardItem.size(), 1u);
  game::Slot_board_Item* pin = n->listSlotBoardItem[0];
  EXPECT_TRUE(pin->hingeJointInSlot->enabled());
  EXPECT_NEAR(pin->transform()->position().x, 0, 1e-3);
  EXPECT_NEAR(pin->transform()->position().y, -1.2f, 1e-3);
  EXPECT_NEAR(b->transform()->position().y - before.y, -0.04f, 2e-3);
  EXPECT_TRUE(b->checkActive());
}

class AutoRotateStage : public PuzzleScene {
 protected:
  void SetUp() override {
    PuzzleScene::SetUp();
    Open({{{1, 0}, "autorotate"}});
  }
};

TEST_F(AutoRotateStage, ABoardStillPinnedTurnsAboutItsOtherPin) {
  game::Board_Item* b = Board(0);
  game::Nail_Item* pivotNail = NailAt(-1.2f, 0);
  game::Slot_board_Item* pivot = pivotNail->listSlotBoardItem.at(0);
  const Vector2 p0 = pivot->transform()->position();
  const float z0 = b->transform()->rotation().ZAngle();
  Tap(1.2f, 0);
  Tap(0.6f, 0);
  game::Nail_Item* n = NailAt(1.2f, 0);
  ASSERT_EQ(n->slot_item, HoleAt(0.6f, 0));
  ASSERT_EQ(n->listSlotBoardItem.size(), 1u);
  const Vector2 h = n->listSlotBoardItem[0]->transform()->position();
  const Vector2 p = pivot->transform()->position();
  // The pivot stays; the new board hole now lies on the line from the pivot to the hole.
  EXPECT_NEAR(p.x, p0.x, 1e-3);
  EXPECT_NEAR(p.y, p0.y, 1e-3);
  const Vector2 toHole = Vector2{0.6f, 0} - p, toBoardHole = h - p;
  EXPECT_NEAR(Vector2::Cross(toHole.Normalized(), toBoardHole.Normalized()), 0, 1e-3);
  // It turned clockwise by the angle between the two directions: atan(0.05 / 1.8).
  const float turned = b->transform()->rotation().ZAngle() - z0;
  EXPECT_NEAR(turned, -std::atan(0.05f / 1.8f) * engine::kRad2Deg, 0.05f);
  EXPECT_EQ(b->transform()->parent(), flow->MainLevelSetupCreateMap);
  EXPECT_EQ(pivot->transform()->parent(), b->transform());
  EXPECT_EQ(Enabled(n), 1);
  EXPECT_EQ(Enabled(pivotNail), 1);
}

}  // namespace
}  // namespace puzzletest
