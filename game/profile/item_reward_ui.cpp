/*
 * Fills one reward line on screen: the catalogue icon scaled to the W × H box, and the amount as a
 * label. SetReward does the work and looks up missing parts itself, so it may be called before
 * Awake. A part that is not found is skipped.
 */
#include "game/profile/item_reward_ui.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_library.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/profile/item_manager.h"

namespace game {

// A negative side follows the other by the native ratio: native 200 × 100 with W = -1 and H = 50
// gives 200 * 50 / 100 = 100, so 100 × 50.
engine::Vector2 ItemRewardUI::FitSize(engine::Vector2 native, float W, float H) {
  const bool keepWidth = W < 0, keepHeight = H < 0;
  if (keepWidth && keepHeight) return native;
  if (!keepWidth && !keepHeight) return {W, H};
  // A picture without size cannot keep an aspect ratio; the given side alone is honoured.
  if (keepWidth) return {native.y > 0 ? native.x * H / native.y : native.x, H};
  return {W, native.x > 0 ? native.y * W / native.x : native.y};
}

void ItemRewardUI::FindParts() {
  if (image == nullptr) image = gameObject()->GetComponentInChildren<engine::ui::Image>(true);
  if (text == nullptr && worldText == nullptr) {
    text = gameObject()->GetComponentInChildren<engine::ui::Text>(true);
    worldText = gameObject()->GetComponentInChildren<engine::TextRenderer>(true);
  }
}

void ItemRewardUI::Awake() { FindParts(); }

void ItemRewardUI::SetReward(const ItemRewardModule& reward) {
  FindParts();
  m_reward = reward;
  itemName = reward.name;
  if (image != nullptr) {
    const ItemModule* item = ItemManager::GetItem(itemName);
    if (item != nullptr && !item->itemIcon.empty() && engine::SpriteLibrary::Has(item->itemIcon))
      image->SetSprite(item->itemIcon);
    // Resetting to native size first makes sizeDelta below the picture's own size, so repeated
    // calls do not scale an already fitted icon.
    image->SetNativeSize();
    if (engine::ui::RectTransform* rect = image->rectTransform())
      rect->SetSizeDelta(FitSize(rect->sizeDelta(), W, H));
  }
  std::string amount = std::to_string(reward.value);
  amount.insert(amount.begin(), 'x');
  if (text != nullptr) text->text = amount;
  if (worldText != nullptr) worldText->text = amount;
}

}  // namespace game
