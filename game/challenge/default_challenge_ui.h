#pragma once
// DefaultChallengeUI: the challenge's time-out screen — one more minute for a rewarded video or 40 coins, a new
// deal, or home. A coin shortfall opens the ticket popup when the game has one, else says so and spends nothing.

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class GamePlayChallenge;

class DefaultChallengeUI : public engine::Component {
 public:
  /// Coins one more minute costs.
  static constexpr int kCoinPrice = 40;
  /// Seconds the video or the coins buy.
  static constexpr int kExtraSeconds = 60;
  /// Resource of the ticket popup.
  static constexpr const char* kTicketPopup = "Wexo\\UI\\Magictickets";

  GamePlayChallenge* gamePlayChallenge = nullptr;
  /// The wallet display; hidden while the screen animates in.
  engine::GameObject* coinMain = nullptr;
  /// Its own ticket popup (made at start when the resource exists).
  engine::GameObject* magicTicket = nullptr;
  /// The screen's canvas object (the popup is stretched over it).
  engine::GameObject* canvasMain = nullptr;
  /// Line that tells the player the coins fall short (optional).
  engine::ui::Text* shortfallText = nullptr;

  void Start() override;
  void OnEnable() override;
  /// The wallet shows again once the screen is in.
  void CompletedAnimation();
  void ViewAds();
  void UseCoin();
  void ShowCoin();
  void AddTime();
  void Replay();
  void Home();
  std::string TypeName() const override { return "DefaultChallengeUI"; }

 private:
  GamePlayChallenge* Play() const;
};

}  // namespace game
