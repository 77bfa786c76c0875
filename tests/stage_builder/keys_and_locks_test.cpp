// Keys and locks with the shipped templates: a board with an open hole swinging into a key sends it to its lock,
// which unlocks its hole; a board held at every hole, or one in the key's first half second, does not; the older
// kind of key flies to the first lock built.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/key_item.h"
#include "game/puzzle/key_new_item.h"
#include "game/puzzle/lock_item.h"
#include "game/puzzle/puzzle_templates.h"
#include "game/puzzle/slot_item.h"
#include "tests/stage_builder/builder_scene.h"

namespace {

constexpr const char* kEasy1 = "Wexo\\Level\\Easy\\data_1";
constexpr const char* kLocked = "(3.00, -3.00, 0.00)";
constexpr const char* kSecond = "(3.00, -5.00, 0.00)";
constexpr int kFramesPerSecond = 60;

class KeysAndLocksTest : public buildertest::BuilderScene {
 protected:
  void MakeSpawners(engine::GameObject& spawners) override { game::PuzzleTemplates::AddSpawners(spawners); }
  /// The bar hangs on one screw at its left end and swings down through the key below it; in the first stage a
  /// hidden nail left an open hole at its right end.
  void Use(const char* fixture) {
    files[kEasy1] = buildertest::FixtureText(fixture);
    ASSERT_FALSE(files[kEasy1].empty());
  }
  game::KeyNew_Item* Key() { return HoleAt(kLocked)->keyNew_Item; }
  /// Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
};

TEST_F(KeysAndLocksTest, ASwingingBoardSendsTheKeyToItsLockWhichUnlocksTheHole) {
  Use("key_swing_stage.txt");
  builder->LoadLevelGame(1);
  game::Slot_Item* hole = HoleAt(kLocked);
  ASSERT_NE(hole, nullptr);
  ASSERT_NE(Key(), nullptr);
  EXPECT_TRUE(hole->hasLock);
  ASSERT_TRUE(RunUntil([&] { return Key()->checkRunning; }, 3)) << "the swing never released the key";
  EXPECT_TRUE(Key()->checkactive);
  EXPECT_TRUE(hole->hasLock) << "the lock opens when the key arrives, not when it leaves";
  ASSERT_TRUE(RunUntil([&] { return !hole->hasLock; }, 1)) << "the key reached its lock but the hole stayed locked";
  Frames(2);
  EXPECT_FALSE(Key()->gameObject()->activeSelf()) << "a key that has arrived hides";
  // It hid at the end of its flight, next to the lock.
  EXPECT_NEAR(Key()->transform()->position().x, 3, 0.3f);
  EXPECT_NEAR(Key()->transform()->position().y, -3, 0.3f);
  // The other lock has no key of its own and stays shut.
  EXPECT_TRUE(HoleAt(kSecond)->hasLock);
}

TEST_F(KeysAndLocksTest, ABoardHeldAtEveryHoleSwingsThroughTheKeyWithoutReleasingIt) {
  Use("key_swing_pinned_stage.txt");
  builder->LoadLevelGame(1);
  game::Board_Item* bar = root().listboard.at(0);
  Frames(3 * kFramesPerSecond);
  ASSERT_EQ(bar->listslot.size(), 1u);
  ASSERT_FALSE(bar->CheckHinglejointinslot());
  EXPECT_GT(std::abs(bar->transform()->eulerAngles().z - 0), 30) << "the bar should have swung down";
  EXPECT_TRUE(Key()->checkactive);
  EXPECT_FALSE(Key()->checkRunning);
  EXPECT_TRUE(HoleAt(kLocked)->hasLock);
}

TEST_F(KeysAndLocksTest, AKeyIsDeafForItsFirstHalfSecond) {
  Use("key_swing_stage.txt");
  builder->LoadLevelGame(1);
  game::KeyNew_Item* key = Key();
  game::Board_Item* bar = root().listboard.at(0);
  Frames(2);
  ASSERT_TRUE(bar->CheckHinglejointinslot()) << "the hidden nail's hole is open";
  EXPECT_FALSE(key->checkactive);
  key->OnTriggerEnter2D(bar->outline());
  EXPECT_FALSE(key->checkRunning);
  Frames(kFramesPerSecond / 2);
  ASSERT_TRUE(key->checkactive);
  key->OnTriggerEnter2D(bar->outline());
  EXPECT_TRUE(key->checkRunning);
}

TEST_F(KeysAndLocksTest, TheOlderKeyFliesToTheFirstLockBuiltAndIsReleased) {
  Use("key_swing_pinned_stage.txt");
  builder->LoadLevelGame(1);
  ASSERT_EQ(root().listkey.size(), 1u);
  game::Key_Item* key = root().listkey.front();
  game::Board_Item* bar = root().listboard.at(0);
  key->OnTriggerEnter2D(bar->outline());
  ASSERT_TRUE(key->checkRunning);
  // Half a second of flight, then it reaches the first lock and is given back to its pool.
  ASSERT_TRUE(RunUntil([&] { return root().listkey.empty(); }, 1.5f));
  EXPECT_FALSE(key->gameObject()->activeSelf());
  EXPECT_FALSE(HoleAt(kLocked)->hasLock) << "the first lock built is the one it opens";
  EXPECT_TRUE(HoleAt(kSecond)->hasLock);
}

}  // namespace
