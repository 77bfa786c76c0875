#pragma once
// HomeFeatureButton: base of the home page's feature buttons — each opens its popup and shows a badge, a count or
// a countdown; a tap gives a haptic tap, and the display refreshes whenever the button is enabled.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/frontend/popup_name.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class HomeFeatureButton : public engine::Component {
 public:
  /// The red dot (optional).
  engine::GameObject* badge = nullptr;
  /// A count or countdown under the icon (optional).
  engine::ui::Text* label = nullptr;
  /// A progress bar (optional).
  engine::ui::Image* bar = nullptr;
  /// Shows the display from the record and the counters.
  virtual void Refresh() {}
  /// What the tap does (after the haptic tap).
  virtual void OnTap() {}
  /// The badge is showing.
  bool badgeShown() const;

  void Awake() override;
  void OnEnable() override;
  /// Subclasses that override this call the base.
  void OnDestroy() override;
  std::string TypeName() const override { return "HomeFeatureButton"; }

 private:
  engine::EventHandle m_language = 0;

 protected:
  void ShowBadge(bool on);
  /// Opens a popup; with a guard name, only when the double-tap guard lets it through.
  static void Open(PopupName name, const std::string& guard = {}, float fade = 0.9f);
};

}  // namespace game
