#pragma once
// GameInBooster: the booster popup. It names the booster, shows its price (1 magic ticket for the first use in
// the level, 2 after), and lets the player pay with tickets or a rewarded video; once paid, the booster acts.
// Ad-locked holes use it too ("holeStr", always the first-use price).

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameInBooster : public engine::Component {
 public:
  /// What to do once the booster is paid.
  static inline std::function<void()> ActionBooster;
  /// "undoStr", "hammerStr", "screwStr", "replay" or "holeStr": title key, ad placement and analytics name.
  static inline std::string NameBooster;
  /// Uses of this booster in the current level, copied from the button.
  static inline int UsedBooster = 0;

  engine::ui::Text* textBooster = nullptr;
  /// Price in magic tickets.
  int loseticketmagic = 1;
  engine::ui::Text* textTicketMagic = nullptr;
  engine::ui::Text* textTicketMagic2 = nullptr;
  /// Button groups: `button2x` for the first use in the level, `button1x` for later ones.
  engine::GameObject* button2x = nullptr;
  engine::GameObject* button1x = nullptr;
  engine::ui::Image* anhBooster = nullptr;
  /// Content groups: the four boosters (nhan1), an ad-locked hole (nhan2).
  engine::GameObject* nhan1 = nullptr;
  engine::GameObject* nhan2 = nullptr;
  /// Main content and wallet, hidden while the ticket popup lies over them.
  engine::GameObject* imageMain = nullptr;
  engine::GameObject* coinMain = nullptr;
  /// The panel that scales in when the popup opens.
  engine::GameObject* panel = nullptr;

  /// Which content group the next show uses (the hole path sets nhan2).
  bool nhan1Visible = true;
  bool nhan2Visible = false;
  /// The popup is showing.
  bool shown = false;
  /// Times the popup was opened.
  int showCount = 0;

  /// The scene's popup; without one, a detached popup that keeps the same state (tests, bare scenes).
  static GameInBooster& Instance();
  /// Price of a booster used `used` times before in this level: 1, then 2.
  static int PriceForUses(int used);

  void Show();
  void Hide();
  /// The opening animation ended: the wallet shows.
  void OnCreateAnimationDotween();
  /// Pay with magic tickets; short of them, the ticket popup opens on its magic page and nothing is spent.
  void UseTicket();
  /// Pay with a rewarded video; with none ready nothing happens.
  void ViewAds();
  /// Paid: hide, count the quest, run the action.
  void ActionBoosterFunction();
  /// The wallet's plus: the ticket popup over the main content.
  void ShowTicket();
  /// Level end: the popup goes.
  void DisActiveFunction();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// An object made inactive and never woken is freed without OnDestroy: the cached instance is dropped here too.
  ~GameInBooster() override;
  std::string TypeName() const override { return "GameInBooster"; }

 private:
  void WhenShown();
  void WhenHidden();
  void ReportSpend(const std::string& reason);
  static inline GameInBooster* s_instance = nullptr;
  engine::EventHandle m_endGame = 0;
  bool m_paused = false;
};

}  // namespace game
