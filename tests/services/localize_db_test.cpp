// The shipped "LocalizeDB": its languages, a text for every key the game looks up, and usable places.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/services/composite_format.h"
#include "game/services/localize_manager.h"

namespace {

using game::ISO2LeterCode;
using game::LocalizeManager;

// Loads the shipped text database and checks its data rather than the lookup code. SetUp fetches
// the shared instance, and the tests then walk its languages and terms directly or ask for texts
// through LocalizeManager. Together they catch a missing language, a missing or repeated key, an
// empty text and a translation whose numbered places differ from the first column.
class ShippedDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalizeManager::SetSource({});  // the real resource
    db = LocalizeManager::instance();
    // A fatal failure here skips the test body, so the tests can use db without checking it.
    ASSERT_NE(db, nullptr);
  }
  // The current language is static and outlives the fixture, so a test that switches it must not
  // pass its choice on.
  void TearDown() override { LocalizeManager::SetLanguage(ISO2LeterCode::en); }
  LocalizeManager* db = nullptr;
};

// Collects the distinct places of a text. Order and repeats are lost on purpose, since a
// translation may move a place: "{1} of {0}" and "{0}: {1}" both give {0} and {1}.
std::set<std::string> Places(const std::string& text) {
  std::set<std::string> places;
  // "{digits}" places, scanned by hand (std::regex trips a false warning in optimised sanitizer builds).
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    size_t end = open + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // At least one digit and a closing brace are needed: "{}" and "{x}" stop at open + 1, and
    // "{12" runs off the end.
    if (end > open + 1 && end < text.size() && text[end] == '}') places.insert(text.substr(open, end - open + 1));
  }
  return places;
}

TEST_F(ShippedDatabase, HasTheTwelveLanguagesWithFlags) {
  const std::vector<ISO2LeterCode> wanted = {ISO2LeterCode::en, ISO2LeterCode::vi, ISO2LeterCode::fr,
                                             ISO2LeterCode::de, ISO2LeterCode::es, ISO2LeterCode::pt,
                                             ISO2LeterCode::it, ISO2LeterCode::ru, ISO2LeterCode::ja,
                                             ISO2LeterCode::ko, ISO2LeterCode::zh, ISO2LeterCode::id};
  // More languages than these may be added without breaking the test.
  ASSERT_GE(db->Languages.size(), wanted.size());
  for (ISO2LeterCode code : wanted) EXPECT_GE(db->LanguageColumn(code), 0) << game::LanguageCodeName(code);
  for (const game::LanguageModule& l : db->Languages) EXPECT_FALSE(l.Flag.empty());
}

TEST_F(ShippedDatabase, EveryTermHasANonEmptyTextInEveryLanguageWithTheSamePlaces) {
  std::set<std::string> keys;
  for (const game::LocalizeModule& term : db->Terms) {
    EXPECT_TRUE(keys.insert(term.key).second) << "twice: " << term.key;
    // Must be fatal: the next line reads column 0, and the loop relies on one text for each
    // language.
    ASSERT_EQ(term.Value.size(), db->Languages.size()) << term.key;
    const std::set<std::string> english = Places(term.Value[0]);
    for (size_t i = 0; i < term.Value.size(); ++i) {
      EXPECT_FALSE(term.Value[i].empty()) << term.key << " " << i;
      EXPECT_EQ(Places(term.Value[i]), english) << term.key << " " << i;
      // Three arguments serve the places {0} to {2}; a text with {3} would fail to format.
      EXPECT_TRUE(game::CompositeFormat::Format(term.Value[i], {"1", "2", "3"}).has_value()) << term.key << " " << i;
    }
  }
}

TEST_F(ShippedDatabase, HasEveryKeyTheGameLooksUp) {
  std::vector<std::string> keys = {
      "undoStr", "hammerStr", "screwStr", "replay", "holeStr", "outofmove", "complete", "magic_ticket",
      "silver_ticket", "ticket_chest", "out_of_move", "time_played", "unpurchase", "x_day_remains",
      "waiting_next_day", "claim", "loading", "spin_unlock_x_levels", "language_name", "day_x", "LOGIN_GAME",
      "PLAY_DAILY_CHALLENGE", "USE_X_BOOSTERS", "WIN_X_GAMES", "WIN_X_GAMES_IN_A_ROW",
      "hint_move_bomb", "hint_time_bomb", "hint_board_bomb", "hint_ad_hole"};
  for (int m = 1; m <= 12; ++m) keys.push_back("month_" + std::to_string(m));
  for (const std::string& key : keys) {
    for (const game::LanguageModule& l : db->Languages) {
      const std::string text = LocalizeManager::GetText(key, l.Language);
      // A failed lookup gives the key back, so a text equal to its key counts as missing.
      EXPECT_NE(text, key) << key << " in " << game::LanguageCodeName(l.Language);
    }
  }
}

TEST_F(ShippedDatabase, TextsReadWellInSomeLanguages) {
  LocalizeManager::SetLanguage(ISO2LeterCode::vi);
  EXPECT_EQ(LocalizeManager::GetText("x_day_remains", 3), "Còn 3 ngày");
  LocalizeManager::SetLanguage(ISO2LeterCode::ja);
  EXPECT_EQ(LocalizeManager::GetText("WIN_X_GAMES", 5), "5レベルクリア");
  LocalizeManager::SetLanguage(ISO2LeterCode::de);
  EXPECT_EQ(LocalizeManager::GetText("time_played", "01:25"), "Zeit: 01:25");
  EXPECT_EQ(LocalizeManager::GetText("language_name", ISO2LeterCode::ko), "한국어");
}

TEST_F(ShippedDatabase, EachLanguageNamesItselfDifferently) {
  // Two languages with the same own name could not be told apart; insert reports the second one as
  // false.
  std::set<std::string> names;
  for (const game::LanguageModule& l : db->Languages)
    EXPECT_TRUE(names.insert(LocalizeManager::GetText("language_name", l.Language)).second);
}

}  // namespace
