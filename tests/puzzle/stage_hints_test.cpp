// Hint cards: where they stand next to the item they explain, which stage shows them (the first level a player
// meets the item, replays included), and that they fade at the first move and go back to their pool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/text_renderer.h"
#include "engine/storage/key_value_store.h"
#include "game/puzzle/boom_board_item.h"
#include "game/puzzle/boom_item.h"
#include "game/puzzle/hint_item.h"
#include "game/puzzle/stage_hints.h"
#include "game/profile/game_manager.h"
#include "game/services/localize_manager.h"
#include "tests/puzzle/puzzle_scene.h"

namespace puzzletest {
namespace {

using game::StageHints;

TEST(StageHintsPlace, CardsStandNextToTheirItemInsideTheFrame) {
  // Left, right, bottom and top edge. A card has to fit inside with its whole width, not just its
  // centre.
  const StageHints::Frame frame{-5, 5, -6, 6};
  struct Case {
    const char* what;
    // The id, the item's centre, its reach from that centre and half the card's size. The expected
    // x and y are the centre of the card.
    StageHints::Spot spot;
    float x, y;
  };
  // Above is the first choice: reach, gap and half the card's height are added to the item's y. At
  // y 5.5 with reach 0.5 the item already touches the top edge at 6, so the card goes below.
  // Sideways the card is pushed in: at x -4.8 a half width of 1.5 would reach -6.3, so the centre
  // moves to -3.5.
  const Case cases[] = {
      {"above the item", {"a", {1, 0}, 0.5f, {1.5f, 0.4f}}, 1, 0 + 0.5f + StageHints::kGap + 0.4f},
      {"below it near the top", {"a", {0, 5.5f}, 0.5f, {1.5f, 0.4f}}, 0, 5.5f - 0.5f - StageHints::kGap - 0.4f},
      {"pushed in from the left", {"a", {-4.8f, 0}, 0.3f, {1.5f, 0.4f}}, -5 + 1.5f, 0.3f + StageHints::kGap + 0.4f},
      {"pushed in from the right", {"a", {4.9f, 0}, 0.3f, {2, 0.4f}}, 5 - 2, 0.3f + StageHints::kGap + 0.4f},
      {"above an item at the bottom edge", {"a", {0, -5.8f}, 0.3f, {1, 0.4f}}, 0, -5.8f + 0.3f + StageHints::kGap + 0.4f},
  };
  for (const Case& c : cases) {
    const std::vector<game::Hint> hints = StageHints::Place({c.spot}, frame);
    ASSERT_EQ(hints.size(), 1u) << c.what;
    EXPECT_NEAR(hints[0].pos.x, c.x, 1e-4) << c.what;
    EXPECT_NEAR(hints[0].pos.y, c.y, 1e-4) << c.what;
    EXPECT_EQ(hints[0].hintId, "a") << c.what;
  }
  // A screw right above the item sends the card below it; screws above and below, to its right.
  const StageHints::Spot bomb{"a", {0, 0}, 0.5f, {1, 0.4f}};
  const float reach = 0.5f + StageHints::kGap;
  // The screw covers x 0.2 to 0.8 and y 0.9 to 1.5, in the way of a card above the bomb, which is
  // 2 wide. The screw added in the next call mirrors it below, which leaves the sides.
  const std::vector<game::Hint> below = StageHints::Place({bomb}, frame, {{{0.5f, 1.2f}, 0.3f}});
  ASSERT_EQ(below.size(), 1u);
  EXPECT_NEAR(below[0].pos.y, -reach - 0.4f, 1e-4);
  const std::vector<game::Hint> right =
      StageHints::Place({bomb}, frame, {{{0.5f, 1.2f}, 0.3f}, {{-0.5f, -1.2f}, 0.3f}});
  ASSERT_EQ(right.size(), 1u);
  EXPECT_NEAR(right[0].pos.x, reach + 1.0f, 1e-4);
  EXPECT_NEAR(right[0].pos.y, 0, 1e-4);
  // A second card does not lie on the first.
  const std::vector<game::Hint> pair =
      StageHints::Place({bomb, {"b", {0.3f, 0.2f}, 0.5f, {1, 0.4f}}}, frame);
  ASSERT_EQ(pair.size(), 2u);
  // Two cards of half size 1 by 0.4 are clear of each other once their centres are 2.0 apart in x
  // or 0.8 apart in y. Either is enough, so the test does not fix which way the second card gives
  // way.
  EXPECT_TRUE(std::abs(pair[0].pos.x - pair[1].pos.x) >= 2.0f - 1e-4 ||
              std::abs(pair[0].pos.y - pair[1].pos.y) >= 0.8f - 1e-4);
  // A card does not hide another item being explained (a bomb right above an ad hole).
  const std::vector<game::Hint> stacked =
      StageHints::Place({{"hole", {0, 0}, 0.35f, {1, 0.3f}}, {"bomb", {0, 1.0f}, 0.5f, {1, 0.3f}}}, frame);
  // The hole comes first in the list, yet its card avoids the bomb that follows. All items must
  // therefore be known as obstacles before the first card is placed.
  ASSERT_EQ(stacked.size(), 2u);
  EXPECT_LT(stacked[0].pos.y, 0) << "the hole's card goes below: above stands the bomb";
  // One card per kind of item: the first of them.
  const std::vector<game::Hint> two = StageHints::Place(
      {{"a", {0, 0}, 0.5f, {1, 0.3f}}, {"b", {2, -2}, 0.5f, {1, 0.3f}}, {"a", {-3, 3}, 0.5f, {1, 0.3f}}}, frame);
  // The third spot repeats the id "a" and gets no card. The x of 0 shows that the earlier spot was
  // kept, not the one at -3, and the result keeps the order of the input.
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].hintId, "a");
  EXPECT_FLOAT_EQ(two[0].pos.x, 0);
  EXPECT_EQ(two[1].hintId, "b");
}

class HintScene : public PuzzleScene {
 protected:
  StageHints* hints = nullptr;
  engine::KeyValueStore store;  // in memory: what the player has met is this test's own
  // The store is handed over before the scene is built and taken back after the scene is gone, so
  // nothing in the scene uses another store and GameManager keeps no pointer to a member of a
  // finished test.
  void SetUp() override {
    game::GameManager::SetStore(&store);
    PuzzleScene::SetUp();
  }
  void TearDown() override {
    PuzzleScene::TearDown();
    game::GameManager::SetStore(nullptr);
  }
  // Clears what the player has met along with the scene, so each fixture opened in a loop is again
  // a first meeting.
  void Reset() override {
    PuzzleScene::Reset();
    store.DeleteAll();
  }
  void OpenWithHints(const std::string& fixture) {
    // Created before the stage opens, so that the component is already in the scene when the level
    // starts.
    hints = engine::GameObject::Create("StageHints")->AddComponent<StageHints>();
    Open({{{1, 0}, fixture}});
  }
};

TEST_F(HintScene, EachBombGetsItsCardAtTheFirstLevelItIsMet) {
  struct Case {
    const char* fixture;
    const char* hintId;
  };
  for (const Case& c : {Case{"move_bomb", StageHints::kMoveBomb}, Case{"time_bomb", StageHints::kTimeBomb},
                        Case{"board_bomb", StageHints::kBoardBomb}}) {
    Reset();
    OpenWithHints(c.fixture);
    EXPECT_TRUE(hints->cards().empty()) << c.fixture << ": not before the stage has settled";
    Seconds(StageHints::kShowDelay);
    ASSERT_EQ(hints->cards().size(), 1u) << c.fixture;
    game::Hint_Item* card = hints->cards()[0];
    ASSERT_NE(card->textIdHint, nullptr);
    EXPECT_EQ(card->textIdHint->text, game::LocalizeManager::GetText(c.hintId)) << c.fixture;
    EXPECT_TRUE(card->gameObject()->activeInHierarchy());
    // It stands by its bomb.
    const engine::Vector3 item = root().listBoom.empty() ? root().listBoomBoard.at(0)->transform()->position()
                                                         : root().listBoom.at(0)->transform()->position();
    const engine::Vector3 at = card->transform()->position();
    // The bounds are loose because the card may stand above, below or beside its bomb, depending
    // on what is around it.
    EXPECT_LT(std::abs(at.y - item.y), 2.0f) << c.fixture;
    EXPECT_LT(std::abs(at.x - item.x), 3.0f) << c.fixture;
    // The stored value is the level of the first meeting. ShowsAt compares with it, so level 1
    // still shows the card and level 2 does not.
    EXPECT_EQ(store.GetInt(std::string(StageHints::kStoreKeyPrefix) + c.hintId), 1);
    EXPECT_TRUE(StageHints::ShowsAt(c.hintId, 1)) << "a replay of the level shows it again";
    EXPECT_FALSE(StageHints::ShowsAt(c.hintId, 2)) << "a later level does not";
  }
}

TEST_F(HintScene, TheCardFadesAtTheFirstMoveAndGoesBackToItsPool) {
  OpenWithHints("move_bomb");
  Seconds(StageHints::kShowDelay);
  ASSERT_EQ(hints->cards().size(), 1u);
  game::Hint_Item* card = hints->cards()[0];
  Tap(-4, -4);
  Tap(-4, 0);
  Seconds(StageHints::kFadeSeconds / 2);
  // A fading card stays in the list until the fade has ended, and halfway through its text is
  // neither fully opaque nor gone.
  ASSERT_EQ(hints->cards().size(), 1u);
  EXPECT_LT(card->textIdHint->style.color.a, 0.9f);
  EXPECT_GT(card->textIdHint->style.color.a, 0.1f);
  Seconds(StageHints::kFadeSeconds);
  EXPECT_TRUE(hints->cards().empty());
  // The pointer can still be used here because the card is switched off and kept in its pool, not
  // destroyed.
  EXPECT_FALSE(card->gameObject()->activeSelf()) << "back in its pool";
}

TEST_F(HintScene, ALaterLevelShowsNoCardForAnItemAlreadyMet) {
  OpenWithHints("move_bomb");
  // Written after the stage has opened but before the delay is over: a first meeting at level 0
  // makes the open level a later one. The store is therefore asked when the card is due, not when
  // the stage opens.
  store.SetInt(std::string(StageHints::kStoreKeyPrefix) + StageHints::kMoveBomb, 0);
  Seconds(1.0);
  EXPECT_TRUE(hints->cards().empty());
}

}  // namespace
}  // namespace puzzletest
