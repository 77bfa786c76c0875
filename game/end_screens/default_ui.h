#pragma once
// DefaultUI: the lose screen after a time-out or a bomb. A timed-out level can go on with 60 more seconds for a
// rewarded video or 40 coins; a bomb's loss can only be replayed or left.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DefaultUI : public engine::Component {
 public:
  static constexpr int kContinueCoins = 40;
  static constexpr int kContinueSeconds = 60;

  /// Continue for a rewarded video / for coins.
  engine::ui::Button* ButtonAds = nullptr;
  engine::ui::Button* ButtonCoin = nullptr;
  /// Reason of the loss: 0 time out, 1 move bomb, 2 time bomb.
  static inline int typeDefault = 0;
  /// The wallet display.
  engine::GameObject* CoinsMain = nullptr;
  /// Title naming the reason ("time_up" or "boom").
  engine::ui::Text* title = nullptr;
  /// Says why nothing was spent when coins are short and no coin page can open.
  engine::ui::Text* coinNotice = nullptr;
  /// The offer of more seconds and its two buttons: shown only when the loss can be continued.
  engine::GameObject* continueGroup = nullptr;
  /// The line under the picture: the offer of more seconds, or why a bomb's loss cannot go on.
  engine::ui::Text* reasonLine = nullptr;
  /// The picture of the loss and its sprite by `typeDefault` (clock, move bomb, time bomb).
  engine::ui::Image* reasonIcon = nullptr;
  std::array<engine::Sprite, 3> reasonSprites;
  /// The card, hung from its top edge: it is shorter after a bomb, without the offer, and the replay and home
  /// buttons on its bottom edge come up with it.
  engine::ui::RectTransform* card = nullptr;
  engine::Vector2 cardSizeWithContinue;
  engine::Vector2 cardSizeWithoutContinue;

  /// Opens the lose screen of a kind (the level flow and the bombs come here).
  static void Show(int type);
  /// Only a time-out can be continued.
  static bool ContinueAllowed(int type) { return type == 0; }
  /// "TimeOut", "Boom_MoveOut", "Boom_TimeOut".
  static std::string ReasonText(int type);

  /// Shows the wallet once the opening animation is over.
  void OnCreateAnimationDotween();
  void ViewAds();
  void UseCoin();
  void ShowCoin();
  /// The frozen boards fall again and the clock restarts at 60 seconds.
  void AddTime();
  void ReplayBtn();
  void NextLevel();
  void Home();

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "DefaultUI"; }

 private:
  void OpenCoinPage();
  void Hide();
  engine::EventHandle m_ticketClosed = 0;
};

}  // namespace game
