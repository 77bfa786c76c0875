// Labels filled from keys: casing, line breaks, arguments, and refreshing on a language change.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/localize_manager.h"
#include "game/services/localize_ui.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::ISO2LeterCode;
using game::LocalizeManager;
using game::LocalizeUI;

// Checks how a LocalizeUI label turns its key into shown text and keeps it current. The text is
// looked up, formatted with Parameters, given its line breaks and letter case, and written to
// whichever text component sits on the object. Enabling the label fills it, and a language change
// fills it again. The "\\n" in this database reaches the label as a backslash and an n, not as a
// real line break.
const char* kDatabase = R"({
  "Languages": [{"Language": "en"}, {"Language": "fr"}, {"Language": "ru"}, {"Language": "vi"}],
  "Terms": [
    {"key": "claim", "Value": ["claim now", "récupérer", "забрать", "ưu đãi"]},
    {"key": "two_lines", "Value": ["First\\nSecond", "Un\\nDeux", "Один\\nДва", "Một\\nHai"]},
    {"key": "x_day_remains", "Value": ["{0} days left", "{0} jours restants", "Осталось дней: {0}", "Còn {0} ngày"]}
  ]
})";

// Adds the in-memory database to the engine fixture and starts in English; the tests switch
// language through the static LocalizeManager.
class LocalizeUITest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Keeps the locale of the machine from choosing the start language.
    setenv("LC_ALL", "C", 1);
    LocalizeManager::SetSource([] { return std::optional<std::string>(kDatabase); });
    LocalizeManager::SetLanguage(ISO2LeterCode::en);
  }
  void TearDown() override {
    EngineTest::TearDown();
    LocalizeManager::SetSource({});
    unsetenv("LC_ALL");
  }
  // Builds a ready label with a text component beside it, so that the tests differ only in key and
  // case flags.
  LocalizeUI* Label(const std::string& key, bool upperFirst = false, bool upper = false) {
    engine::GameObject* go = engine::GameObject::Create("Label");
    go->AddComponent<engine::TextRenderer>();
    // Enabling fills the label, so the object stays inactive until key and flags are set;
    // otherwise the fill would run with an empty key.
    go->SetActive(false);
    auto* ui = go->AddComponent<LocalizeUI>();
    ui->key = key;
    ui->upperFirstChar = upperFirst;
    ui->toUpper = upper;
    go->SetActive(true);
    return ui;
  }
};

TEST_F(LocalizeUITest, FillsTheLabelWhenEnabled) {
  LocalizeUI* ui = Label("claim");
  EXPECT_EQ(ui->shownText(), "claim now");
  EXPECT_EQ(ui->gameObject()->GetComponent<engine::TextRenderer>()->text, "claim now");
}

TEST_F(LocalizeUITest, UpperFirstCharRaisesOnlyTheFirstLetter) {
  EXPECT_EQ(Label("claim", true)->shownText(), "Claim now");
  LocalizeManager::SetLanguage(ISO2LeterCode::vi);
  // The first letter takes two bytes in UTF-8, so raising just the first byte would break it.
  EXPECT_EQ(Label("claim", true)->shownText(), "Ưu đãi");
  LocalizeManager::SetLanguage(ISO2LeterCode::fr);
  EXPECT_EQ(Label("claim", true)->shownText(), "Récupérer");
}

TEST_F(LocalizeUITest, ToUpperRaisesTheWholeText) {
  EXPECT_EQ(Label("claim", false, true)->shownText(), "CLAIM NOW");
  LocalizeManager::SetLanguage(ISO2LeterCode::ru);
  EXPECT_EQ(Label("claim", false, true)->shownText(), "ЗАБРАТЬ");
  LocalizeManager::SetLanguage(ISO2LeterCode::vi);
  EXPECT_EQ(Label("claim", false, true)->shownText(), "ƯU ĐÃI");
}

TEST_F(LocalizeUITest, BackslashNBecomesALineBreak) {
  EXPECT_EQ(Label("two_lines")->shownText(), "First\nSecond");
}

TEST_F(LocalizeUITest, ParametersAreFormatArguments) {
  engine::GameObject* go = engine::GameObject::Create("Label");
  go->SetActive(false);
  auto* ui = go->AddComponent<LocalizeUI>();
  ui->key = "x_day_remains";
  // The arguments stay with the label, which lets the language change below format the new text
  // with the same 6.
  ui->Parameters = {"6"};
  go->SetActive(true);
  EXPECT_EQ(ui->shownText(), "6 days left");
  LocalizeManager::SetLanguage(ISO2LeterCode::vi);
  EXPECT_EQ(ui->shownText(), "Còn 6 ngày");
}

TEST_F(LocalizeUITest, EveryListeningLabelSwitchesLanguage) {
  LocalizeUI* a = Label("claim");
  LocalizeUI* b = Label("two_lines");
  std::string screenLabel;
  // Set after the label was first filled, so screenLabel stays empty until the language change
  // writes to it.
  b->writeLabel = [&](const std::string& t) { screenLabel = t; };
  LocalizeManager::SetLanguage(ISO2LeterCode::fr);
  EXPECT_EQ(a->shownText(), "récupérer");
  EXPECT_EQ(screenLabel, "Un\nDeux");
  EXPECT_TRUE(a->listening());
  // From here on a is a dangling pointer; the checks below use only what b writes.
  engine::GameObject::DestroyImmediate(a->gameObject());
  LocalizeManager::SetLanguage(ISO2LeterCode::en);  // a destroyed label no longer listens
  EXPECT_EQ(screenLabel, "First\nSecond");
}

TEST_F(LocalizeUITest, FillsAUILabel) {
  engine::GameObject* go = engine::ui::RectTransform::Create("Label");
  go->SetActive(false);
  auto* text = go->AddComponent<engine::ui::Text>();
  go->AddComponent<LocalizeUI>()->key = "claim";
  go->SetActive(true);
  EXPECT_EQ(text->text, "claim now");
  LocalizeManager::SetLanguage(ISO2LeterCode::ru);
  EXPECT_EQ(text->text, "забрать");
}

// The case rules also apply to a key shown for want of a text: "no_key" becomes "No_key".
TEST_F(LocalizeUITest, AMissingKeyShowsTheKey) { EXPECT_EQ(Label("no_key", true)->shownText(), "No_key"); }

TEST_F(LocalizeUITest, ALabelAddedToALiveObjectWaitsForItsKey) {
  // Builders add the label to an active object and set the key after: no lookup of an empty key, no warning.
  std::vector<std::string> warnings;
  engine::Log::SetObserver([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
  });
  engine::GameObject* go = engine::GameObject::Create("Label");
  auto* shown = go->AddComponent<engine::TextRenderer>();
  shown->text = "before";
  // The object is already active, so the label is enabled at once, while its key is still empty;
  // the old text must survive that.
  auto* ui = go->AddComponent<LocalizeUI>();
  EXPECT_EQ(shown->text, "before");
  ui->key = "claim";
  // Setting the key does not update the label by itself; this call does.
  ui->Refresh();
  // The observer refers to the local list, so it has to go before the test ends.
  engine::Log::SetObserver({});
  EXPECT_EQ(shown->text, "claim now");
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Compose is static and needs no label object, so this test runs without the engine fixture and
// sets and clears the source itself.
TEST(LocalizeUICompose, EmptyTextStaysEmpty) {
  LocalizeManager::SetSource([] { return std::optional<std::string>(R"({"Languages":[{"Language":"en"}],
      "Terms":[{"key":"blank","Value":[""]}]})"); });
  EXPECT_EQ(LocalizeUI::Compose("blank", {}, true, true), "");
  LocalizeManager::SetSource({});
}

}  // namespace
