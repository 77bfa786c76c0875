#pragma once
// PopupManager: opens the meta game's popups by name. A popup is made on its first show from the template
// registered under "Popups/<name>", kept for reuse, shown over a dark backdrop that fades in, and hidden again.
// A name with no template takes the caller's failure path and shows nothing.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/routine/routines.h"
#include "game/frontend/popup_module.h"

namespace engine {
class Transform;
}

namespace game {

class PopupManager : public engine::Component {
 public:
  /// Seconds of the backdrop's fade in and out.
  static constexpr float kFadeSeconds = 0.4f;
  /// Final backdrop alpha of every popup but the battle pass.
  static constexpr float kDefaultFade = 0.9f;

  /// The parent popups are made under (the manager's own canvas).
  engine::Transform* container = nullptr;

  /// Names showing, in order of showing (a popup shown twice is listed twice).
  static std::vector<PopupName>& ListPopupShowing();
  /// Every popup made so far.
  static std::map<PopupName, PopupModule>& PopupsDict();
  static engine::Event<PopupName>& OnPopupShow();
  static engine::Event<PopupName>& OnPopupClose();
  static engine::Event<PopupName>& OnPopupFailedToShow();

  /// Stops a show still loading, then shows `popupName` (made on first use). `fade` is the backdrop's final alpha.
  static void ShowPopup(PopupName popupName, float fade = kDefaultFade,
                        std::function<void(const PopupModule&)> onPopupShow = {},
                        std::function<void()> onPopupFailedToShow = {});
  /// Hides a popup; a name never made is ignored.
  static void HidePopup(PopupName popupName);
  /// Hides every showing popup, in order of showing.
  static void HideAllPopup();
  static bool IsPopupShowing(PopupName popupName);
  /// True while a show waits for its popup to be made.
  static bool IsLoading();
  /// Stops a show still loading (neither of its callbacks runs).
  static void CancelLoading();

  /// The manager of this run, made with its canvas on first use; it survives scene changes.
  static PopupManager* Instance();
  void OnDestroy() override;
  std::string TypeName() const override { return "PopupManager"; }

 private:
  engine::Routine Show(PopupName popupName, float fade, std::function<void(const PopupModule&)> onPopupShow,
                       std::function<void()> onPopupFailedToShow);
  static inline PopupManager* s_instance = nullptr;
  engine::RoutineHandle m_showRoutine = 0;
  bool m_loading = false;
};

}  // namespace game
