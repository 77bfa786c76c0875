/*
 * Draws the battle pass popup from BattlePassManager's state and keeps it current while enabled.
 * Awake builds the cells once; OnEnable draws and subscribes to item, claim, pass and season
 * events, and OnDisable releases them. Redraw is the full update and ends in Follow, which ties
 * the time labels to the running counters, while WriteTickets is the smaller update for a ticket
 * change.
 */
#include "game/battle_pass/popup_battle_pass.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle_pass/battle_pass_bank.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/battle_pass/claim_all_battle_pass_control.h"
#include "game/battle_pass/pass_cell_ui.h"
#include "game/battle_pass/pass_sticky_header.h"
#include "game/profile/item_manager.h"
#include "game/profile/time_count_manager.h"
#include "game/services/localize_manager.h"

namespace game {
namespace {
// Null when no counter of that name is listed; Follow then leaves the matching label as it was.
std::shared_ptr<TimeCountModule> Counter(TimeCountName name) {
  for (const auto& c : TimeCountManager::listTimeCount())
    if (c && c->name == name) return c;
  return nullptr;
}
}  // namespace

// Needs makeCell and content set beforehand, otherwise the popup has no cells. Rows are added in
// ascending order from 0 because WriteTickets uses the level as an index into cells.
void POPUP_BATTLE_PASS::Awake() {
  if (!makeCell || !content) return;
  for (int r = 0; r < BattlePassManager::LevelCount(); ++r)
    if (PassCellUI* cell = makeCell(content, r)) cells.push_back(cell);
}

void POPUP_BATTLE_PASS::OnEnable() {
  PopupBase::OnEnable();
  HideInfo();
  Redraw();
  // The work depends on the item: a level or pass change affects the whole view, tickets only the
  // counter, main bar and current cell, and coins only the cells, whose price colour depends on
  // them.
  m_items = ItemManager::OnItemValueChanged.Subscribe([this](ItemName n, int32_t, int32_t) {
    if (n == ItemName::BATTLE_PASS_LEVEL || n == ItemName::BATTLE_PASS_VIP) Redraw();
    else if (n == ItemName::BATTLE_PASS_TICKET) WriteTickets();
    else if (n == ItemName::COIN)
      for (PassCellUI* c : cells) c->Refresh();
  });
  m_claims = BattlePassManager::OnClaimBattlePassReward.Subscribe([this] { Redraw(); });
  m_master = BattlePassManager::OnMasterPassUnlocked.Subscribe([this] {
    Redraw();
    if (buyPanel) buyPanel->SetActive(false);
  });
  m_season = BattlePassManager::OnStartNextSeason.Subscribe([this] {
    engine::Routines::Invoke(this, 0.1f, [this] { Follow(); });
    engine::Routines::Invoke(this, 0.2f, [this] { Redraw(); });
  });
  if (content) {
    // Every showing starts at the top of the list, then glides to the current level.
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    // Places the header for the reset scroll at once instead of leaving it where the last showing
    // put it until the next late update.
    if (stickyHeader) stickyHeader->Apply();
  }
  engine::Routines::Invoke(this, 0.2f, [this] {
    if (!content) return;
    engine::Vector2 p = content->anchoredPosition();
    // A negative target is raised to 0, so the glide never pulls the list past its top.
    p.y = std::max(0.0f, ScrollFor(BattlePassManager::Level()));
    engine::Tweens::AnchorMove(content, p, 0.4f);
  });
}

void POPUP_BATTLE_PASS::OnDisable() {
  // Pending delayed calls go first: a Redraw running after this point would reach Follow and
  // subscribe to the counters again.
  engine::Routines::CancelInvoke(this);
  ItemManager::OnItemValueChanged.Unsubscribe(m_items);
  BattlePassManager::OnClaimBattlePassReward.Unsubscribe(m_claims);
  BattlePassManager::OnMasterPassUnlocked.Unsubscribe(m_master);
  BattlePassManager::OnStartNextSeason.Unsubscribe(m_season);
  m_items = m_claims = m_master = m_season = 0;
  Unfollow();
}

// The counters are held weakly, so one that is already gone is skipped. Resetting both pointers
// makes a second call do nothing.
void POPUP_BATTLE_PASS::Unfollow() {
  if (auto c = m_end.lock()) {
    c->onTick.Unsubscribe(m_endTick);
    c->onComplete.Unsubscribe(m_endDone);
  }
  if (auto c = m_next.lock()) {
    c->onTick.Unsubscribe(m_nextTick);
    c->onComplete.Unsubscribe(m_nextDone);
  }
  m_end.reset();
  m_next.reset();
}

// Starts with Unfollow because each Redraw comes through here; without it every redraw would add
// another set of handlers to the same counters.
void POPUP_BATTLE_PASS::Follow() {
  Unfollow();
  if (auto c = Counter(TimeCountName::Battle_Pass)) {
    m_end = c;
    auto write = [this](int64_t, const std::string& text) {
      for (engine::ui::Text* l : timeLabels) l->text = LocalizeManager::GetText("season_ends_in", text);
    };
    // Writes the remaining time now, so the labels need not wait for the first tick. The handler
    // below takes its own copy of write, which must outlive this call.
    write(c->timeRemain, TimeCountManager::SecondsToTimeString(c->timeRemain));
    m_endTick = c->onTick.Subscribe([write](int64_t s, std::string text) { write(s, text); });
    // Redraw leads to Unfollow, which removes this very handler, so it runs 0.2 seconds later and
    // not inside the onComplete call.
    m_endDone = c->onComplete.Subscribe([this] { engine::Routines::Invoke(this, 0.2f, [this] { Redraw(); }); });
  }
  if (auto c = Counter(TimeCountName::Battle_Pass_Next_Season)) {
    m_next = c;
    auto write = [this](int64_t, const std::string& text) {
      if (waitingLabel) waitingLabel->text = LocalizeManager::GetText("next_season_in", text);
    };
    write(c->timeRemain, TimeCountManager::SecondsToTimeString(c->timeRemain));
    m_nextTick = c->onTick.Subscribe([write](int64_t s, std::string text) { write(s, text); });
    m_nextDone = c->onComplete.Subscribe([this] { engine::Routines::Invoke(this, 0.2f, [this] { Redraw(); }); });
  }
}

// With 45 of 60 tickets the text is "45/60" and the bar 0.75. A level outside the table counts as
// a need of 0, which empties the bar instead of dividing by zero, and a level without a cell skips
// the cell refresh.
void POPUP_BATTLE_PASS::WriteTickets() {
  const int32_t L = BattlePassManager::Level();
  const int32_t need = BattlePassManager::BattlePassTicketPerLevel(L).value_or(0);
  if (textTickets) textTickets->text = std::to_string(BattlePassManager::Tickets()) + "/" + std::to_string(need);
  if (mainBar)
    mainBar->fillAmount = need > 0 ? std::clamp(static_cast<float>(BattlePassManager::Tickets()) / need, 0.0f, 1.0f) : 0;
  if (L >= 0 && L < static_cast<int32_t>(cells.size())) cells[static_cast<size_t>(L)]->Refresh();
}

void POPUP_BATTLE_PASS::Redraw() {
  // Must precede the waiting check further down, which reads TimeStatus.
  BattlePassManager::InitTimeStatus();
  const int32_t L = BattlePassManager::Level();
  const int32_t freeNoti = BattlePassManager::GetNoti(false), vipNoti = BattlePassManager::GetNoti(true);
  if (badgeFree) badgeFree->SetActive(freeNoti > 0);
  if (badgeFreeText) badgeFreeText->text = std::to_string(freeNoti);
  if (badgeVip) badgeVip->SetActive(vipNoti > 0);
  if (badgeVipText) badgeVipText->text = std::to_string(vipNoti);
  // Optional panels are all hidden first, so each redraw starts from the same state and the
  // waiting branch shows only what applies. This also closes an open buy panel.
  if (buyPanel) buyPanel->SetActive(false);
  if (waitingGroup) waitingGroup->SetActive(false);
  if (claimAll) claimAll->gameObject()->SetActive(false);
  WriteTickets();
  if (textLevel) textLevel->text = std::to_string(L);
  if (seasonTitle) {
    // The end moment is the midnight after the season's last day.
    const DateTime last = BattlePassManager::TimeEndEvent.AddDays(-1);
    // An end moment of 1 February gives 31 January as the last day, written "31/01".
    seasonTitle->text = LocalizeManager::GetText(
        "season_dates", DayMonth(BattlePassManager::TimeStartEvent.Day(), BattlePassManager::TimeStartEvent.Month()),
        DayMonth(last.Day(), last.Month()));
  }
  engine::Log::Info("Current battle pass level là " + std::to_string(L));
  for (PassCellUI* c : cells) {
    c->Refresh();
    c->SetHighlight(c->row == L);
  }
  const bool vip = BattlePassManager::HasMasterPass();
  if (masterGroup) masterGroup->SetActive(vip);
  if (noMasterGroup) noMasterGroup->SetActive(!vip);
  if (bank) bank->Refresh();
  if (BattlePassManager::TimeStatus == BattlePassTimeStatus::WAITING_NEXT_SEASON) {
    bool any = false;
    // Stops at the first claimable row. CanClaim requires the pass for the master track, so
    // unclaimed master rows alone do not open the claim panel for a player without it.
    for (int r = 0; r < BattlePassManager::LevelCount() && !any; ++r)
      any = BattlePassManager::CanClaim(r, false) || BattlePassManager::CanClaim(r, true);
    if (any && claimAll) claimAll->Show();
    if (waitingGroup) waitingGroup->SetActive(true);
  }
  Follow();
}

void POPUP_BATTLE_PASS::ShowBuyPanel() {
  // Clears the message a failed purchase attempt may have left.
  if (buyStatus) buyStatus->text.clear();
  if (buyPanel) buyPanel->SetActive(true);
}

void POPUP_BATTLE_PASS::OnClickBuyMasterPass() {
  // True only means the purchase was asked for, so nothing is unlocked here; the view changes when
  // OnMasterPassUnlocked fires.
  if (!BattlePassManager::BuyMasterPass() && buyStatus) buyStatus->text = LocalizeManager::GetText("purchase_unavailable");
}

// Pads both numbers to two digits: day 5, month 3 gives "05/03".
std::string POPUP_BATTLE_PASS::DayMonth(int day, int month) {
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two(day) + "/" + two(month);
}

void POPUP_BATTLE_PASS::ShowInfo() {
  // The season length is read from the table at each opening, so a replaced table shows its own
  // number of days.
  if (infoSeasonLine)
    infoSeasonLine->text =
        LocalizeManager::GetText("pass_info_season", std::to_string(BattlePassManager::rewardDB().eventTimeInDays));
  if (infoPanel) infoPanel->SetActive(true);
}

void POPUP_BATTLE_PASS::HideInfo() {
  if (infoPanel) infoPanel->SetActive(false);
}

// Adds a fixed 49 tickets through the usual earning route, so its waiting and last-level limits
// apply here too.
void POPUP_BATTLE_PASS::InCreaseBattlePassTicket() { BattlePassManager::RaiseBattlePassTicket(49); }

}  // namespace game
