// Popups by name: made on first show from their template, reused, listed while showing, faded and hidden; a name
// without a template takes the caller's failure path.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/prefabs.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/popup_base.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/sound_manager.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::PopupManager;
using game::PopupName;

// Counts how often a template has been built, which tells a reused popup from a new one.
int g_made = 0;

// The template is left inactive, so a popup appears when the manager switches it on, and its
// backdrop starts at alpha 0 so that the fade can rise from nothing. The flag is captured by value
// because the builder runs after this function has returned.
void RegisterTemplate(PopupName name, bool backdrop) {
  engine::Prefabs::Register(game::PopupResourcePath(name), [backdrop](engine::GameObject& g) {
    ++g_made;
    engine::ui::RectTransform::Of(&g);
    if (backdrop) g.AddComponent<engine::ui::Image>()->color = engine::Color(0, 0, 0, 0);
    g.AddComponent<game::PopupBase>();
    g.SetActive(false);
  });
}

class PopupManagerTest : public enginetest::EngineTest {
 protected:
  void ResetEngine() override {
    EngineTest::ResetEngine();
    engine::Routines::Clear();
    engine::Tweens::Clear();
    g_made = 0;
    // These two names get a template, one with a backdrop and one without. POPUP_SPIN gets none,
    // which the failure test relies on.
    RegisterTemplate(PopupName::POPUP_SETTING, true);
    RegisterTemplate(PopupName::POPUP_RATE, false);
  }
};

TEST(PopupNameText, NamesAndPaths) {
  EXPECT_EQ(game::PopupNameText(PopupName::POPUP_DAILY), "POPUP_DAILY");
  EXPECT_EQ(game::PopupResourcePath(PopupName::POPUP_WIN_STREAK), "Popups/POPUP_WIN_STREAK");
  // The loop covers the values 0 to 13, so a value added after them needs a higher bound here.
  for (int i = 0; i <= 13; ++i)
    EXPECT_EQ(game::PopupNameFromText(game::PopupNameText(static_cast<PopupName>(i))), static_cast<PopupName>(i));
  EXPECT_FALSE(game::PopupNameFromText("POPUP_NOTHING").has_value());
}

TEST_F(PopupManagerTest, MadeOnFirstShowThenReusedWithItsBackdropFading) {
  std::vector<PopupName> shown;
  auto h = PopupManager::OnPopupShow().Subscribe([&](PopupName n) { shown.push_back(n); });
  int callbacks = 0;
  PopupManager::ShowPopup(PopupName::POPUP_SETTING, 0.9f, [&](const game::PopupModule& m) {
    ++callbacks;
    EXPECT_EQ(m.popupBase->popupName, PopupName::POPUP_SETTING);
  });
  // The request is still pending at this point. The popup is built, listed and announced when
  // frames run.
  EXPECT_TRUE(PopupManager::IsLoading());
  EXPECT_FALSE(PopupManager::IsPopupShowing(PopupName::POPUP_SETTING));
  Frames(2);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(shown, std::vector<PopupName>{PopupName::POPUP_SETTING});
  // A reference into the manager's own table, so the checks below read the entry's current state
  // and not a copy.
  game::PopupModule& m = PopupManager::PopupsDict()[PopupName::POPUP_SETTING];
  ASSERT_NE(m.iBlackLayer, nullptr);
  EXPECT_TRUE(m.popupObject->activeSelf());
  EXPECT_LT(m.iBlackLayer->color.a, 0.2f);
  Frames(30);
  EXPECT_NEAR(m.iBlackLayer->color.a, 0.9f, 1e-4f);
  // Hidden: gone from the screen at once, but listed until the backdrop's fade would have ended.
  PopupManager::HidePopup(PopupName::POPUP_SETTING);
  EXPECT_FALSE(m.popupObject->activeSelf());
  EXPECT_TRUE(PopupManager::IsPopupShowing(PopupName::POPUP_SETTING));
  // After 12 frames, 0.2 s, the name is still listed; after 14 more, about 0.43 s in all, it is
  // gone. The wait's length lies between the two.
  Frames(12);
  EXPECT_TRUE(PopupManager::IsPopupShowing(PopupName::POPUP_SETTING));
  Frames(14);
  EXPECT_FALSE(PopupManager::IsPopupShowing(PopupName::POPUP_SETTING));
  // The second show reuses the same object.
  engine::GameObject* first = m.popupObject;
  PopupManager::ShowPopup(PopupName::POPUP_SETTING);
  Frames(1);
  EXPECT_EQ(PopupManager::PopupsDict()[PopupName::POPUP_SETTING].popupObject, first);
  EXPECT_EQ(g_made, 1);
  // The handler writes to a local list, so it has to go before the test returns.
  PopupManager::OnPopupShow().Unsubscribe(h);
}

TEST_F(PopupManagerTest, ShownTwiceIsListedTwiceAndOneCloseRemovesOne) {
  PopupManager::ShowPopup(PopupName::POPUP_RATE);
  Frames(2);
  PopupManager::ShowPopup(PopupName::POPUP_RATE);
  Frames(1);
  EXPECT_EQ(PopupManager::ListPopupShowing().size(), 2u);
  PopupManager::HidePopup(PopupName::POPUP_RATE);  // no backdrop: forgotten at once
  EXPECT_EQ(PopupManager::ListPopupShowing().size(), 1u);
  // Each show adds its own entry, so a popup shown twice needs two hides before this turns false.
  EXPECT_TRUE(PopupManager::IsPopupShowing(PopupName::POPUP_RATE));
}

TEST_F(PopupManagerTest, AMissingTemplateTakesTheFailurePathAndShowsNothing) {
  int failed = 0, shownCalls = 0;
  std::vector<PopupName> raised;
  auto h = PopupManager::OnPopupFailedToShow().Subscribe([&](PopupName n) { raised.push_back(n); });
  // Failure is told twice, through the caller's callback and the event, while the success callback
  // stays silent and the table gets no entry for the name.
  PopupManager::ShowPopup(PopupName::POPUP_SPIN, 0.9f, [&](const game::PopupModule&) { ++shownCalls; },
                          [&] { ++failed; });
  Frames(2);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(shownCalls, 0);
  EXPECT_EQ(raised, std::vector<PopupName>{PopupName::POPUP_SPIN});
  EXPECT_TRUE(PopupManager::ListPopupShowing().empty());
  EXPECT_EQ(PopupManager::PopupsDict().count(PopupName::POPUP_SPIN), 0u);
  PopupManager::HidePopup(PopupName::POPUP_SPIN);  // never made: ignored
  PopupManager::OnPopupFailedToShow().Unsubscribe(h);
}

TEST_F(PopupManagerTest, ASecondRequestInTheSameFrameCancelsTheFirst) {
  int firstCalls = 0, secondCalls = 0;
  // Success and failure of the first request share one counter, so the 0 below means that a
  // cancelled request calls neither. A caller cannot count on hearing back.
  PopupManager::ShowPopup(PopupName::POPUP_SETTING, 0.9f, [&](const game::PopupModule&) { ++firstCalls; },
                          [&] { ++firstCalls; });
  PopupManager::ShowPopup(PopupName::POPUP_RATE, 0.9f, [&](const game::PopupModule&) { ++secondCalls; });
  Frames(3);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_EQ(PopupManager::ListPopupShowing(), std::vector<PopupName>{PopupName::POPUP_RATE});
}

TEST_F(PopupManagerTest, TheBaseCloseClicksAndHidesItsOwnPopup) {
  PopupManager::ShowPopup(PopupName::POPUP_RATE);
  Frames(2);
  // Bound by reference so that back() also sees the click added by Close.
  auto& played = game::SoundManager::Instance().played;
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back(), game::AudioClipType::SFX_UI_POPUP) << "the popup sound when it shows";
  PopupManager::PopupsDict()[PopupName::POPUP_RATE].popupBase->Close();
  EXPECT_EQ(played.back(), game::AudioClipType::SFX_GAME_UI_CLICK);
  EXPECT_FALSE(PopupManager::IsPopupShowing(PopupName::POPUP_RATE));
}

TEST_F(PopupManagerTest, HideAllClosesEveryShowingPopup) {
  PopupManager::ShowPopup(PopupName::POPUP_RATE);
  // The first popup must finish showing here, since a second request in the same frame would
  // cancel it.
  Frames(2);
  PopupManager::ShowPopup(PopupName::POPUP_SETTING);
  Frames(2);
  PopupManager::HideAllPopup();
  Frames(30);
  EXPECT_TRUE(PopupManager::ListPopupShowing().empty());
}

class DoubleClickTest : public PopupManagerTest {};

TEST_F(DoubleClickTest, ANameIsRefusedForOneSecondOfGameTime) {
  EXPECT_TRUE(game::DoubleClickChecker::CanClick("Home_Play"));
  EXPECT_FALSE(game::DoubleClickChecker::CanClick("Home_Play"));
  EXPECT_TRUE(game::DoubleClickChecker::CanClick("Home_Setting")) << "names are guarded apart";
  Frames(54);  // 0.9 s
  EXPECT_FALSE(game::DoubleClickChecker::CanClick("Home_Play"));
  // 62 frames make about 1.03 s since the accepted tap. The refused tap at 0.9 s did not start a
  // new second, or this one would be refused too.
  Frames(8);
  EXPECT_TRUE(game::DoubleClickChecker::CanClick("Home_Play"));
}

}  // namespace
