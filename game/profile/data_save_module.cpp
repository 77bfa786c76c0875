/*
 * Keeps the master pass as a wallet item, with 1 for held and 0 for not held.
 */
#include "game/profile/data_save_module.h"

#include "game/profile/item_manager.h"

namespace game {

bool DataSaveModule::isBattlePassVIP() const { return ItemManager::IsItemUnlocked(ItemName::BATTLE_PASS_VIP, 1); }

void DataSaveModule::SetIsBattlePassVIP(bool value) {
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_VIP, value ? 1 : 0);
}

}  // namespace game
