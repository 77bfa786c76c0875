/*
 * Keeps a counter label equal to the wallet's value for one item. Awake finds the label and icon,
 * shows the current value and subscribes to wallet changes, which lead back to Show. While
 * enabled, the counter also stands in ItemManager's shared list of showing counters, and
 * IsOnScreen tells whether its rectangle touches the screen.
 */
#include "game/profile/item_ui.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/drawable.h"
#include "engine/render/screen.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/profile/item_manager.h"

namespace game {

void ItemUI::Awake() {
  if (text == nullptr && worldText == nullptr) {
    text = gameObject()->GetComponentInChildren<engine::ui::Text>(true);
    // The scene text is searched for only when no UI text exists, so the search fills one label at
    // most.
    if (text == nullptr) worldText = gameObject()->GetComponentInChildren<engine::TextRenderer>(true);
  }
  if (iItemIcon == nullptr) iItemIcon = gameObject()->GetComponent<engine::ui::Image>();
  if (iItemIcon == nullptr) {
    std::vector<engine::Drawable*> pictures;
    gameObject()->GetComponents<engine::Drawable>(pictures);
    for (engine::Drawable* d : pictures) {
      // A label can itself be among the drawables, and icons must not land on it as if it were the
      // picture.
      if (d != worldText && d != text) {
        iItemIcon = d;
        break;
      }
    }
  }
  Show(ItemManager::GetItemValue(itemName));
  m_changed = ItemManager::OnItemValueChanged.Subscribe([this](ItemName name, int32_t, int32_t) {
    // Unlock items report 0/1; the counter shows what the wallet holds now.
    if (name == itemName) Show(ItemManager::GetItemValue(itemName));
  });
}

void ItemUI::OnEnable() { ItemManager::ListItemUIShowing().push_back(this); }

void ItemUI::OnDisable() { std::erase(ItemManager::ListItemUIShowing(), this); }

// The subscription captures this, so it must end before the object goes. The second erase does
// nothing when OnDisable has already removed the entry.
void ItemUI::OnDestroy() {
  ItemManager::OnItemValueChanged.Unsubscribe(m_changed);
  m_changed = 0;
  std::erase(ItemManager::ListItemUIShowing(), this);
}

void ItemUI::Show(int32_t value) {
  m_shown = std::to_string(value);
  if (text != nullptr) text->text = m_shown;
  if (worldText != nullptr) worldText->text = m_shown;
  if (writeLabel) writeLabel(m_shown);
}

bool ItemUI::IsOnScreen() const {
  if (!isActiveAndEnabled()) return false;
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  const engine::DrawSpace space = engine::DrawSpace::Canvas();
  engine::ScreenRect r;
  bool haveRect = false;
  if (const auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>()) {
    engine::Vector2 corners[4];
    rect->GetWorldCorners(corners);
    // Starting from a real corner instead of zero keeps the screen origin out of the box; the loop
    // then also covers rotated or mirrored rectangles.
    r = engine::ScreenRect{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vector2& c : corners) {
      r.xMin = std::min(r.xMin, c.x);
      r.xMax = std::max(r.xMax, c.x);
      r.yMin = std::min(r.yMin, c.y);
      r.yMax = std::max(r.yMax, c.y);
    }
    haveRect = true;
  } else if (iItemIcon != nullptr) {
    haveRect = iItemIcon->ScreenBounds(space, r);
  }
  // Also reached when the icon reports no bounds; the position then counts as a rectangle without
  // size.
  if (!haveRect) {
    const engine::Vector3 p = transform()->position();
    r = engine::ScreenRect{p.x, p.y, p.x, p.y};
  }
  // Touching an edge counts as on screen: with width 1080, an xMin of 1080 passes and 1081 does
  // not.
  return !(r.xMax < 0 || r.yMax < 0 || r.xMin > width || r.yMin > height);
}

}  // namespace game
