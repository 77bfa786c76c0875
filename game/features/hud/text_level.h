#pragma once
// TextLevel: the level caption and the two-circle stage indicator of the HUD (easy stage, then difficult).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "game/services/iso2_leter_code.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class TextLevel : public engine::Component {
 public:
  engine::ui::Text* textLevel = nullptr;
  engine::ui::Image* ImageCicle1 = nullptr;
  engine::ui::Image* ImageCicle2 = nullptr;
  engine::ui::Image* ImageSub1 = nullptr;
  /// At least two: 0 the current-stage look, 1 the other stage's look.
  std::vector<engine::Sprite> ImagesCicle;

  /// Shows the stage of the level flow: hard → circle 2 current, circle 1 small and done, the joiner shown.
  void Setup();
  /// Writes "Level N" (in the player's language) for the level being played.
  void SetLevelText(int level);
  /// The caption a player reads for the flow's caption ("Level 12", "Random"), in the current language.
  static std::string CaptionText(const std::string& caption);
  /// Follows the flow's caption and the language.
  void LateUpdate() override;

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "TextLevel"; }

 private:
  uint64_t m_startHandle = 0;
  std::string m_caption;
  ISO2LeterCode m_language = ISO2LeterCode::noone;
};

}  // namespace game
