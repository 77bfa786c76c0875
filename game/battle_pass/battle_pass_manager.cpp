/*
 * Runs the seasonal pass: dates, levels, tickets, reward claims, the bank and the master pass.
 * Progress lives in the item values and the save data, while the season dates and status are
 * static and rebuilt by SetupSeason after a load. Tickets enter through RaiseBattlePassTicket, the
 * item event reaches OnTicketsChanged, and that raises the level and takes the spent tickets back
 * a frame later. Claims check CanClaim or IsBankClaimable, pay through ItemManager, mark the save
 * and then raise an event. Countdowns start the next season, so both dates must be set before
 * CreateCountdowns runs.
 */
#include "game/battle_pass/battle_pass_manager.h"

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/routine/routines.h"
#include "game/frontend/home_battle_pass_button.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/purchase_link/product_purchase.h"
#include "game/profile/time_count_manager.h"

namespace game {
namespace {

std::unique_ptr<BattlePassDatabase>& Db() {
  static std::unique_ptr<BattlePassDatabase> db;
  return db;
}
BattlePassManager::PurchaseStarter& Purchase() {
  static BattlePassManager::PurchaseStarter starter;
  return starter;
}
// Gives 0 for a level outside the table, so callers check the range first where that matters.
int32_t Request(int32_t level) { return BattlePassManager::BattlePassTicketPerLevel(level).value_or(0); }

}  // namespace

engine::Event<> BattlePassManager::OnClaimBattlePassReward;
engine::Event<> BattlePassManager::OnStartNextSeason;
engine::Event<> BattlePassManager::OnMasterPassUnlocked;

// Loads the table on first use. SetDatabase destroys the table it replaces, so a reference kept
// from here must not outlive such a call.
BattlePassDatabase& BattlePassManager::rewardDB() {
  if (!Db()) Db() = std::make_unique<BattlePassDatabase>(BattlePassDatabase::Load());
  return *Db();
}

void BattlePassManager::SetDatabase(BattlePassDatabase db) { Db() = std::make_unique<BattlePassDatabase>(std::move(db)); }

int32_t BattlePassManager::LevelCount() { return static_cast<int32_t>(rewardDB().Rewards.size()); }
int32_t BattlePassManager::Level() { return ItemManager::GetItemValue(ItemName::BATTLE_PASS_LEVEL); }
int32_t BattlePassManager::Tickets() { return ItemManager::GetItemValue(ItemName::BATTLE_PASS_TICKET); }
bool BattlePassManager::HasMasterPass() { return ItemManager::IsItemUnlocked(ItemName::BATTLE_PASS_VIP, 1); }

std::optional<int32_t> BattlePassManager::BattlePassTicketPerLevel(int32_t level) {
  const auto& rows = rewardDB().Rewards;
  if (level < 0 || level >= static_cast<int32_t>(rows.size())) return std::nullopt;
  return rows[static_cast<size_t>(level)].requestValue;
}

// Levels count from 0, so the last of n rows is n - 1. The pass is complete when that row is
// current and its tickets are full; there is no further level to move to.
bool BattlePassManager::IsCompleteBattlePass() {
  const int32_t n = LevelCount();
  return n > 0 && Level() == n - 1 && Tickets() >= Request(n - 1);
}

void BattlePassManager::ResizeStatus(std::vector<bool>& list) {
  list.resize(static_cast<size_t>(LevelCount()), false);
}

bool BattlePassManager::GetBattlePassRewardStatus(int32_t level, bool isVIP) {
  DataSaveModule& d = GameManager::dataSave();
  std::vector<bool>& list = isVIP ? d.battlePassVIPRewardStatus : d.battlePassRewardStatus;
  // An empty list is sized to the table in memory only; the save is written when a status is set.
  if (list.empty()) ResizeStatus(list);
  if (level < 0 || level >= static_cast<int32_t>(list.size())) {
    engine::Log::Error("Lỗi " + std::to_string(level) + " size " + std::to_string(list.size()));
    return false;
  }
  return list[static_cast<size_t>(level)];
}

void BattlePassManager::SetBattlePassRewardStatus(int32_t level, bool isVIP, bool value) {
  DataSaveModule& d = GameManager::dataSave();
  std::vector<bool>& list = isVIP ? d.battlePassVIPRewardStatus : d.battlePassRewardStatus;
  // A list saved with fewer levels than the table is extended here with unclaimed entries, keeping
  // the marks it already has.
  if (list.size() < static_cast<size_t>(LevelCount())) ResizeStatus(list);
  if (level < 0 || level >= static_cast<int32_t>(list.size())) {
    engine::Log::Error("Lỗi " + std::to_string(level) + " size " + std::to_string(list.size()));
    return;
  }
  list[static_cast<size_t>(level)] = value;
  GameManager::SaveData();
}

bool BattlePassManager::CanClaim(int32_t level, bool isVIP) {
  const int32_t n = LevelCount(), L = Level();
  if (level < 0 || level >= n) return false;
  if (isVIP && !HasMasterPass()) return false;
  if (GetBattlePassRewardStatus(level, isVIP)) return false;
  // Rows below the current level are finished. The last row has no level above it, so full tickets
  // stand in for that: in the built-in table row 20 opens at level 20 with 130 tickets.
  return level < L || (level == L && L == n - 1 && IsCompleteBattlePass());
}

int32_t BattlePassManager::GetNoti(bool isVIP) {
  if (isVIP && !HasMasterPass()) return 0;
  const int32_t n = LevelCount(), L = Level();
  int32_t count = 0;
  for (int32_t r = 0; r < n; ++r)
    if ((r < L || (r == L && L == n - 1)) && !GetBattlePassRewardStatus(r, isVIP)) ++count;
  return count;
}

// Each span includes its start and excludes its end, so the spans cannot overlap. A time outside
// both leaves TimeStatus unchanged.
void BattlePassManager::InitTimeStatus() {
  const DateTime now = GameManager::Now();
  if (TimeEndEvent <= now && now < TimeNextEvent) TimeStatus = BattlePassTimeStatus::WAITING_NEXT_SEASON;
  else if (TimeStartEvent <= now && now < TimeEndEvent) TimeStatus = BattlePassTimeStatus::IN_EVENT;
}

// Rounds to the nearest whole second; a moment already past gives a negative count.
int64_t BattlePassManager::SecondsUntil(DateTime when) {
  const float seconds =
      static_cast<float>(static_cast<double>(when - GameManager::Now()) / static_cast<double>(DateTime::kTicksPerSecond));
  return static_cast<int64_t>(std::nearbyint(seconds));
}

// The next-season countdown carries the callback that rolls the season over; the other is added
// without one. Callers remove both names before adding them again.
void BattlePassManager::CreateCountdowns() {
  TimeCountManager::AddTimeCount(TimeCountName::Battle_Pass_Next_Season, SecondsUntil(TimeNextEvent),
                                 [] { StartNextBattlePassSeason(); });
  TimeCountManager::AddTimeCount(TimeCountName::Battle_Pass, SecondsUntil(TimeEndEvent));
}

void BattlePassManager::SetupSeason() {
  DataSaveModule& d = GameManager::dataSave();
  const int32_t days = rewardDB().eventTimeInDays;
  const DateTime now = GameManager::Now();
  DateTime start = DateTime::FromTicks(d.timeStartBattlePassEvent);
  // A waiting day separates seasons: with 15 days, a start on 1 January ends on the 16th and the
  // next season begins on the 17th.
  auto place = [&] {
    TimeStartEvent = start;
    TimeEndEvent = start.AddDays(days);
    TimeNextEvent = start.AddDays(days + 1);
  };
  place();
  // Every season missed while the game was closed resets the pass once.
  while (now >= TimeNextEvent) {
    start = start.AddDays(days + 1);
    place();
    NewPass();
  }
  // This method runs again whenever a save finishes loading, so countdowns from an earlier run are
  // dropped before new ones are made.
  TimeCountManager::RemoveTimeCount(TimeCountName::Battle_Pass_Next_Season);
  TimeCountManager::RemoveTimeCount(TimeCountName::Battle_Pass);
  CreateCountdowns();
  if (TimeEndEvent <= now && now < TimeNextEvent) {
    TimeStatus = BattlePassTimeStatus::WAITING_NEXT_SEASON;
    return;
  }
  if (TimeStartEvent <= now && now < TimeEndEvent) {
    TimeStatus = BattlePassTimeStatus::IN_EVENT;
    // The saved end date tells whether this season was already set up. It differs after a
    // rollover, but also when the table's season length changes, and either way the pass starts
    // afresh.
    if (d.timeEndBattlePassEvent != TimeEndEvent.Ticks()) {
      d.timeStartBattlePassEvent = TimeStartEvent.Ticks();
      d.timeEndBattlePassEvent = TimeEndEvent.Ticks();
      NewPass();
    }
  }
}

void BattlePassManager::StartNextBattlePassSeason() {
  DataSaveModule& d = GameManager::dataSave();
  const int32_t days = rewardDB().eventTimeInDays;
  // The new season starts at the planned moment rather than at the current time, so a late
  // callback does not shift later seasons.
  TimeStartEvent = TimeNextEvent;
  TimeEndEvent = TimeStartEvent.AddDays(days);
  TimeNextEvent = TimeStartEvent.AddDays(days + 1);
  d.timeStartBattlePassEvent = TimeStartEvent.Ticks();
  d.timeEndBattlePassEvent = TimeEndEvent.Ticks();
  TimeCountManager::RemoveTimeCount(TimeCountName::Battle_Pass_Next_Season);
  TimeCountManager::RemoveTimeCount(TimeCountName::Battle_Pass);
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_VIP, 0);
  CreateCountdowns();
  InitTimeStatus();
  NewPass();
  // Raised last, so listeners find the new dates, status and emptied pass in place.
  OnStartNextSeason.Raise();
}

// Clears the bank, claim marks, master pass and tickets. The closing SaveData also stores season
// dates that a caller has just written into the save.
void BattlePassManager::NewPass() {
  DataSaveModule& d = GameManager::dataSave();
  d.battlePasssBankProgress = 0;
  d.isClaimedBattlePassBank = false;
  const size_t n = static_cast<size_t>(LevelCount());
  d.battlePassRewardStatus.assign(n, false);
  d.battlePassVIPRewardStatus.assign(n, false);
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_VIP, 0);
  // Starting at level 1 makes row 0 claimable at once, since CanClaim accepts rows below the
  // current level.
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_LEVEL, 1);
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_TICKET, 0);
  GameManager::SaveData();
}

void BattlePassManager::RaiseBattlePassTicket(int32_t value) {
  if (TimeStatus == BattlePassTimeStatus::WAITING_NEXT_SEASON) return;
  const int32_t n = LevelCount(), L = Level();
  if (L >= n) return;
  // The last level holds no more than it needs. With a need of 130 and 120 held, a gain of 25
  // becomes 10. A removal is adjusted too: with 300 held, -125 would leave 175, so it becomes -170
  // and 130 remain.
  if (L == n - 1) {
    const int32_t tickets = Tickets();
    if (tickets + value >= Request(L)) value = Request(L) - tickets;
  }
  // Only gains feed the bank; the negative amounts that pay for a level leave the season's
  // collected total alone.
  if (value > 0) {
    DataSaveModule& d = GameManager::dataSave();
    d.battlePasssBankProgress += value;
    engine::Log::Info("Battle pass progress là " + std::to_string(d.battlePasssBankProgress));
  }
  ItemManager::RaiseItem(ItemName::BATTLE_PASS_TICKET, value, "Battle_Pass_Ticket_Reward", ItemSourceType::Claim, "",
                         true);
}

bool BattlePassManager::ClaimReward(int32_t level, bool isVIP, engine::Drawable* icon) {
  if (!CanClaim(level, isVIP)) {
    engine::Log::Info("không thể claim vì " + std::string(GetBattlePassRewardStatus(level, isVIP) ? "true" : "false") +
                      " " + std::string(isVIP && !HasMasterPass() ? "true" : "false"));
    return false;
  }
  const BattlePassRewardModule& row = rewardDB().Rewards[static_cast<size_t>(level)];
  ItemRewardModule reward = (isVIP ? row.VIPReward : row.FreeReward).ToReward();
  reward.iIcon = icon;
  // Only wallet currencies are paid out; any other kind of reward is just marked.
  if (reward.name == ItemName::TICKET_MAGIC || reward.name == ItemName::TICKET_SILVER || reward.name == ItemName::COIN)
    ItemManager::RaiseItemWithEffect(reward, nullptr, "Master_Pass_" + std::to_string(level), ItemSourceType::Claim, "");
  // Marks and saves before the event below, so a listener that redraws sees the reward as claimed.
  SetBattlePassRewardStatus(level, isVIP, true);
  OnClaimBattlePassReward.Raise();
  return true;
}

// Takes the free row before the master row. CanClaim is asked first so that rows not ready are
// skipped without a refusal in the log.
int32_t BattlePassManager::ClaimAll(engine::Drawable* icon) {
  int32_t claimed = 0;
  for (bool vip : {false, true})
    for (int32_t r = 0; r < LevelCount(); ++r)
      if (CanClaim(r, vip) && ClaimReward(r, vip, icon)) ++claimed;
  return claimed;
}

// Whole coins only; the division drops a remainder of tickets.
int32_t BattlePassManager::BankCoins() { return GameManager::dataSave().battlePasssBankProgress / kBankTicketsPerCoin; }

bool BattlePassManager::IsBankClaimable() {
  const DataSaveModule& d = GameManager::dataSave();
  const bool ended = TimeStatus == BattlePassTimeStatus::WAITING_NEXT_SEASON || IsCompleteBattlePass();
  // Requires enough tickets for one coin, so a claim cannot use up the bank for a payout of 0.
  return ended && d.battlePasssBankProgress >= kBankTicketsPerCoin && !d.isClaimedBattlePassBank;
}

bool BattlePassManager::ClaimBank(engine::Drawable* icon) {
  if (!IsBankClaimable() || !HasMasterPass()) {
    engine::Log::Info("BattlePassManager: the pass bank cannot be paid now");
    return false;
  }
  const int32_t coins = BankCoins();
  // Marked and saved before the payout, so a second call arriving during it is refused.
  GameManager::dataSave().isClaimedBattlePassBank = true;
  GameManager::SaveData();
  ItemManager::RaiseItemWithEffect(ItemName::COIN, coins, icon, nullptr, "Battle_Pass_Bank", ItemSourceType::Claim,
                                   "Master_Pass");
  OnClaimBattlePassReward.Raise();
  return true;
}

int32_t BattlePassManager::TicketsMissing() {
  std::optional<int32_t> need = BattlePassTicketPerLevel(Level());
  if (!need) return 0;
  return std::max(0, *need - Tickets());
}

// Rounds to the nearest coin, so a small shortage can cost 0, which BuyMissingTickets refuses to
// sell.
int32_t BattlePassManager::TicketPrice() {
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(TicketsMissing()) / kTicketsPerCoin));
}

bool BattlePassManager::BuyMissingTickets(int32_t row) {
  // The status is refreshed before any coins go, because RaiseBattlePassTicket ignores tickets
  // while the next season is awaited.
  InitTimeStatus();
  if (TimeStatus == BattlePassTimeStatus::WAITING_NEXT_SEASON) return false;
  // Both amounts are read before the purchase changes the balances. The tickets bought exactly
  // fill the current level.
  const int32_t price = TicketPrice(), missing = TicketsMissing();
  if (price <= 0 || ItemManager::GetItemValue(ItemName::COIN) < price) return false;
  ItemManager::RaiseItem(ItemName::COIN, -price, "Buy_Master_Card_" + std::to_string(row), ItemSourceType::Exchange);
  RaiseBattlePassTicket(missing);
  return true;
}

void BattlePassManager::UnlockMasterPass() {
  if (HasMasterPass()) return;
  ItemManager::UnlockItem(ItemName::BATTLE_PASS_VIP, 1);
  OnMasterPassUnlocked.Raise();
}

// A starter set through SetMasterPassPurchase takes precedence over the store. True means the
// purchase was handed on, not that the pass is owned; for the store, the success handler in Awake
// grants it.
bool BattlePassManager::BuyMasterPass() {
  if (Purchase()) {
    Purchase()(kMasterPassProduct);
    return true;
  }
  if (!ProductPurchase::HasStore()) {
    engine::Log::Warning("BattlePassManager: no purchase service; the master pass cannot be bought in this build");
    return false;
  }
  ProductPurchase::Purchase(kMasterPassProduct);
  return true;
}

void BattlePassManager::SetMasterPassPurchase(PurchaseStarter starter) { Purchase() = std::move(starter); }

void BattlePassManager::Awake() {
  Singleton<BattlePassManager>::Awake();
  HomeBattlePassButton::SetBadgeRule([] { return GetNoti(false) > 0 || GetNoti(true) > 0; });
  // A save loaded before this object woke has already raised its event, so the season is set up
  // here; the subscription covers later loads.
  if (GameManager::IsLoaded()) SetupSeason();
  m_loaded = GameManager::OnLoadSaveDataComplete.Subscribe([] { SetupSeason(); });
  m_items = ItemManager::OnItemValueChanged.Subscribe([this](ItemName name, int32_t, int32_t value) {
    if (name == ItemName::BATTLE_PASS_TICKET) OnTicketsChanged(value);
  });
  m_purchase = ProductPurchase::OnPurchaseSuccess().Subscribe([](const std::string& product) {
    if (product != kMasterPassProduct) return;
    // The product's own reward list may already hold the pass; the screens still hear that it is there.
    if (HasMasterPass()) OnMasterPassUnlocked.Raise();
    else UnlockMasterPass();
  });
}

void BattlePassManager::OnTicketsChanged(int32_t value) {
  const int32_t L = Level(), n = LevelCount();
  // The last level does not advance. Otherwise one level is gained per call: with 100 tickets at
  // level 1 (need 35), 65 remain at level 2 (need 40), then 25 at level 3 (need 45), where it
  // stops.
  if (L >= n - 1 || value < Request(L)) return;
  // Read before the level rises, because afterwards the current level's need is a different
  // number.
  const int32_t spent = Request(L);
  ItemManager::RaiseItem(ItemName::BATTLE_PASS_LEVEL, 1, "Battle_Pass_Level", ItemSourceType::Exchange);
  // The tickets spent go on the next frame; a surplus for further levels then levels up again.
  engine::Routines::Start(this, [](int32_t removed) -> engine::Routine {
    // The amount is a parameter, so it lives in the coroutine's frame; a lambda capture would be
    // gone after this wait, together with the temporary lambda.
    co_await engine::NextFrame{};
    RaiseBattlePassTicket(-removed);
  }(spent));
}

// The item handler captures this object, so it must be unsubscribed before the object goes away.
void BattlePassManager::OnDestroy() {
  GameManager::OnLoadSaveDataComplete.Unsubscribe(m_loaded);
  ItemManager::OnItemValueChanged.Unsubscribe(m_items);
  ProductPurchase::OnPurchaseSuccess().Unsubscribe(m_purchase);
  Singleton<BattlePassManager>::OnDestroy();
}

}  // namespace game
