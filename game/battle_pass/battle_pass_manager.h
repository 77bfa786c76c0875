#pragma once
// BattlePassManager: the battle pass's season dates, ticket rules, claimed flags, pass bank and master pass. The
// rules are static over the save record and the wallet; the component (one per run, beside the save) sets the
// season up when the record is ready, keeps the countdowns and levels the pass up as tickets come in.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "game/battle_pass/battle_pass_database.h"
#include "game/battle_pass/battle_pass_time_status.h"
#include "game/profile/date_time.h"
#include "game/profile/singleton.h"

namespace engine {
class Drawable;
}

namespace game {

class BattlePassManager : public Singleton<BattlePassManager> {
 public:
  /// Product id of the master pass.
  static constexpr const char* kMasterPassProduct = "master_pass";
  /// Tickets per coin of the pass bank.
  static constexpr int32_t kBankTicketsPerCoin = 100;
  /// Tickets one coin buys.
  static constexpr double kTicketsPerCoin = 2.5;

  static inline DateTime TimeStartEvent, TimeEndEvent, TimeNextEvent;
  static inline BattlePassTimeStatus TimeStatus = BattlePassTimeStatus::IN_EVENT;
  /// After every claimed pass reward (bank included).
  static engine::Event<> OnClaimBattlePassReward;
  /// At the end of StartNextBattlePassSeason.
  static engine::Event<> OnStartNextSeason;
  /// The master pass was unlocked (by its purchase).
  static engine::Event<> OnMasterPassUnlocked;

  /// The season table in use (loaded on first use).
  static BattlePassDatabase& rewardDB();
  /// Replaces the table (tests, content tools).
  static void SetDatabase(BattlePassDatabase db);

  /// Number of pass levels (rows of the table).
  static int32_t LevelCount();
  /// The player's pass level L and tickets towards it.
  static int32_t Level();
  static int32_t Tickets();
  static bool HasMasterPass();

  /// Tickets needed at `level`; none for a level outside the table.
  static std::optional<int32_t> BattlePassTicketPerLevel(int32_t level);
  /// L is the last level and its tickets are full.
  static bool IsCompleteBattlePass();
  /// Claimed flag of a row (rebuilding a missing list); out of range logs and reads as unclaimed.
  static bool GetBattlePassRewardStatus(int32_t level, bool isVIP);
  static void SetBattlePassRewardStatus(int32_t level, bool isVIP, bool value);
  /// Row `level` of a track can be claimed now (reached, not claimed; the master track needs the pass).
  static bool CanClaim(int32_t level, bool isVIP);
  /// Unclaimed reached rows of a track (the last one counts once L gets there); 0 for the master track without the pass.
  static int32_t GetNoti(bool isVIP);

  /// Recomputes TimeStatus from the clock (unchanged outside the season and its waiting day).
  static void InitTimeStatus();
  /// The season dates from the record at load: missed seasons reset, the countdowns start, the status is set.
  static void SetupSeason();
  /// Starts the next season at once.
  static void StartNextBattlePassSeason();
  /// Progress, claims, bank and master pass back to a season's start.
  static void NewPass();

  /// The one way to earn tickets (nothing while waiting, nothing past the table, capped at the last level).
  static void RaiseBattlePassTicket(int32_t value);
  static void TestRaiseTicket(int32_t value) { RaiseBattlePassTicket(value); }

  /// Grants a claimable row's reward with the flying effect from `icon` and marks it claimed; false (and a log
  /// line) when the row cannot be claimed, so a second claim is refused.
  static bool ClaimReward(int32_t level, bool isVIP, engine::Drawable* icon = nullptr);
  /// Claims every claimable free row, then (with the pass) every master row; the number claimed.
  static int32_t ClaimAll(engine::Drawable* icon = nullptr);

  /// Coins the bank pays now: progress / 100.
  static int32_t BankCoins();
  /// The bank can be emptied: waiting or pass complete, at least 100 tickets, not claimed yet.
  static bool IsBankClaimable();
  /// Pays the bank (needs the master pass); false when it cannot be paid.
  static bool ClaimBank(engine::Drawable* icon = nullptr);

  /// Tickets still missing at L, and their price in coins (/ 2.5, to the nearest, halves to even).
  static int32_t TicketsMissing();
  static int32_t TicketPrice();
  /// Buys the missing tickets for coins; false when nothing is to buy, waiting, or coins are short.
  static bool BuyMissingTickets(int32_t row);

  /// The master pass was bought: holds BATTLE_PASS_VIP id 1 and announces it. The purchase service's success
  /// announcement for "master_pass" calls this.
  static void UnlockMasterPass();
  /// Asks for the master pass through the product door (or the starter set by SetMasterPassPurchase); false when
  /// no purchase service is there.
  static bool BuyMasterPass();
  /// The purchase service's door: starts a purchase of the product id. Empty: no purchase can be made.
  using PurchaseStarter = std::function<void(const std::string& productId)>;
  static void SetMasterPassPurchase(PurchaseStarter starter);

  /// Seconds from now to a date as the countdowns count them (single precision, to the nearest, halves to even).
  static int64_t SecondsUntil(DateTime when);

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "BattlePassManager"; }

 private:
  static void CreateCountdowns();
  static void ResizeStatus(std::vector<bool>& list);
  void OnTicketsChanged(int32_t value);
  engine::EventHandle m_loaded = 0, m_items = 0, m_purchase = 0;
};

}  // namespace game
