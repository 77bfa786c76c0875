/*
 * Runs the ticket shop popup: three pages, coin exchanges, and a short close lock after a
 * purchase. Open() stores the page and shows the popup, or only switches page when it is already
 * open. Showing pauses the level timer and listens for purchases; hiding drops that listener and
 * raises DisableAction() once for the openers waiting to restore their screens. The open state and
 * page choice are static, shared by the scene's popup and the detached one used when a scene has
 * none.
 */
#include "game/boosters/magic_ticket.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/purchase_link/product_purchase.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/item_manager.h"
#include "game/puzzle/level_timer_link.h"
#include "game/services/localize_manager.h"

namespace game {

namespace {
void SetActive(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

engine::Event<>& MagicTicket::DisableAction() {
  static engine::Event<> e;
  return e;
}

MagicTicket& MagicTicket::Instance() {
  if (MagicTicket* scene = engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive))
    return *scene;
  static MagicTicket detached;
  return detached;
}

void MagicTicket::OnDestroy() {
  // A popup destroyed while open still has to clear the open state and notify its openers; the
  // test needs s_instance, so it comes before Unregister.
  if (s_instance == this && checkactive == 1) WhenHidden();
  engine::SceneInstance::Unregister(s_instance, this);
}

void MagicTicket::Open(int option) {
  checkoption = option;
  MagicTicket& popup = Instance();
  if (IsOpen()) {
    popup.ShowPage(option);  // already open: switch page
    return;
  }
  popup.Show();
}

void MagicTicket::Close() {
  MagicTicket& popup = Instance();
  popup.m_lockedUntil = 0;
  popup.thoat = false;
  popup.Hide();
  if (checkactive == 1) popup.WhenHidden();  // a popup out of any scene
}

int MagicTicket::PageShown() { return IsOpen() ? Instance().m_page : 0; }

std::string MagicTicket::ConvertToTitleCase(const std::string& text) {
  std::string out = text;
  bool wordStart = true;
  for (char& c : out) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80 && std::isalpha(u)) {
      c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
      wordStart = false;
    } else if (u < 0x80) {
      // Digits and punctuation other than '-' do not start a word: "2ND x-RAY" becomes "2nd
      // X-Ray".
      wordStart = std::isspace(u) || c == '-';
    } else {
      wordStart = false;  // letters of other scripts keep their case
    }
  }
  return out;
}

void MagicTicket::Show() {
  if (gameObject()) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  } else if (checkactive != 1) {
    WhenShown();
  }
}

void MagicTicket::Hide() {
  if (gameObject()) gameObject()->SetActive(false);
  else if (checkactive == 1) WhenHidden();
}

void MagicTicket::OnEnable() { WhenShown(); }

void MagicTicket::OnDisable() {
  if (checkactive == 1) WhenHidden();
}

void MagicTicket::WhenShown() {
  thoat = false;
  m_lockedUntil = 0;
  SoundManager::Instance().PlaySound(AudioClipType::SFX_UI_POPUP);
  checkactive = 1;
  LevelTimerLink::Pause();
  ShowPage(checkoption);
  ProductPurchase::OnPurchaseSuccess().Unsubscribe(m_purchase);
  m_purchase = ProductPurchase::OnPurchaseSuccess().Subscribe([this](const std::string& p) { Muathanhcong(p); });
}

void MagicTicket::WhenHidden() {
  ProductPurchase::OnPurchaseSuccess().Unsubscribe(m_purchase);
  m_purchase = 0;
  // Set before the raise, so callbacks already see checkactive at 0. Clearing the list afterwards
  // keeps old callbacks from running on the next close, since GameInBooster subscribes anew each
  // time it opens this popup.
  checkactive = 0;
  m_page = 0;
  // Openers restore their own screens (and the timer) here; the list is one-shot.
  DisableAction().Raise();
  DisableAction().Clear();
}

void MagicTicket::ShowPage(int option) {
  // Any other number falls back to the coin page, and checkoption is rewritten to match.
  m_page = option == kMagicPage || option == kSilverPage ? option : kCoinPage;
  checkoption = m_page;
  SetActive(MagicOption, m_page == kMagicPage);
  SetActive(SliverOption, m_page == kSilverPage);
  SetActive(CoinOption, m_page == kCoinPage);
  const char* key = m_page == kMagicPage ? "magic_ticket" : m_page == kSilverPage ? "silver_ticket" : "ticket_chest";
  if (textPopup) textPopup->text = ConvertToTitleCase(LocalizeManager::GetText(key));
}

void MagicTicket::Muathanhcong(const std::string&) { Chaymuado(); }

void MagicTicket::Chaymuado() {
  thoat = true;
  m_lockedUntil = engine::Time::time() + kPurchaseLockSeconds;
}

void MagicTicket::Disactiveui() {
  // The lock expires only when a close is tried: after a purchase at time 20, attempts before 20 +
  // kPurchaseLockSeconds are ignored and the first one from then on closes.
  if (thoat && engine::Time::time() >= m_lockedUntil) thoat = false;
  if (thoat) return;
  Hide();
}

void MagicTicket::Exchange(int coins, ItemName ticket, int amount) {
  // Coins are checked before either balance changes, so a refused exchange costs nothing. For a
  // price of 150, 150 coins pass and 149 open the coin page.
  if (ItemManager::GetItemValue(ItemName::COIN) < coins) {
    ShowPage(kCoinPage);
    return;
  }
  ItemManager::RaiseItem(ItemName::COIN, -coins, "MagicTicket", ItemSourceType::Exchange);
  ItemManager::RaiseItem(ticket, amount, "MagicTicket", ItemSourceType::Exchange);
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
}

void MagicTicket::Change100to3sliver() { Exchange(100, ItemName::TICKET_SILVER, 3); }

void MagicTicket::Change150to3smagic() { Exchange(150, ItemName::TICKET_MAGIC, 3); }

MagicTicket::~MagicTicket() {
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace game
