// The skins' templates: the chooser item of each kind and the new-skin popup ("Popups/POPUP_NEW_SKIN").

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frontend/popup_name.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"
#include "game/skins/popup_new_skin.h"
#include "game/skins/scroll_item_skin_backgrounds.h"
#include "game/skins/scroll_item_skin_boards.h"
#include "game/skins/scroll_item_skin_screws.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using Parts = PopupLayoutParts;

constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};

// A tile with the thumbnail, a lock over a dim veil, and the tick's spot in the lower right corner.
template <class Item>
void BuildItem(engine::GameObject& root, Vector2 thumbSize) {
  // The three scroll item types share this builder; Item must offer iBase, iSkin, iLock, tickPos
  // and OnClick(), or its registrar below will not compile.
  engine::ui::RectTransform::Of(&root)->Place(kMiddle, {}, {220, 220});
  auto* base = root.AddComponent<engine::ui::Image>();
  base->SetSprite("panel");
  base->type = engine::ui::ImageType::Sliced;
  auto* button = root.AddComponent<engine::ui::Button>();
  button->targetGraphic = base;
  button->pressedScale = 0.94f;
  auto* item = root.AddComponent<Item>();
  item->iBase = base;
  // Only the base picture is left able to take taps. The thumbnail, veil and lock icon all turn
  // raycastTarget off, since they would otherwise cover the button they lie on.
  item->iSkin = UiBuilder::Image(root.transform(), "iSkin", "panel_inner", kMiddle, {}, thumbSize);
  item->iSkin->raycastTarget = false;
  // Veil and icon hang under one stretched object, so switching iLock alone shows or hides both.
  engine::GameObject* lock = engine::ui::RectTransform::Create("iLock", root.transform());
  engine::ui::RectTransform::Of(lock)->StretchToParent();
  UiBuilder::Panel(lock->transform(), "veil", Color(0.08f, 0.07f, 0.12f, 0.45f), kMiddle, {}, {196, 196})
      ->raycastTarget = false;
  UiBuilder::Image(lock->transform(), "icon", "icon_lock", kMiddle, {0, 0}, {96, 96})->raycastTarget = false;
  item->iLock = lock;
  // tickPos has no graphic of its own, it only marks a place: 72 right of and below the middle of
  // a 220 tile, so 38 units in from both edges.
  engine::GameObject* tick = engine::ui::RectTransform::Create("tickPos", root.transform());
  engine::ui::RectTransform::Of(tick)->Place(kMiddle, {72, -72}, {10, 10});
  item->tickPos = tick->transform();
  button->onClick.Subscribe([item] { item->OnClick(); });
}

// Builds the popup from back to front: backdrop, panel, rays, then the skin over the rays. The
// popup component is added early so that the parts can be handed to it as they are made.
void BuildNewSkin(engine::GameObject& root) {
  Parts::Backdrop(root);
  auto* popup = root.AddComponent<POPUP_NEW_SKIN>();
  engine::ui::Image* panel = Parts::Panel(root, "new_skin", {860, 900});
  engine::Transform* p = panel->transform();
  engine::ui::Image* rays = UiBuilder::Image(p, "rays", "rays", kMiddle, {0, 0}, {620, 620});
  rays->raycastTarget = false;
  popup->rays = rays->transform();
  engine::ui::Image* skin = UiBuilder::Image(p, "iSkin", "panel_inner", kMiddle, {0, 0}, {224, 224});
  skin->raycastTarget = false;
  popup->iSkin = skin;
  // The text starts empty because Localize fills it from the key. Font size 48 has to be set
  // first, as Localize derives the smallest allowed size from it (here 16).
  engine::ui::Text* text = UiBuilder::Label(p, "text", "", 48, Parts::kInk, kTop, {0, -640}, {760, 110});
  UiBuilder::Localize(text, "new_skin_text");
  engine::ui::Button* ok =
      Parts::WideButton(p, "btn_new_skin_ok", "button_green", {}, "ok", kTop, {0, -780}, {420, 140});
  ok->onClick.Subscribe([popup] { popup->Close(); });
  // The finished popup is left inactive and must be activated before it shows.
  root.SetActive(false);
}

// Everything in this file sits in an unnamed namespace, so the builders are reached only through
// these registrars, whose constructors run during static initialisation.
const engine::PrefabRegistrar kScrews("ScrollItem_Skin_Screws",
                                      [](engine::GameObject& g) { BuildItem<ScrollItem_Skin_Screws>(g, {184, 184}); });
const engine::PrefabRegistrar kBoards("ScrollItem_Skin_Boards",
                                      [](engine::GameObject& g) { BuildItem<ScrollItem_Skin_Boards>(g, {184, 184}); });
// Backgrounds get a thumbnail of about 9:16, the same shape as the 243 x 432 background in the
// skins page's preview.
const engine::PrefabRegistrar kBackgrounds("ScrollItem_Skin_Backgrounds", [](engine::GameObject& g) {
  BuildItem<ScrollItem_Skin_Backgrounds>(g, {104, 185});
});
const engine::PrefabRegistrar kNewSkin(PopupResourcePath(PopupName::POPUP_NEW_SKIN), &BuildNewSkin);

}  // namespace
}  // namespace game
