// The reminder permission popup: "Allow" answers yes, "Not now" and the close button answer no, each once.

#include "game/frontend/popup_notification.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/prefabs.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/popup_manager.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::POPUP_NOTIFICATION;
using game::PopupManager;
using game::PopupName;

class PopupNotificationTest : public enginetest::EngineTest {
 protected:
  void ResetEngine() override {
    EngineTest::ResetEngine();
    engine::Routines::Clear();
    engine::Tweens::Clear();
    engine::Prefabs::Register(game::PopupResourcePath(PopupName::POPUP_NOTIFICATION), [](engine::GameObject& g) {
      engine::ui::RectTransform::Of(&g);
      g.AddComponent<engine::ui::Image>()->color = engine::Color(0, 0, 0, 0);
      g.AddComponent<POPUP_NOTIFICATION>();
      g.SetActive(false);
    });
  }
  // Looked up afresh on each use. The entry exists once the popup has been shown, and at() throws
  // before that, so call this after Ask and some frames.
  POPUP_NOTIFICATION* Popup() {
    return PopupManager::PopupsDict().at(PopupName::POPUP_NOTIFICATION).popupObject->GetComponent<POPUP_NOTIFICATION>();
  }
};

TEST_F(PopupNotificationTest, EachButtonAnswersOnceAndClosesThePopup) {
  struct Case {
    void (POPUP_NOTIFICATION::*press)();
    bool granted;
  };
  // The three ways out run against the same popup, so each later round also shows that an answer
  // given earlier does not block the next Ask.
  for (const Case c : {Case{&POPUP_NOTIFICATION::OnClickAllow, true}, Case{&POPUP_NOTIFICATION::OnClickLater, false},
                       Case{&POPUP_NOTIFICATION::Close, false}}) {
    std::vector<std::optional<bool>> answers;
    // The answers are collected in a list, which catches a second call with the same value that a
    // plain flag would miss.
    POPUP_NOTIFICATION::Ask([&](std::optional<bool> granted) { answers.push_back(granted); });
    Frames(2);
    ASSERT_TRUE(PopupManager::IsPopupShowing(PopupName::POPUP_NOTIFICATION));
    (Popup()->*c.press)();
    (Popup()->*c.press)();  // a second tap answers nothing more
    EXPECT_EQ(answers, (std::vector<std::optional<bool>>{c.granted}));
    // The backdrop's fade has to end before the name leaves the list, and the next round needs the
    // popup closed.
    Frames(40);
    EXPECT_FALSE(PopupManager::IsPopupShowing(PopupName::POPUP_NOTIFICATION));
  }
}

}  // namespace
