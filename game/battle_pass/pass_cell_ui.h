#pragma once
// PassCellUI: the cell of one pass level — its number, its stretch of the bar, the free and master rewards, and on
// the current level the button that buys the missing tickets for coins.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BattlePassItem;

class PassCellUI : public engine::Component {
 public:
  /// Price colours: enough coins, too few.
  static inline const engine::Color kAffordable = engine::Color::FromRgba8(180, 135, 82, 255);
  static inline const engine::Color kTooDear = engine::Color::FromRgba8(220, 50, 40, 255);

  int32_t row = 0;
  engine::ui::Text* levelLabel = nullptr;
  engine::ui::Image* bar = nullptr;
  engine::ui::Image* highlight = nullptr;
  BattlePassItem* freeItem = nullptr;
  BattlePassItem* vipItem = nullptr;
  engine::GameObject* buyButton = nullptr;
  engine::ui::Text* priceText = nullptr;
  /// Coins short: the popup closes and the shop opens.
  std::function<void()> openShop;

  /// The bar's fill for a row: full below L, tickets / need at L, empty above.
  static float BarFill(int32_t row, int32_t level, int32_t tickets, int32_t need);

  void Refresh();
  void SetHighlight(bool on);
  void OnClickBuy();
  std::string TypeName() const override { return "PassCellUI"; }
};

}  // namespace game
