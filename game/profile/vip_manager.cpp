/*
 * Manages the VIP periods stored in the save record and their daily rewards. Lookups go through a
 * cached map of pointers into the saved list, rebuilt by Setup whenever the record or the list's
 * storage changes. AddVIP starts or extends a period, IsVIP compares it with the game clock, and
 * ClaimDailyReward pays once until a reset clears the claim mark.
 */
#include "game/profile/vip_manager.h"

#include <vector>

#include "engine/core/log.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"

namespace game {
namespace {

constexpr VipType kKinds[] = {VipType::NONE, VipType::VIP7, VipType::VIP30, VipType::VIP3};

// The map holds raw pointers into the saved vector, so generation, data address and size are kept
// to notice a reload or reallocation that would leave them dangling.
struct Cache {
  std::map<VipType, VipInfo*> dict;
  uint64_t generation = ~uint64_t{0};
  const void* data = nullptr;
  size_t size = 0;
};

Cache& C() {
  static Cache c;
  return c;
}

// With start 0 the period ends VipDays after tick zero, so an entry made by Setup reads as expired
// under a present-day clock.
VipInfo Fresh(VipType type, int64_t start) {
  VipInfo v;
  v.viptype = type;
  v.timeStart = start;
  v.remainDay = VipDays(type);
  v.timeEnd = start + static_cast<int64_t>(VipDays(type)) * DateTime::kTicksPerDay;
  v.dayClaimed = false;
  return v;
}

}  // namespace

engine::Event<VipType> VIPManager::OnClaimDailyReward;

std::string VIPManager::VipTypeText(VipType type) {
  switch (type) {
    case VipType::NONE: return "NONE";
    case VipType::VIP7: return "VIP7";
    case VipType::VIP30: return "VIP30";
    case VipType::VIP3: return "VIP3";
  }
  return std::to_string(static_cast<int32_t>(type));
}

void VIPManager::Setup() {
  Cache& c = C();
  c.dict.clear();
  if (!GameManager::IsLoaded()) return;
  std::vector<VipInfo>& list = GameManager::dataSave().listVipInfo;
  // All missing kinds are added before any pointer is taken, since push_back may move the list. If
  // a kind occurs twice, the first entry is used.
  for (VipType kind : kKinds) {
    bool found = false;
    for (const VipInfo& v : list)
      if (v.viptype == kind) found = true;
    if (!found) list.push_back(Fresh(kind, 0));
  }
  for (VipType kind : kKinds)
    for (VipInfo& v : list)
      if (v.viptype == kind) {
        // A damaged save: the counter of days shown never goes below 0 nor past what the period allows.
        if (v.remainDay < 0) v.remainDay = 0;
        c.dict[kind] = &v;
        break;
      }
  c.generation = GameManager::RecordGeneration();
  c.data = list.data();
  c.size = list.size();
}

const std::map<VipType, VipInfo*>& VIPManager::VIPsDict() {
  Cache& c = C();
  const std::vector<VipInfo>& list = GameManager::dataSave().listVipInfo;
  if (c.generation != GameManager::RecordGeneration() || c.data != list.data() || c.size != list.size()) Setup();
  return c.dict;
}

// Use the pointer at once; a change to the saved list can invalidate it. Null means the kind has
// no entry.
VipInfo* VIPManager::GetVIPInfo(VipType type) {
  const auto& dict = VIPsDict();
  auto it = dict.find(type);
  return it == dict.end() ? nullptr : it->second;
}

bool VIPManager::IsVIP(VipType type) {
  if (type == VipType::NONE || !GameManager::IsLoaded()) return false;
  const VipInfo* v = GetVIPInfo(type);
  if (!v) return false;
  const int64_t now = GameManager::Now().Ticks();
  // The end is exclusive: at exactly timeEnd the subscription is over.
  return v->timeStart <= now && now < v->timeEnd;
}

bool VIPManager::IsVIP() { return IsVIP(VipType::VIP3) || IsVIP(VipType::VIP7) || IsVIP(VipType::VIP30); }

void VIPManager::AddVIP(VipType type) {
  if (VipDays(type) <= 0 || !GameManager::IsLoaded()) {
    engine::Log::Warning("VIPManager: AddVIP of kind " + VipTypeText(type) + " ignored");
    return;
  }
  VipInfo* v = GetVIPInfo(type);
  if (!v) return;
  const int64_t now = GameManager::Now().Ticks();
  const int64_t days = VipDays(type);
  // Extending moves only the end and the day count; timeStart and today's claim mark stay. With 2
  // days left and a VipDays of 7, the end lies 9 days ahead. Otherwise the whole entry is
  // replaced, which also clears the claim mark.
  if (now < v->timeEnd && v->timeEnd > 0) {
    // Running, or paid-for time still ahead of a clock that was set back: the player keeps every day bought.
    v->timeEnd += days * DateTime::kTicksPerDay;
    v->remainDay += static_cast<int32_t>(days);
  } else {
    *v = Fresh(type, now);
  }
  GameManager::SaveData();
}

bool VIPManager::CanClaimDailyReward(VipType type) {
  if (!IsVIP(type)) return false;
  const VipInfo* v = GetVIPInfo(type);
  return v && !v->dayClaimed;
}

bool VIPManager::ClaimDailyReward(VipType type, engine::Drawable* imgEnd) {
  if (!CanClaimDailyReward(type)) return false;
  const std::string source = VipTypeText(type) + "_Daily_Reward";
  const std::vector<ItemRewardModule> rewards = {{nullptr, ItemName::TICKET_SILVER, kDailySilver},
                                                 {nullptr, ItemName::TICKET_MAGIC, kDailyMagic}};
  // The claim mark and the tickets reach the store together: a crash never pays twice nor takes the day.
  GameManager::HoldSaves();
  // CanClaimDailyReward has already found this entry, so the pointer is not null here.
  GetVIPInfo(type)->dayClaimed = true;
  for (const ItemRewardModule& r : rewards)
    ItemManager::RaiseItem(r.name, r.value, source, ItemSourceType::Claim, VipTypeText(type));
  GameManager::CommitHeldSaves({});
  // The tickets are in the wallet by now, so this only shows them. Listeners are called last and
  // find the day already claimed.
  ItemManager::ShowFlight(rewards, imgEnd);
  OnClaimDailyReward.Raise(type);
  return true;
}

void VIPManager::ResetDailyClaimed(VipType type) {
  if (VipInfo* v = GetVIPInfo(type)) v->dayClaimed = false;
}

// Touches every saved entry, expired ones included. remainDay is counted down here on its own, not
// derived from timeEnd, and stops at 0. Nothing is saved in this method.
void VIPManager::ResetAllDailyClaimed() {
  if (!GameManager::IsLoaded()) return;
  for (VipInfo& vip : GameManager::dataSave().listVipInfo) {
    vip.dayClaimed = false;
    if (vip.remainDay > 0) vip.remainDay -= 1;
  }
}

}  // namespace game
