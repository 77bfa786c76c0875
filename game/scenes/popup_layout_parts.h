#pragma once
// PopupLayoutParts: the pieces every popup layout shares — the dark backdrop, the cream panel with its title
// ribbon, the round close button, wide captioned buttons and the on/off switch.

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class CustomToggle;

class PopupLayoutParts {
 public:
  static inline const engine::Color kInk = engine::Color::FromRgba8(58, 36, 20, 255);
  static inline const engine::Color kInkSoft = engine::Color::FromRgba8(120, 92, 66, 255);
  /// The root's full-screen backdrop image (black, alpha 0 until the manager fades it in); it also stops taps.
  static engine::ui::Image* Backdrop(engine::GameObject& root);
  /// A centred panel of `size` with its ribbon titled by the localization key `titleKey`.
  static engine::ui::Image* Panel(engine::GameObject& root, const std::string& titleKey, engine::Vector2 size);
  /// The round close button in the panel's top right corner.
  static engine::ui::Button* CloseButton(engine::Transform* panel, const std::string& name);
  /// A pill button with an optional icon and a localized caption.
  static engine::ui::Button* WideButton(engine::Transform* parent, const std::string& name, const std::string& art,
                                        const std::string& icon, const std::string& captionKey,
                                        engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
  /// A slider switch (its button flips a CustomToggle).
  static CustomToggle* Switch(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size);
};

}  // namespace game
