#pragma once
// UiBuilder: short calls that put the game's screens together from the UI toolkit and the procedural art, so
// scene files read as layouts rather than plumbing. Positions and sizes are in canvas units (1080 × 1920).

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/text_layout.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UiBuilder {
 public:
  /// Reference resolution of every screen.
  static constexpr float kWidth = 1080, kHeight = 1920;

  /// A root canvas drawn over the scene at a sorting order, scaled to fit a portrait phone.
  static engine::ui::Canvas* Canvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
  /// A picture of the art library placed at an anchor (0..1 in the parent), offset and size; sliced when the art
  /// has nine-slice borders.
  static engine::ui::Image* Image(engine::Transform* parent, const std::string& name, const std::string& art,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
  /// A plain coloured rectangle.
  static engine::ui::Image* Panel(engine::Transform* parent, const std::string& name, engine::Color color,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
  /// A label.
  static engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                                 int fontSize, engine::Color color, engine::Vector2 anchor, engine::Vector2 position,
                                 engine::Vector2 size, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  /// A button made of an art picture with an optional icon and caption.
  static engine::ui::Button* Button(engine::Transform* parent, const std::string& name, const std::string& art,
                                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                    const std::string& icon = {}, const std::string& caption = {});
  /// Fills a label from a localization key (refreshed on every language change) and lets it shrink to fit its box
  /// in the longest language.
  static engine::ui::Text* Localize(engine::ui::Text* label, const std::string& key,
                                    const std::vector<std::string>& parameters = {});
  /// The caption label a Button() made, or null.
  static engine::ui::Text* CaptionOf(engine::ui::Button* button);
  /// Stretches an object over its parent.
  static void Stretch(engine::GameObject* object);
};

}  // namespace game
