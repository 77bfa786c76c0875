#pragma once
// POPUP_NEW_SKIN: announces a skin just won — its thumbnail at its own size, turning rays behind it — until the
// player taps the button.

#include <string>

#include "engine/render/sprite.h"
#include "game/frontend/popup_base.h"

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class POPUP_NEW_SKIN : public PopupBase {
 public:
  /// Degrees a second the rays turn.
  static constexpr float kRaySpeed = 30.0f;
  /// The skin's picture.
  engine::ui::Image* iSkin = nullptr;
  /// Optional rays behind the picture.
  engine::Transform* rays = nullptr;

  /// Shows a thumbnail at its native size and pops it in.
  void ShowSkin(const engine::Sprite& thumb);

  void Update() override;
  std::string TypeName() const override { return "POPUP_NEW_SKIN"; }

 private:
  float m_rayAngle = 0;
};

}  // namespace game
