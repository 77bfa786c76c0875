// The builder with the shipped item and board templates: real outlines, anchors and shape classes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/hinge_joint_2d.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/puzzle_templates.h"
#include "tests/stage_builder/builder_scene.h"

namespace {

constexpr const char* kEasy1 = "Wexo\\Level\\Easy\\data_1";

class ShippedTemplatesTest : public buildertest::BuilderScene {
 protected:
  void MakeSpawners(engine::GameObject& spawners) override { game::PuzzleTemplates::AddSpawners(spawners); }
  void SetUp() override {
    BuilderScene::SetUp();
    files[kEasy1] = buildertest::FixtureText("real_kinds_stage.txt");
    ASSERT_FALSE(files[kEasy1].empty());
  }
  game::Board_Item* Board(size_t i) { return root().listboard.at(i); }
  game::Nail_Item* NailAt(float x, float y) { return BuilderScene::NailAt(game::PositionKey(engine::Vector3{x, y, 0})); }
  static engine::HingeJoint2D* JointOn(game::Nail_Item* nail, const game::Board_Item* board) {
    for (game::Slot_board_Item* h : nail->listSlotBoardItem)
      if (h->boardItemParent == board) return h->hingeJointInSlot;
    return nullptr;
  }
};

TEST_F(ShippedTemplatesTest, EveryKindOfTheStageIsBuiltAndPinned) {
  BuildAndPin(1);
  ASSERT_EQ(root().listboard.size(), 5u);
  EXPECT_EQ(Board(0)->gameObject()->name(), "bar");
  EXPECT_EQ(Board(3)->gameObject()->name(), "triangle");
  EXPECT_EQ(root().litsnail_mydictionary.size(), 8u);
  for (const auto& e : root().litsnail_mydictionary) {
    ASSERT_NE(e.value->slot_item, nullptr) << e.key;
    EXPECT_EQ(e.value->slot_item->nail_item, e.value) << e.key;
  }
  // Each board hangs on the nails whose point its shape holds.
  EXPECT_EQ(NailAt(-4, 2)->listSlotBoardItem.size(), 1u);
  EXPECT_EQ(NailAt(2.3f, 2.3f)->listSlotBoardItem.size(), 1u);
  EXPECT_EQ(NailAt(-3, -5)->listSlotBoardItem.size(), 1u);
  for (game::Board_Item* b : root().listboard) {
    EXPECT_TRUE(b->CheckHigle()) << b->gameObject()->name();
    EXPECT_FALSE(b->rb->isKinematic());
  }
}

TEST_F(ShippedTemplatesTest, TheTriangleRefusesAPointOutsideItsWood) {
  BuildAndPin(1);
  game::Nail_Item* corner = NailAt(4.1f, -5.75f);
  game::Board_Item* triangle = Board(3);
  EXPECT_NE(std::find(triangle->listnail.begin(), triangle->listnail.end(), corner), triangle->listnail.end());
  EXPECT_TRUE(corner->listSlotBoardItem.empty());
  EXPECT_EQ(triangle->listslot.size(), 1u);
}

TEST_F(ShippedTemplatesTest, BarAnchorsLeanByAHundredthOtherBoardsByTwo) {
  BuildAndPin(1);
  // Bar at x = -3: +0.01 towards the centre line.
  EXPECT_NEAR(JointOn(NailAt(-4, 2), Board(0))->anchor().x, -1 + 0.01f, 1e-4f);
  EXPECT_NEAR(JointOn(NailAt(-2, 2), Board(0))->anchor().x, 1 + 0.01f, 1e-4f);
  // Square at x = 2: -0.02.
  EXPECT_NEAR(JointOn(NailAt(2.3f, 2.3f), Board(1))->anchor().x, 0.3f - 0.02f, 1e-4f);
  // Bar on the centre line: none at its origin, ±0.01 elsewhere.
  EXPECT_NEAR(JointOn(NailAt(0, -2), Board(2))->anchor().x, 0, 1e-4f);
  const float off = JointOn(NailAt(1, -2), Board(2))->anchor().x - 1;
  EXPECT_NEAR(std::fabs(off), 0.01f, 1e-4f);
}

TEST_F(ShippedTemplatesTest, PinnedBoardsHangWhereTheyWerePlaced) {
  BuildAndPin(1);
  Frames(120);  // two seconds of physics
  EXPECT_NEAR(Board(0)->transform()->position().x, -3, 0.05f);
  EXPECT_NEAR(Board(0)->transform()->position().y, 2, 0.05f);
  EXPECT_NEAR(Board(2)->transform()->position().y, -2, 0.05f);
  // The circle hangs on its centre.
  EXPECT_NEAR(Board(4)->transform()->position().y, -5, 0.05f);
  // The square hangs on one pin off its centre: it swings below the pin, still within reach of it.
  EXPECT_LT(engine::Vector3::Distance(Board(1)->transform()->position(), {2.3f, 2.3f, 0}), 0.5f);
  EXPECT_EQ(flow->NumberBoardDestroy, 0);
}

TEST_F(ShippedTemplatesTest, WarmReloadsCreateNothingNew) {
  BuildAndPin(1);
  Frames(2);
  const size_t objects = engine::World::Instance().ObjectCount();
  for (int i = 0; i < 2; ++i) {
    flow->LoadLevel();
    Frames(12);
  }
  EXPECT_EQ(engine::World::Instance().ObjectCount(), objects);
  EXPECT_EQ(root().listboard.size(), 5u);
}

TEST_F(ShippedTemplatesTest, AStagePlaysTheSameWhateverWasPlayedBefore) {
  // The square swings on its one pin: its path is where history would show. Played first, then played again after
  // another stage, every board must end where it ended the first time.
  auto play = [&] {
    flow->LoadLevel();
    Frames(90);
    std::vector<float> poses;
    for (game::Board_Item* b : root().listboard) {
      engine::Vector3 p = b->transform()->position();
      poses.insert(poses.end(), {p.x, p.y, b->transform()->rotation().ZAngle()});
    }
    return poses;
  };
  const std::vector<float> first = play();
  const std::string stage = files[kEasy1];
  files[kEasy1] = buildertest::FixtureText("builder_stage.txt");
  ASSERT_FALSE(files[kEasy1].empty());
  play();
  Frames(7);  // leaves the step phase somewhere else too
  files[kEasy1] = stage;
  const std::vector<float> again = play();
  ASSERT_EQ(first.size(), again.size());
  // The history showed as millimetres and degrees; what is left is float noise on an angle that stays at zero.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(first[i], again[i], 1e-5f) << "value " << i;
}

}  // namespace
