/*
 * Controls one milestone marker: its lit colour, its tick, its reward icons and a description
 * bubble that starts hidden on each enabling and shows for kBubbleSeconds after a tap.
 */
#include "game/events/dc_target.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/frontend/haptics.h"
#include "game/profile/item_manager.h"

namespace game {

void Dc_target::SetLit(bool lit) {
  if (ibg) ibg->color = lit ? engine::Color(1, 1, 1, 1) : engine::Color(0.7f, 0.7f, 0.7f, 1);
}

void Dc_target::ShowTick(bool on) {
  if (tick) tick->SetActive(on);
}

void Dc_target::Start() {
  // A skin the player owns already is no reward: its icon is not shown.
  for (size_t i = 0; i < Rewards.size() && i < rewardIcons.size(); ++i) {
    const ItemRewardModule& r = Rewards[i];
    const bool skin = r.name == ItemName::SCREW_ID || r.name == ItemName::BACKGROUND_ID || r.name == ItemName::BOARD_ID;
    // Rewards and rewardIcons are paired by index; only skins can be hidden here, other rewards
    // keep their icon.
    if (skin && rewardIcons[i] && ItemManager::IsItemUnlocked(r.name, r.value)) rewardIcons[i]->SetActive(false);
  }
}

void Dc_target::OnEnable() {
  if (desc) desc->SetActive(false);
}

void Dc_target::OnClick() {
  Haptics::Tap();
  if (!desc) return;
  desc->SetActive(true);
  // The pending hide is cancelled first, so a second tap gives the bubble its full time again
  // instead of the earlier timer cutting it short.
  engine::Routines::CancelInvoke(m_hide);
  m_hide = engine::Routines::Invoke(this, kBubbleSeconds, [this] {
    m_hide = 0;
    if (desc) desc->SetActive(false);
  });
}

}  // namespace game
