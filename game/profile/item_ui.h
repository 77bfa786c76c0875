#pragma once
// ItemUI: an on-screen counter of one item; shows its value and is where flying reward icons land.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/profile/item_name.h"

namespace engine {
class Drawable;
class TextRenderer;
}
namespace engine::ui {
class Text;
}

namespace game {

class ItemUI : public engine::Component {
 public:
  /// The item counted (scene data).
  ItemName itemName = ItemName::COIN;
  /// The icon flying rewards land on; the first picture on this object when unset.
  engine::Drawable* iItemIcon = nullptr;
  /// The label showing the value: a UI text, else a text drawn in the scene; found on this object or below it
  /// when neither is set.
  engine::ui::Text* text = nullptr;
  engine::TextRenderer* worldText = nullptr;
  /// Also called with every shown value (screens that format the count themselves); optional.
  std::function<void(const std::string&)> writeLabel;

  /// The text shown now.
  const std::string& shownText() const { return m_shown; }
  /// False when the counter's rectangle (its own picture, else its icon, else its position) lies wholly outside
  /// the screen, or the counter is not active.
  bool IsOnScreen() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ItemUI"; }

 private:
  void Show(int32_t value);
  engine::EventHandle m_changed = 0;
  std::string m_shown;
};

}  // namespace game
