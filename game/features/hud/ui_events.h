#pragma once
// UIEvents: switches the game screen's panels on and off through the panel registry; one per scene (a second one
// removes itself).

#include <string>

#include "engine/core/component.h"

namespace game {

class UIEvents : public engine::Component {
 public:
  static UIEvents* get_Instance();
  void ShowBoosterUI();
  void ShowMagicTicket();
  /// Starts the stage blur / the win blur with no follow-up.
  void ShowEffectBlur();
  void ShowEffectWinBlur();
  /// The lose screen (nothing without the registry).
  void ShowDefaultUI();
  /// The win sequence: the battle-pass panel goes, the win screen shows.
  void ShowWinUI();
  void ActiveWinUI();
  void ShowMasterPass();
  void HideMasterPass();
  void ShowRewardUI();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "UIEvents"; }

 private:
  static inline UIEvents* s_instance = nullptr;
};

}  // namespace game
