/*
 * Show rebuilds two lists of rows, with pictures when makeItem is set, and Claim passes the rows
 * to BattlePassManager before clearing and hiding the panel. A picture is found by its row's
 * position in the list, so both are pushed in the same step.
 */
#include "game/battle_pass/claim_all_battle_pass_control.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/frontend/haptics.h"

namespace game {
namespace {
// Reached and unclaimed, as the badges count them.
bool Listed(int row, bool isVIP) {
  const int n = BattlePassManager::LevelCount(), L = BattlePassManager::Level();
  // With 10 levels, L = 4 can list rows 0 to 3, while L = 9 also lists row 9, as no later level
  // exists to move past it. The pass is not checked, so master rows are listed without it too.
  return (row < L || (row == L && L == n - 1)) && !BattlePassManager::GetBattlePassRewardStatus(row, isVIP);
}
}  // namespace

void ClaimAllBattlePassControl::Clear() {
  for (auto* list : {&m_freeIcons, &m_vipIcons}) {
    for (engine::ui::Image* i : *list) engine::GameObject::Destroy(i->gameObject());
    list->clear();
  }
  m_free.clear();
  m_vip.clear();
}

void ClaimAllBattlePassControl::Show() {
  Clear();
  for (int r = 0; r < BattlePassManager::LevelCount(); ++r) {
    if (Listed(r, false)) {
      m_free.push_back(r);
      if (makeItem) m_freeIcons.push_back(makeItem(freeContainer, r, false));
    }
    if (Listed(r, true)) {
      m_vip.push_back(r);
      if (makeItem) m_vipIcons.push_back(makeItem(vipContainer, r, true));
    }
  }
  const bool vip = BattlePassManager::HasMasterPass();
  // Without the pass, listed master rows alone do not bring up this button.
  if (claimButton)
    claimButton->SetActive(BattlePassManager::GetNoti(false) > 0 || (vip && BattlePassManager::GetNoti(true) > 0));
  if (buyButton) buyButton->SetActive(!vip);
  gameObject()->SetActive(true);
}

void ClaimAllBattlePassControl::Claim() {
  Haptics::Tap();
  for (size_t i = 0; i < m_free.size(); ++i)
    BattlePassManager::ClaimReward(m_free[i], false, i < m_freeIcons.size() ? m_freeIcons[i] : nullptr);
  if (BattlePassManager::HasMasterPass())
    for (size_t i = 0; i < m_vip.size(); ++i)
      BattlePassManager::ClaimReward(m_vip[i], true, i < m_vipIcons.size() ? m_vipIcons[i] : nullptr);
  Clear();
  gameObject()->SetActive(false);
}

}  // namespace game
