// Text lookups, their fall-backs, formatting, language choice and the change notices.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/services/localize_manager.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::ISO2LeterCode;
using game::LocalizeManager;

// Drives LocalizeManager with a small database held in memory in place of the shipped one. Its
// rows cover the odd cases: a short row, an empty text, a brace that cannot be formatted, a
// repeated key and a language given as a number. The fixture also fixes the locale variables,
// because loading the database picks the start language from them. LocalizeManager is static, so
// source, subscription and locale have to be put back after each test.
const char* kDatabase = R"({
  "Languages": [{"Flag": "Flags\\en", "Language": "en"}, {"Flag": "Flags\\fr", "Language": "fr"},
                {"Flag": "Flags\\vi", "Language": 108}],
  "Terms": [
    {"key": "claim", "Value": ["Claim", "Récupérer", "Nhận"]},
    {"key": "level_x", "Value": ["Level {0}", "Niveau {0}", "Cấp {0}"]},
    {"key": "two", "Value": ["{1} of {0}", "{1} sur {0}", "{1}/{0}"]},
    {"key": "short", "Value": ["Only English"]},
    {"key": "empty_fr", "Value": ["Hello", "", "Xin chào"]},
    {"key": "broken", "Value": ["Bad {x} brace"]},
    {"key": "claim", "Value": ["Second", "Second", "Second"]}
  ]
})";

// Gives each test a known source and locale, and records every language notice in changes, in the
// order raised.
class LocalizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LC_ALL and LC_MESSAGES come before LANG, so a value from the machine running the tests would
    // hide the LANG set here.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    // C stands for no real language and matches no row of the database, so the start language is
    // English.
    setenv("LANG", "C", 1);
    UseDatabase(kDatabase);
    m_handle = LocalizeManager::OnLanguageChanged.Subscribe([this](ISO2LeterCode c) { changes.push_back(c); });
  }
  void TearDown() override {
    // The callback holds this fixture's address, and the event outlives the fixture; left
    // subscribed, it would write into a dead object.
    LocalizeManager::OnLanguageChanged.Unsubscribe(m_handle);
    LocalizeManager::SetSource({});
    unsetenv("LANG");
  }
  static void UseDatabase(std::optional<std::string> text) {
    // The text is captured by value, because the source is called after this function has
    // returned.
    LocalizeManager::SetSource([text] { return text; });
  }
  std::vector<ISO2LeterCode> changes;

 private:
  engine::EventHandle m_handle = 0;
};

TEST_F(LocalizeTest, TextOfAKeyInTheCurrentAndInAGivenLanguage) {
  EXPECT_EQ(LocalizeManager::GetText("claim"), "Claim");
  EXPECT_EQ(LocalizeManager::GetText("claim", ISO2LeterCode::fr), "Récupérer");
  EXPECT_EQ(LocalizeManager::GetText("claim", ISO2LeterCode::vi), "Nhận");
  LocalizeManager::SetLanguage(ISO2LeterCode::vi);
  EXPECT_EQ(LocalizeManager::GetText("claim"), "Nhận");
}

TEST_F(LocalizeTest, TheFirstTermOfAKeyWins) { EXPECT_EQ(LocalizeManager::GetText("claim"), "Claim"); }

TEST_F(LocalizeTest, FallBacksShowTheKey) {
  EXPECT_EQ(LocalizeManager::GetText("no_such_key"), "no_such_key");
  EXPECT_EQ(LocalizeManager::GetText("claim", ISO2LeterCode::de), "claim");     // language not in the database
  EXPECT_EQ(LocalizeManager::GetText("short", ISO2LeterCode::fr), "short");     // row shorter than the languages
  EXPECT_EQ(LocalizeManager::GetText("short", ISO2LeterCode::en), "Only English");
  EXPECT_EQ(LocalizeManager::GetText("empty_fr", ISO2LeterCode::fr), "");       // empty is returned as it is
  EXPECT_EQ(LocalizeManager::GetText("Claim"), "Claim");                        // keys match exactly
  EXPECT_EQ(LocalizeManager::GetText("claim", static_cast<ISO2LeterCode>(500)), "claim");
}

TEST_F(LocalizeTest, FormattingFillsThePlaces) {
  EXPECT_EQ(LocalizeManager::GetText("level_x", 12), "Level 12");
  // Arguments are numbered from zero in call order: 10 fills {0} and "3" fills {1}, so "{1} of
  // {0}" reads "3 of 10".
  EXPECT_EQ(LocalizeManager::GetText("two", 10, "3"), "3 of 10");
  LocalizeManager::SetLanguage(ISO2LeterCode::fr);
  EXPECT_EQ(LocalizeManager::GetText("level_x", 7), "Niveau 7");
  // With a database loaded, an unknown key is formatted too, so its own places get filled.
  EXPECT_EQ(LocalizeManager::GetText("missing_{0}", 7), "missing_7");
}

TEST_F(LocalizeTest, ATextThatCannotBeFormattedIsShownAsItIs) {
  enginetest::LogCapture log;
  EXPECT_EQ(LocalizeManager::GetText("broken", 1), "Bad {x} brace");
  EXPECT_EQ(LocalizeManager::GetText("two", 1), "{1} of {0}");  // a place without an argument
  // One warning at least for each of the two failed lookups above.
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(LocalizeTest, SetLanguageRaisesOnceAndSetDefaultTwice) {
  LocalizeManager::GetText("claim");  // loading picks the start language (two notices)
  // Forgets the notices raised by loading, so that the counts below belong to the calls under
  // test.
  changes.clear();
  LocalizeManager::SetLanguage(ISO2LeterCode::fr);
  EXPECT_EQ(changes, (std::vector<ISO2LeterCode>{ISO2LeterCode::fr}));
  EXPECT_EQ(LocalizeManager::GetCurrentLanguage(), ISO2LeterCode::fr);
  EXPECT_EQ(LocalizeManager::CurrentLanguageISOCode(), ISO2LeterCode::fr);
  changes.clear();
  EXPECT_EQ(LocalizeManager::SetDefaultLanguage(), ISO2LeterCode::fr);  // device is C: the current one stays
  // Both notices are raised even though the language does not change, so listeners must cope with
  // repeats.
  EXPECT_EQ(changes, (std::vector<ISO2LeterCode>{ISO2LeterCode::fr, ISO2LeterCode::fr}));
}

TEST_F(LocalizeTest, DeviceInFrenchChoosesFrench) {
  // Overrides the LANG=C of SetUp; the region CA plays no part in the match.
  setenv("LC_ALL", "fr_CA.UTF-8", 1);
  enginetest::LogCapture log;
  EXPECT_EQ(LocalizeManager::SetDefaultLanguage(), ISO2LeterCode::fr);
  EXPECT_EQ(LocalizeManager::GetText("claim"), "Récupérer");
  EXPECT_TRUE(log.Contains("Current Device language : fr"));
}

TEST_F(LocalizeTest, DeviceInSwahiliStaysEnglish) {
  setenv("LANG", "sw_KE.UTF-8", 1);
  // Swahili has a code but no column in this database, so the device language is recognised and
  // the default still stays English.
  EXPECT_EQ(LocalizeManager::Get2LetterISOCodeFromSystemLanguage(), ISO2LeterCode::sw);
  EXPECT_EQ(LocalizeManager::SetDefaultLanguage(), ISO2LeterCode::en);
}

TEST_F(LocalizeTest, DeviceLanguageWithoutACodeIsNoone) {
  setenv("LANG", "xx_YY", 1);
  enginetest::LogCapture log;
  EXPECT_EQ(LocalizeManager::Get2LetterISOCodeFromSystemLanguage(), ISO2LeterCode::noone);
  EXPECT_TRUE(log.Contains("Current Device language : noone"));
}

TEST_F(LocalizeTest, AnUnknownLanguageCodeIsRefused) {
  LocalizeManager::SetLanguage(ISO2LeterCode::vi);
  changes.clear();
  // The codes run from 0 to 113, so 114 is the first number past the end. It is refused without a
  // notice, and Vietnamese stays.
  LocalizeManager::SetLanguage(static_cast<ISO2LeterCode>(114));
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(LocalizeManager::GetCurrentLanguage(), ISO2LeterCode::vi);
}

TEST_F(LocalizeTest, MissingDatabaseReturnsKeysAndEnglish) {
  // An empty optional stands for a resource that cannot be found.
  UseDatabase(std::nullopt);
  enginetest::LogCapture log;
  EXPECT_EQ(LocalizeManager::GetText("claim"), "claim");
  EXPECT_TRUE(log.Contains("Return key vì null"));
  EXPECT_EQ(LocalizeManager::GetCurrentLanguage(), ISO2LeterCode::en);
  EXPECT_EQ(LocalizeManager::SetDefaultLanguage(), ISO2LeterCode::en);
  LocalizeManager::SetLanguage(ISO2LeterCode::fr);
  EXPECT_TRUE(log.Contains("Không tìm thấy localizeDB ở resources"));
  // Without a database the key comes back before any formatting, unlike an unknown key in a loaded
  // one.
  EXPECT_EQ(LocalizeManager::GetText("level_x", 3), "level_x");
  EXPECT_EQ(LocalizeManager::instance(), nullptr);
}

TEST_F(LocalizeTest, MalformedDatabaseReturnsKeys) {
  // The JSON breaks off inside the list; the lookups then act as they do with no database.
  UseDatabase(std::string("{\"Languages\": [ {\"Language\": \"en\"}, "));
  EXPECT_EQ(LocalizeManager::GetText("claim"), "claim");
  EXPECT_EQ(LocalizeManager::GetCurrentLanguage(), ISO2LeterCode::en);
}

}  // namespace
