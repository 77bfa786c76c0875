#pragma once
// ItemRewardUI: one reward line on screen — the item's icon and "x" + amount.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/profile/item_name.h"
#include "game/profile/item_reward_module.h"

namespace engine {
class TextRenderer;
}
namespace engine::ui {
class Image;
class Text;
}

namespace game {

class ItemRewardUI : public engine::Component {
 public:
  /// The item shown (set by SetReward).
  ItemName itemName = ItemName::COIN;
  /// Where the catalogue icon goes; the UI image on this object or below it when unset.
  engine::ui::Image* image = nullptr;
  /// The amount labels (either kind); found on this object or below it when both are unset.
  engine::ui::Text* text = nullptr;
  engine::TextRenderer* worldText = nullptr;
  /// Icon box, canvas units: -1 for one side keeps the aspect ratio, -1 for both keeps the native size.
  float W = -1;
  float H = -1;

  const ItemRewardModule& Reward() const { return m_reward; }
  /// Shows a reward line: the item's catalogue icon at its native size fitted to W × H, and "x" + value.
  void SetReward(const ItemRewardModule& reward);

  /// The icon size for a native size and the W × H box (see W and H).
  static engine::Vector2 FitSize(engine::Vector2 native, float W, float H);

  void Awake() override;
  std::string TypeName() const override { return "ItemRewardUI"; }

 private:
  void FindParts();
  ItemRewardModule m_reward;
};

}  // namespace game
