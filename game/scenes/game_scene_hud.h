#pragma once
// GameSceneHud: puts the game screen's HUD together (caption, stage indicator, timer, settings and pause panel,
// booster bar, toast, stage blur, end screens) and keeps the HUD in step with the level flow each frame.

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
class TextRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Notification;

class GameSceneHud : public engine::Component {
 public:
  /// Builds the HUD objects of the game scene.
  static void Build();
  /// Where the timer object sits (its world label is mirrored by the HUD's clock).
  static void PlaceTimer(engine::Transform* timer);

  /// Mirrored from the timer's label.
  engine::ui::Text* clock = nullptr;
  /// Covers the screen while a stage changes.
  engine::ui::Image* blur = nullptr;
  Notification* toast = nullptr;
  void LateUpdate() override;
  std::string TypeName() const override { return "GameSceneHud"; }

  /// Notices already shown (the notice count outlives a scene; a new scene starts from the count it finds).
  int m_noticesSeen = 0;
};

}  // namespace game
