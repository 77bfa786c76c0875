#pragma once
// CanvasManagerGamePlay: the registry of the game screen's panels — the screens built later register into it —
// and the door to the settings and rating popups from a level.

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class TextLevel;
class EffectBlur;

class CanvasManagerGamePlay : public engine::Component {
 public:
  TextLevel* textLevel = nullptr;
  /// The lose screen, the win screen, the battle-pass panel, the play HUD, the chest screen, the booster and ticket
  /// popups (null until their screens exist).
  engine::GameObject* DefaultUI = nullptr;
  engine::GameObject* WinUI = nullptr;
  engine::GameObject* MassterPass = nullptr;
  engine::GameObject* IngameUI = nullptr;
  engine::GameObject* RewardUI = nullptr;
  engine::GameObject* GameBoosterUI = nullptr;
  engine::GameObject* MagicTicketUI = nullptr;
  EffectBlur* effectBlur = nullptr;
  EffectBlur* EffectBlurWin = nullptr;
  /// The undo button.
  engine::GameObject* buttonFunctionBack = nullptr;

  /// The registry of the game scene, or null elsewhere.
  static CanvasManagerGamePlay* get_Instance();
  /// Opens the settings popup (backdrop 0.9).
  static void ShowPopUpSetting();
  /// Opens the rating popup (backdrop 0.9).
  static void ShowPopUpRate();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "CanvasManagerGamePlay"; }

 private:
  static inline CanvasManagerGamePlay* s_instance = nullptr;
};

}  // namespace game
