/*
 * Keeps the player's item counts and unlocked ids, stored in the save record's Items list, and
 * describes them through a catalogue. Bind joins the two in a dictionary whose saveData pointers
 * lead into that list, so they go stale when the record is replaced or the list grows; EnsureBound
 * and Repoint cover these cases. The usual changes go through UnlockItem, SetItemValue or
 * RaiseItem, which edit the entry, raise OnItemValueChanged and then save. Exchanges and the
 * effect methods are built on these, the latter choosing between an immediate grant and one handed
 * to the reward effect.
 */
#include "game/profile/item_manager.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/drawable.h"
#include "engine/routine/routines.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_reward_effect_control.h"
#include "game/profile/item_ui.h"
#include "game/services/execute_in_update.h"
#include "game/services/lum_analytics.h"

namespace game {
namespace {

struct State {
  std::map<ItemName, ItemModule> dict;
  bool bound = false;
  // RecordGeneration at the last Bind; a different number now means saveData points into a record
  // that was replaced.
  uint64_t boundGeneration = 0;
  // Searched from the back by GetTopItemUI, so order matters, and the pointers are dereferenced,
  // so an entry must leave before its counter dies.
  std::vector<ItemUI*> showing;
  ItemManager::SkinUnlock skinUnlock;
  engine::EventHandle loadHandle = 0;
};

State& S() {
  static State state;
  return state;
}

std::vector<ItemSaveModule>& RecordItems() { return GameManager::dataSave().Items; }

// A cached pointer is good while it still points at an entry of the live list with the right name.
bool PointsIntoRecord(const ItemSaveModule* entry, ItemName name) {
  if (entry == nullptr) return false;
  std::vector<ItemSaveModule>& items = RecordItems();
  if (items.empty()) return false;
  // The entry may point into memory the list no longer uses, so it is compared by address first
  // and read only once inside the range. std::less orders unrelated pointers reliably, which a
  // plain < does not promise.
  std::less<const ItemSaveModule*> before;
  const ItemSaveModule* first = items.data();
  const ItemSaveModule* end = items.data() + items.size();
  return !before(entry, first) && before(entry, end) && entry->name == name;
}

ItemSaveModule* FindInRecord(ItemName name) {
  for (ItemSaveModule& entry : RecordItems())
    if (entry.name == name) return &entry;
  return nullptr;
}

// Appending to the record's list may move every entry; bound entries follow.
void Repoint() {
  for (auto& [name, module] : S().dict) module.saveData = FindInRecord(name);
}

// Binds lazily, so callers work before Awake has run and after SetDataSave has swapped the record.
void EnsureBound() {
  State& s = S();
  if (!s.bound || s.boundGeneration != GameManager::RecordGeneration()) ItemManager::Bind();
}

bool Holds(const ItemSaveModule& entry, int32_t id) {
  return std::find(entry.unlocked.begin(), entry.unlocked.end(), id) != entry.unlocked.end();
}

}  // namespace

// Carries the item, its old value and its new one. For unlock items these are 0 and 1, not the id.
engine::Event<ItemName, int32_t, int32_t> ItemManager::OnItemValueChanged;

std::vector<ItemModule> ItemManager::DefaultCatalogue() {
  std::vector<ItemModule> catalogue;
  for (ItemName name : kAllItemNames) {
    ItemModule m;
    m.name = name;
    const bool unlock = name == ItemName::SCREW_ID || name == ItemName::BACKGROUND_ID ||
                        name == ItemName::BATTLE_PASS_VIP || name == ItemName::BOARD_ID;
    m.type = unlock ? ItemType::UNLOCK : ItemType::NORMAL;
    std::string lower = ItemNameText(name);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    m.ItemNameKey = lower;
    // Icons of the art library where one fits; the others are named after the item for art still to come.
    switch (name) {
      case ItemName::LEVEL_CHEST: m.itemIcon = "icon_chest"; break;
      case ItemName::LUCKY_SPIN_PROCESS: m.itemIcon = "icon_lucky_wheel"; break;
      case ItemName::DAILY_QUEST_BADGE: m.itemIcon = "icon_star"; break;
      default: m.itemIcon = "icon_" + lower; break;
    }
    catalogue.push_back(std::move(m));
  }
  return catalogue;
}

const std::map<ItemName, ItemModule>& ItemManager::ItemsDict() {
  EnsureBound();
  return S().dict;
}

std::vector<ItemUI*>& ItemManager::ListItemUIShowing() { return S().showing; }

void ItemManager::Bind() {
  State& s = S();
  const ItemManager* manager = InstanceIfAny();
  const std::vector<ItemModule> catalogue = manager != nullptr ? manager->Items : DefaultCatalogue();
  s.dict.clear();
  s.bound = true;
  s.boundGeneration = GameManager::RecordGeneration();
  for (const ItemModule& entry : catalogue) {
    // For a duplicate name the first catalogue entry wins.
    if (s.dict.contains(entry.name)) continue;
    ItemModule bound = entry;
    // A pointer copied from the catalogue would mean nothing; null makes GetItemSaveData look the
    // entry up.
    bound.saveData = nullptr;
    // Must be in dict before GetItemSaveData, which may append to the record and then has Repoint
    // fix the pointers of every bound item.
    s.dict.emplace(entry.name, std::move(bound));
    ItemSaveModule* saved = GetItemSaveData(entry.name);
    s.dict[entry.name].saveData = saved;
    if (entry.type == ItemType::NORMAL && saved->value < 0) {
      // Counts never go below zero; a damaged record is corrected here and saved with the next save.
      engine::Log::Warning("ItemManager: " + ItemNameText(entry.name) + " had " + std::to_string(saved->value) +
                           " in the save record; set to 0");
      saved->value = 0;
    }
  }
}

const ItemModule* ItemManager::GetItem(ItemName name) {
  EnsureBound();
  auto it = S().dict.find(name);
  if (it == S().dict.end()) {
    engine::Log::Error("ItemManager: item " + ItemNameText(name) + " is not in the catalogue");
    return nullptr;
  }
  // Points into dict, so it is good only until the next Bind clears it.
  return &it->second;
}

// Tries the cached pointer, then a search, then appends an empty entry, so it never returns null
// and its callers dereference it directly. It works during Bind because it does not call
// EnsureBound. The pointer lasts until the list next grows or is replaced.
ItemSaveModule* ItemManager::GetItemSaveData(ItemName name) {
  State& s = S();
  auto it = s.dict.find(name);
  if (it != s.dict.end() && PointsIntoRecord(it->second.saveData, name)) return it->second.saveData;
  if (ItemSaveModule* found = FindInRecord(name)) {
    if (it != s.dict.end()) it->second.saveData = found;
    return found;
  }
  // A record written before this item existed gains it here; the next save stores it.
  RecordItems().push_back(ItemSaveModule{name, 0, {}});
  Repoint();
  return &RecordItems().back();
}

int32_t ItemManager::GetItemValue(ItemName name, int32_t unlockID) {
  const ItemModule* item = GetItem(name);
  if (item == nullptr) return 0;
  const ItemSaveModule& entry = *GetItemSaveData(name);
  // For an unlock item the value is ownership of unlockID, 1 or 0; a count ignores that argument.
  if (item->type == ItemType::UNLOCK) return Holds(entry, unlockID) ? 1 : 0;
  return entry.value;
}

bool ItemManager::IsItemUnlocked(ItemName name, int32_t itemID) {
  if (GetItem(name) == nullptr) return false;
  return Holds(*GetItemSaveData(name), itemID);
}

void ItemManager::UnlockItem(ItemName name, int32_t itemID) {
  const ItemModule* item = GetItem(name);
  if (item == nullptr) return;
  if (item->type != ItemType::UNLOCK) {
    engine::Log::Error("Lỗi , item " + ItemNameText(name) + " không phải là item kiểu unlock");
    return;
  }
  ItemSaveModule& entry = *GetItemSaveData(name);
  // Keeps each id once, though a repeated unlock still raises the event and saves.
  if (!Holds(entry, itemID)) entry.unlocked.push_back(itemID);
  OnItemValueChanged.Raise(name, 0, 1);
  Save();
}

void ItemManager::SetItemValue(ItemName name, int32_t value) {
  const ItemModule* item = GetItem(name);
  if (item == nullptr) return;
  ItemSaveModule& entry = *GetItemSaveData(name);
  if (item->type == ItemType::NORMAL) {
    if (value < 0) {
      engine::Log::Warning("ItemManager: " + ItemNameText(name) + " cannot be set to " + std::to_string(value) +
                           "; set to 0");
      value = 0;
    }
    const int32_t old = entry.value;
    entry.value = value;
    OnItemValueChanged.Raise(name, old, value);
  } else if (value == 1) {
    // With no id argument, an unlock item is switched through id 1: a value of 1 adds it, 0
    // removes it, and other values leave the list alone.
    if (!Holds(entry, 1)) entry.unlocked.push_back(1);
    OnItemValueChanged.Raise(name, 0, 1);
  } else if (value == 0) {
    std::erase(entry.unlocked, 1);
    OnItemValueChanged.Raise(name, 1, 0);
  }
  Save();
}

bool ItemManager::IsCurrency(ItemName name) {
  return name == ItemName::TICKET_MAGIC || name == ItemName::TICKET_SILVER || name == ItemName::COIN;
}

void ItemManager::RaiseItem(ItemName name, int32_t value, std::string_view item_source, ItemSourceType source_type,
                            std::string_view booster, bool trackEvent) {
  const ItemModule* item = GetItem(name);
  if (item == nullptr) return;
  ItemSaveModule& entry = *GetItemSaveData(name);
  if (item->type == ItemType::NORMAL) {
    const int32_t old = entry.value;
    // Sums are taken wide so that a huge grant saturates instead of wrapping around.
    const int64_t sum = static_cast<int64_t>(old) + value;
    // Holding 2147483000, a grant of 1000 gives a sum of 2147484000 and is cut to 2147483647;
    // holding 5, a change of -8 gives -3 and ends at 0.
    const int32_t now = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
    entry.value = now;
    // Listeners may grow the Items list, after which entry would dangle, so the code below uses
    // the local copy in now and does not read entry again.
    OnItemValueChanged.Raise(name, old, now);
    // Reported are currencies with a non-zero change, and only when trackEvent is set; the sign of
    // value picks earn or spend.
    if (trackEvent && IsCurrency(name) && value != 0) {
      const int32_t level = GameManager::dataSave().level;
      if (value > 0) {
        LumAnalytics::TrackResourceEarn(level, "", ItemNameText(name), std::to_string(value), std::to_string(now),
                                             item_source, ItemSourceTypeText(source_type), booster);
      } else {
        LumAnalytics::TrackResourceSpend(level, "", ItemNameText(name), std::to_string(value),
                                              std::to_string(now), item_source, ItemSourceTypeText(source_type));
      }
    }
  } else {
    // For an unlock item value is the id to add, not an amount.
    if (!Holds(entry, value)) entry.unlocked.push_back(value);
    OnItemValueChanged.Raise(name, 0, 1);
  }
  Save();
}

void ItemManager::RaiseItem(const ItemRewardModule& reward, std::string_view item_source, ItemSourceType source_type,
                            std::string_view booster) {
  RaiseItem(reward.name, reward.value, item_source, source_type, booster, true);
}

void ItemManager::RaiseItem(const std::vector<ItemRewardModule>& rewards, std::string_view item_source,
                            ItemSourceType source_type, std::string_view booster) {
  // Each line saves on its own; between GameManager::HoldSaves and CommitHeldSaves those saves
  // become a single write.
  for (const ItemRewardModule& reward : rewards) RaiseItem(reward, item_source, source_type, booster);
}

bool ItemManager::ExchangeItem(ItemName fromName, int32_t fromValue, ItemName toName, int32_t toValue,
                               std::string_view from_item_source) {
  return ExchangeItems(fromName, fromValue, {ItemRewardModule{nullptr, toName, toValue}}, from_item_source);
}

bool ItemManager::ExchangeItem(const ItemRewardModule& from, const ItemRewardModule& to,
                               std::string_view from_item_source) {
  return ExchangeItem(from.name, from.value, to.name, to.value, from_item_source);
}

bool ItemManager::ExchangeItems(ItemName fromName, int32_t fromValue, const std::vector<ItemRewardModule>& list,
                                std::string_view item_source) {
  // Names, signs and balance are checked before the payment, so a refused exchange takes nothing.
  // GetItem also binds the dictionary.
  if (GetItem(fromName) == nullptr) return false;
  for (const ItemRewardModule& line : list)
    if (GetItem(line.name) == nullptr) return false;
  // A negative price or amount would turn the exchange around and hand out items for free.
  bool negative = fromValue < 0;
  for (const ItemRewardModule& line : list) negative = negative || line.value < 0;
  if (negative) {
    engine::Log::Warning("ItemManager: exchange of " + ItemNameText(fromName) + " with a negative amount refused");
    return false;
  }
  // With 100 held and a price of 30 the exchange goes on and RaiseItem leaves 70; a price of 101
  // returns false.
  if (GetItemSaveData(fromName)->value < fromValue) return false;
  RaiseItem(fromName, -fromValue, item_source, ItemSourceType::Exchange, "", true);
  // The lambda runs after this method has returned, so it owns copies of the list and of the text
  // behind item_source. Callers that read balances at once see the payment but not yet the goods.
  std::vector<ItemRewardModule> received = list;
  ExecuteInUpdate::ExecuteInNextFrame([received, source = std::string(item_source)] {
    for (const ItemRewardModule& line : received)
      RaiseItem(line.name, line.value, source, ItemSourceType::Exchange, "", true);
  });
  return true;
}

bool ItemManager::ExchangeItems(const ItemRewardModule& from, const std::vector<ItemRewardModule>& list,
                                std::string_view item_source) {
  return ExchangeItems(from.name, from.value, list, item_source);
}

void ItemManager::RaiseItemWithEffect(ItemName name, int32_t value, engine::Drawable* imgStart,
                                      engine::Drawable* imgEnd, std::string_view item_source,
                                      ItemSourceType source_type, std::string_view booster,
                                      std::optional<engine::Vector3> startPos, const ItemEffectArea* area) {
  const ItemModule* item = GetItem(name);
  if (item == nullptr) return;
  // Where the flight ends: imgEnd if given, else the topmost visible counter of this item.
  engine::Component* target = imgEnd;
  if (target == nullptr) {
    // The counter's icon, or the counter itself when it has no picture of its own.
    if (ItemUI* counter = GetTopItemUI(name))
      target = counter->iItemIcon != nullptr ? static_cast<engine::Component*>(counter->iItemIcon) : counter;
  }
  // Without a place to fly to, the item is granted here. Skins go to the hook set by
  // SetSkinUnlock, or to UnlockItem when there is none.
  if (target == nullptr) {
    if (name == ItemName::BOARD_ID || name == ItemName::BACKGROUND_ID || name == ItemName::SCREW_ID) {
      const SkinUnlock& unlock = S().skinUnlock;
      if (unlock) {
        unlock(name, value, true);
      } else {
        UnlockItem(name, value);
      }
    } else {
      RaiseItem(name, value, item_source, source_type, booster, true);
    }
    return;
  }
  ItemRewardEffectControl* effect = ItemRewardEffectControl::InstanceIfAny();
  if (effect == nullptr || value <= 0) {
    // Nothing to fly in (no effect layer) or nothing to split: the grant happens at once.
    RaiseItem(name, value, item_source, source_type, booster, true);
    return;
  }
  // No RaiseItem on this path: amount, source and booster travel with the effect. Both item_source
  // and booster are views, so Play receives strings made from them.
  effect->Play(*item, value, imgStart, target, std::string(item_source), source_type, std::string(booster), startPos,
               area);
}

void ItemManager::RaiseItemWithEffect(const ItemRewardModule& reward, engine::Drawable* imgEnd,
                                      std::string_view item_source, ItemSourceType source_type,
                                      std::string_view booster, std::optional<engine::Vector3> startPos,
                                      const ItemEffectArea* area) {
  RaiseItemWithEffect(reward.name, reward.value, reward.iIcon, imgEnd, item_source, source_type, booster, startPos,
                      area);
}

void ItemManager::RaiseItemWithEffect(const std::vector<ItemRewardModule>& rewards, engine::Drawable* imgEnd,
                                      std::string_view item_source, ItemSourceType source_type,
                                      std::string_view booster, std::optional<engine::Vector3> startPos,
                                      const ItemEffectArea* area) {
  for (const ItemRewardModule& reward : rewards)
    RaiseItemWithEffect(reward, imgEnd, item_source, source_type, booster, startPos, area);
}

void ItemManager::RaiseItemsThenShow(const std::vector<ItemRewardModule>& rewards, engine::Drawable* imgEnd,
                                     std::string_view item_source, ItemSourceType source_type,
                                     std::string_view booster) {
  for (const ItemRewardModule& reward : rewards) {
    const ItemModule* item = GetItem(reward.name);
    if (item == nullptr) continue;
    // The skin hook takes over just the three skin types; without a hook RaiseItem adds the id
    // itself.
    if (item->type == ItemType::UNLOCK &&
        (reward.name == ItemName::BOARD_ID || reward.name == ItemName::BACKGROUND_ID || reward.name == ItemName::SCREW_ID) &&
        S().skinUnlock) {
      S().skinUnlock(reward.name, reward.value, true);
    } else {
      RaiseItem(reward.name, reward.value, item_source, source_type, booster, true);
    }
  }
  // Runs after the grants, so the record is settled before any picture moves; ShowFlight itself
  // changes no value.
  ShowFlight(rewards, imgEnd);
}

void ItemManager::ShowFlight(const std::vector<ItemRewardModule>& rewards, engine::Drawable* imgEnd) {
  ItemRewardEffectControl* effect = ItemRewardEffectControl::InstanceIfAny();
  if (effect == nullptr) return;
  for (const ItemRewardModule& reward : rewards) {
    const ItemModule* item = GetItem(reward.name);
    if (item == nullptr || reward.value <= 0) continue;
    engine::Component* target = imgEnd;
    if (target == nullptr) {
      if (ItemUI* counter = GetTopItemUI(reward.name))
        target = counter->iItemIcon != nullptr ? static_cast<engine::Component*>(counter->iItemIcon) : counter;
    }
    if (target == nullptr) continue;
    effect->PlayPaid(*item, reward.value, reward.iIcon, target, std::nullopt);
  }
}

ItemUI* ItemManager::GetTopItemUI(ItemName name) {
  const std::vector<ItemUI*>& showing = S().showing;
  // Going backwards lets the counter added last win when several show the same item.
  for (auto it = showing.rbegin(); it != showing.rend(); ++it)
    if ((*it)->itemName == name && (*it)->IsOnScreen()) return *it;
  return nullptr;
}

void ItemManager::ShowItemReward(const std::vector<ItemRewardModule>& /*list*/, std::string_view /*title*/,
                                 float delay) {
  ItemManager* manager = InstanceIfAny();
  // The delay is passed as a parameter because a coroutine keeps parameters in its frame, while a
  // capture would live in the temporary lambda and be gone once this statement ends.
  engine::Routines::Start(manager, [](float seconds) -> engine::Routine {
    co_await engine::WaitForSecondsRealtime{seconds};
  }(delay));
}

void ItemManager::SetSkinUnlock(SkinUnlock unlock) { S().skinUnlock = std::move(unlock); }

// GameManager may skip the write: nothing is stored before the record is loaded or while saves are
// held.
void ItemManager::Save() { GameManager::SaveData(); }

void ItemManager::Awake() {
  Singleton<ItemManager>::Awake();
  State& s = S();
  s.showing.clear();
  // The handle test keeps a second Awake from subscribing twice.
  if (s.loadHandle == 0) s.loadHandle = GameManager::OnLoadSaveDataComplete.Subscribe([] { Bind(); });
  // The load event may have been raised before this manager existed, so the bind is made up for
  // here.
  if (GameManager::IsLoaded()) Bind();
}

void ItemManager::OnDestroy() {
  // Only the current instance undoes the subscription; a duplicate being destroyed must leave it
  // to the live one.
  if (s_instance == this) {
    GameManager::OnLoadSaveDataComplete.Unsubscribe(S().loadHandle);
    S().loadHandle = 0;
    S().bound = false;  // the next use binds to the catalogue that is left
  }
  Singleton<ItemManager>::OnDestroy();
}

}  // namespace game
