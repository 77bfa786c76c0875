#pragma once
// DataManagerWexo: the current skin pictures and colours of the game scene. When the scene starts it looks up the
// current screw, board and background skins and hands new nails and holes their look.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class DataManagerWexo : public engine::Component {
 public:
  /// The skins in use, by sprite name (skin 0 until the skin manager exists).
  struct SkinChoice {
    std::string screw = "s0_color_01";
    std::string board = "0001_normal";
    std::string background = "background_0";
  };
  using SkinSource = std::function<SkinChoice()>;
  /// Where the current skins come from (the skin manager plugs in here); empty restores skin 0.
  static void SetSkinSource(SkinSource source);
  static SkinChoice CurrentSkins();

  /// The scene's instance, found on first use.
  static DataManagerWexo* get_Instance();

  /// Foot colours of the screw skins, indexed by FootColorIndex.
  std::vector<engine::Color> ColorScrews{engine::Color{0.78f, 0.81f, 0.84f, 1}, engine::Color{0.94f, 0.75f, 0.27f, 1},
                                         engine::Color{0.55f, 0.36f, 0.24f, 1}, engine::Color{0.29f, 0.31f, 0.35f, 1}};
  /// Hole sprite names, one per board skin, indexed by HoleSpriteIndex.
  std::vector<std::string> SpriteHoleNames{"hole_0", "hole_1", "hole_2", "hole_3", "hole_4",
                                            "hole_5", "hole_6", "hole_7", "hole_8", "hole_9"};
  /// The hole sprites looked up from SpriteHoleNames when the scene starts.
  std::vector<engine::Sprite> SpriteHoles;
  /// Current screw skin (nail head and outline), board skin, background.
  engine::Sprite CurrentCrew;
  engine::Sprite CurrentBoard;
  engine::Sprite SpritecurrentBackground;
  /// Foot colour of the current screw skin.
  engine::Color ColorCurrentCrew = engine::Color::White();
  /// Sprite new holes take.
  engine::Sprite SpriteCurrentHole;
  /// Screen pictures that show the background (any may be null).
  engine::SpriteRenderer* Background = nullptr;
  engine::SpriteRenderer* imageBackgroundBlur = nullptr;
  engine::SpriteRenderer* imageRewardUI = nullptr;

  /// Foot colour index for a screw skin's sprite name.
  static int FootColorIndex(std::string_view screwSprite);
  /// Hole sprite index for a board skin's sprite name.
  static int HoleSpriteIndex(std::string_view boardSprite);

  /// Looks the skins up again and hands the result to new nails and holes.
  void Refresh();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "DataManagerWexo"; }

 private:
  static inline DataManagerWexo* s_instance = nullptr;
};

}  // namespace game
