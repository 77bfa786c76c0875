#pragma once
// MagicTicket: the ticket popup. Three pages — magic tickets, silver tickets, coins — with the packs for money
// and two coin exchanges (150 coins → 3 magic, 100 coins → 3 silver). It opens whenever a payment in tickets or
// coins falls short; whoever opened it restores its own screen through DisableAction.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/profile/item_name.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class MagicTicket : public engine::Component {
 public:
  static constexpr int kMagicPage = 1;
  static constexpr int kSilverPage = 2;
  static constexpr int kCoinPage = 3;
  /// Seconds after a purchase during which the popup cannot be closed.
  static constexpr float kPurchaseLockSeconds = 3.0f;

  /// Raised once when the ticket popup closes, then cleared.
  static engine::Event<>& DisableAction();
  /// Page to show: 1 magic, 2 silver, anything else coins.
  static inline int checkoption = kMagicPage;
  /// 1 while the ticket popup is open.
  static inline int checkactive = 0;

  engine::GameObject* MagicOption = nullptr;
  engine::GameObject* SliverOption = nullptr;
  engine::GameObject* CoinOption = nullptr;
  engine::ui::Text* textPopup = nullptr;
  /// True for 3 seconds after a purchase succeeded.
  bool thoat = false;

  /// The scene's popup; without one, a detached popup with the same state.
  static MagicTicket& Instance();
  /// Opens the popup on a page.
  static void Open(int option);
  static bool IsOpen() { return checkactive == 1; }
  /// Closes the popup whatever its lock (level teardown, tests).
  static void Close();
  /// The page shown now (1, 2 or 3), 0 when closed.
  static int PageShown();
  /// "MAGIC ticket" → "Magic Ticket": lower case, then each word's first letter raised (ASCII letters only).
  static std::string ConvertToTitleCase(const std::string& text);

  void Show();
  void Hide();
  /// Shows one page and its title.
  void ShowPage(int option);
  /// A purchase succeeded / started: the popup stays for 3 seconds.
  void Muathanhcong(const std::string& product);
  void Chaymuado();
  /// The close button: closes unless a purchase just succeeded.
  void Disactiveui();
  /// 100 coins → 3 silver tickets; short of coins, the coin page.
  void Change100to3sliver();
  /// 150 coins → 3 magic tickets; short of coins, the coin page.
  void Change150to3smagic();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// An object made inactive and never woken is freed without OnDestroy: the cached instance is dropped here too.
  ~MagicTicket() override;
  std::string TypeName() const override { return "MagicTicket"; }

 private:
  void WhenShown();
  void WhenHidden();
  void Exchange(int coins, ItemName ticket, int amount);
  static inline MagicTicket* s_instance = nullptr;
  engine::EventHandle m_purchase = 0;
  double m_lockedUntil = 0;
  int m_page = 0;
};

}  // namespace game
