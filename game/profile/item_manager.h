#pragma once
// ItemManager: the wallet — reads, grants, spends and exchanges every item of the save record, and announces changes.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/profile/item_effect_area.h"
#include "game/profile/item_module.h"
#include "game/profile/item_name.h"
#include "game/profile/item_reward_module.h"
#include "game/profile/item_save_module.h"
#include "game/profile/item_source_type.h"
#include "game/profile/singleton.h"

namespace engine {
class Drawable;
}

namespace game {

class ItemUI;

class ItemManager : public Singleton<ItemManager> {
 public:
  /// The catalogue (scene data): one entry per item with its kind and icon. Starts as the built-in catalogue.
  std::vector<ItemModule> Items = DefaultCatalogue();

  /// Raised with (item, old value, new value) after every change; unlock items report 0 → 1 or 1 → 0.
  static engine::Event<ItemName, int32_t, int32_t> OnItemValueChanged;

  /// Catalogue entries by name, bound to the save record (built at binding).
  static const std::map<ItemName, ItemModule>& ItemsDict();
  /// The enabled on-screen counters, in order of enabling.
  static std::vector<ItemUI*>& ListItemUIShowing();

  /// The catalogue entry; null (and an error line) for a name the catalogue does not have.
  static const ItemModule* GetItem(ItemName name);
  /// The item's entry in the save record; appended with value 0 when the record has none (older saves).
  static ItemSaveModule* GetItemSaveData(ItemName name);
  /// Counted item: its value. Unlock item: 1 when `unlockID` is held, else 0.
  static int32_t GetItemValue(ItemName name, int32_t unlockID = 1);
  /// The item's unlocked ids hold `itemID`.
  static bool IsItemUnlocked(ItemName name, int32_t itemID);
  /// Unlock item: adds the id (if absent), raises (name, 0, 1) and saves. Refused with an error line for a
  /// counted item.
  static void UnlockItem(ItemName name, int32_t itemID);
  /// Counted item: sets the value (a negative value is refused as 0, with a warning). Unlock item: 1 holds id 1,
  /// 0 drops it, other values change nothing. Always saves.
  static void SetItemValue(ItemName name, int32_t value);
  /// Counted item: adds `value` (the result stays within 0..2^31-1) and, for the three currencies when
  /// `trackEvent`, reports the earn or spend. Unlock item: holds `value` as an id. Raises the change; always saves.
  static void RaiseItem(ItemName name, int32_t value, std::string_view item_source, ItemSourceType source_type,
                        std::string_view booster = {}, bool trackEvent = true);
  static void RaiseItem(const ItemRewardModule& reward, std::string_view item_source, ItemSourceType source_type,
                        std::string_view booster = {});
  static void RaiseItem(const std::vector<ItemRewardModule>& rewards, std::string_view item_source,
                        ItemSourceType source_type, std::string_view booster = {});

  /// Pays `fromValue` of `fromName` for `toValue` of `toName`: false (nothing changes) when less is held or an
  /// amount is negative; otherwise the payment is made now and the purchase is granted on the next frame.
  static bool ExchangeItem(ItemName fromName, int32_t fromValue, ItemName toName, int32_t toValue,
                           std::string_view from_item_source);
  static bool ExchangeItem(const ItemRewardModule& from, const ItemRewardModule& to, std::string_view from_item_source);
  static bool ExchangeItems(ItemName fromName, int32_t fromValue, const std::vector<ItemRewardModule>& list,
                            std::string_view item_source);
  static bool ExchangeItems(const ItemRewardModule& from, const std::vector<ItemRewardModule>& list,
                            std::string_view item_source);

  /// Grants with the flying-icons effect: up to five icons fly from the start to the item's counter and add their
  /// share on landing. Without a counter on screen, skins are unlocked through the skin unlock hook and other
  /// items are granted at once. `startPos` and `area` are optional (screen pixels; burst offsets).
  static void RaiseItemWithEffect(ItemName name, int32_t value, engine::Drawable* imgStart,
                                  engine::Drawable* imgEnd, std::string_view item_source,
                                  ItemSourceType source_type, std::string_view booster = {},
                                  std::optional<engine::Vector3> startPos = std::nullopt,
                                  const ItemEffectArea* area = nullptr);
  static void RaiseItemWithEffect(const ItemRewardModule& reward, engine::Drawable* imgEnd,
                                  std::string_view item_source, ItemSourceType source_type,
                                  std::string_view booster = {}, std::optional<engine::Vector3> startPos = std::nullopt,
                                  const ItemEffectArea* area = nullptr);
  static void RaiseItemWithEffect(const std::vector<ItemRewardModule>& rewards, engine::Drawable* imgEnd,
                                  std::string_view item_source, ItemSourceType source_type,
                                  std::string_view booster = {}, std::optional<engine::Vector3> startPos = std::nullopt,
                                  const ItemEffectArea* area = nullptr);

  /// Grants at once (one save each, or none while GameManager holds saves) and then shows the flying-icons effect
  /// for what was granted, when a counter is on screen. For grants that must be in the store before anything else
  /// happens (purchases, claims): nothing is left in flight.
  static void RaiseItemsThenShow(const std::vector<ItemRewardModule>& rewards, engine::Drawable* imgEnd,
                                 std::string_view item_source, ItemSourceType source_type,
                                 std::string_view booster = {});
  /// The flying icons alone, for rewards already in the wallet.
  static void ShowFlight(const std::vector<ItemRewardModule>& rewards, engine::Drawable* imgEnd);
  /// The most recently enabled counter of the item that is on screen, or null.
  static ItemUI* GetTopItemUI(ItemName name);
  /// Waits `delay` seconds of real time and does nothing more (kept for screens that call it).
  static void ShowItemReward(const std::vector<ItemRewardModule>& list, std::string_view title, float delay);

  /// Unlocks a skin granted while no counter is on screen (the skin shop installs its unlock-and-announce here).
  /// The default holds the id in the wallet.
  using SkinUnlock = std::function<void(ItemName name, int32_t id, bool showPopup)>;
  static void SetSkinUnlock(SkinUnlock unlock);

  /// Rebuilds ItemsDict from the catalogue and the live record.
  static void Bind();
  /// One entry per item with the kinds the game relies on (skins and the master pass are unlock items).
  static std::vector<ItemModule> DefaultCatalogue();

  void Awake() override;
  void OnDestroy() override;

 private:
  static bool IsCurrency(ItemName name);
  static void Save();
};

}  // namespace game
