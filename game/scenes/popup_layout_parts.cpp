/*
 * Builds the common pieces of popups through UiBuilder and returns the component a caller needs
 * next. A builder normally calls Backdrop on its root first, then Panel, and hangs its content on
 * the returned panel. Captions and titles are set by localization key. Click handlers are left to
 * the caller, who subscribes to the returned button.
 */
#include "game/scenes/popup_layout_parts.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frontend/custom_toggle.h"
#include "game/frontend/sound_button.h"
#include "game/scenes/ui_builder.h"

namespace game {

engine::ui::Image* PopupLayoutParts::Backdrop(engine::GameObject& root) {
  engine::ui::RectTransform::Of(&root)->StretchToParent();
  auto* back = root.AddComponent<engine::ui::Image>();
  back->color = engine::Color(0.02f, 0.03f, 0.08f, 0);
  return back;
}

engine::ui::Image* PopupLayoutParts::Panel(engine::GameObject& root, const std::string& titleKey,
                                           engine::Vector2 size) {
  engine::ui::Image* panel = UiBuilder::Image(root.transform(), "panel", "panel", {0.5f, 0.5f}, {0, -20}, size);
  // The ribbon hangs on the panel's top edge and is only decoration, so it takes no taps.
  engine::ui::Image* ribbon =
      UiBuilder::Image(panel->transform(), "header", "panel_header", {0.5f, 1.0f}, {0, 70}, {660, 170});
  ribbon->raycastTarget = false;
  engine::ui::Text* title = UiBuilder::Label(ribbon->transform(), "title", "", 76, engine::Color::White(),
                                             {0.5f, 0.5f}, {0, 6}, {580, 130});
  title->bold = true;
  title->wrap = false;
  title->outlineWidth = 4;
  title->outlineColor = engine::Color(0, 0, 0, 0.35f);
  UiBuilder::Localize(title, titleKey);
  return panel;
}

engine::ui::Button* PopupLayoutParts::CloseButton(engine::Transform* panel, const std::string& name) {
  engine::ui::Button* b =
      UiBuilder::Button(panel, name, "button_red", {1.0f, 1.0f}, {30, 40}, {124, 124}, "icon_close");
  return b;
}

engine::ui::Button* PopupLayoutParts::WideButton(engine::Transform* parent, const std::string& name,
                                                 const std::string& art, const std::string& icon,
                                                 const std::string& captionKey, engine::Vector2 anchor,
                                                 engine::Vector2 position, engine::Vector2 size) {
  engine::ui::Button* b = UiBuilder::Button(parent, name, art, anchor, position, size, icon, " ");
  if (engine::ui::Text* caption = UiBuilder::CaptionOf(b)) {
    // The caption takes the room the icon leaves, with a margin, so the longest language still fits.
    auto* r = engine::ui::RectTransform::Of(caption->gameObject());
    // With an icon the caption starts at 34% of the width, without one at 8%, and 8% stays free on
    // the right. A 480 wide button with an icon gives left = 163.2 and width = 278.4.
    float left = icon.empty() ? size.x * 0.08f : size.x * 0.34f;
    float width = size.x - left - size.x * 0.08f;
    r->Place({0.0f, 0.5f}, {left, 4}, {width, size.y * 0.7f});
    caption->wrap = false;
    UiBuilder::Localize(caption, captionKey);
  }
  // Added for every wide button, so callers must not add a second one.
  b->gameObject()->AddComponent<SoundButton>();
  return b;
}

CustomToggle* PopupLayoutParts::Switch(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size) {
  // An invisible panel of the full size takes the taps. The two pictures above it ignore them, so
  // the whole switch answers whichever picture is showing.
  engine::ui::Image* hit = UiBuilder::Panel(parent, name, engine::Color(1, 1, 1, 0), anchor, position, size);
  auto* button = hit->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = hit;
  button->pressedScale = 0.94f;
  engine::ui::Image* on = UiBuilder::Image(hit->transform(), "on", "toggle_on", {0.5f, 0.5f}, {}, size);
  engine::ui::Image* off = UiBuilder::Image(hit->transform(), "off", "toggle_off", {0.5f, 0.5f}, {}, size);
  on->raycastTarget = off->raycastTarget = false;
  auto* toggle = hit->gameObject()->AddComponent<CustomToggle>();
  // Both pictures cover the same rectangle; the toggle receives them as its on and off groups.
  toggle->groupOn = on->gameObject();
  toggle->groupOff = off->gameObject();
  hit->gameObject()->AddComponent<SoundButton>();
  return toggle;
}

}  // namespace game
