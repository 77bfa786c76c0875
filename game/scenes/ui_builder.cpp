/*
 * Creates the UI objects that the layouts are made of. Image, Panel and Label each place a new
 * rectangle under a parent, add one component and return it, so the caller can go on adjusting it.
 * Button is put together from Image and Label, and Localize ties an existing label to a text key.
 * No state is kept between calls; the one hidden link is the child name "caption", which Button
 * gives and CaptionOf looks for.
 */
#include "game/scenes/ui_builder.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/art_sprites.h"
#include "game/services/localize_ui.h"

namespace game {
namespace {

engine::GameObject* Place(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* g = engine::ui::RectTransform::Create(name, parent);
  engine::ui::RectTransform::Of(g)->Place(anchor, position, size);
  return g;
}

}  // namespace

engine::ui::Canvas* UiBuilder::Canvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  auto* c = g->AddComponent<engine::ui::Canvas>();
  // With the width matched, the scale is screen width / 1080. A 720 x 1600 screen scales by 0.667
  // and is 2400 units tall, so layouts can rely on 1080 across but not on 1920 down.
  c->referenceResolution = {kWidth, kHeight};
  // Portrait screens differ mostly in height; matching the width keeps side-by-side buttons on screen.
  c->matchWidthOrHeight = 0.0f;
  c->sortingOrder = sortingOrder;
  return c;
}

engine::ui::Image* UiBuilder::Image(engine::Transform* parent, const std::string& name, const std::string& art,
                                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* g = Place(parent, name, anchor, position, size);
  auto* image = g->AddComponent<engine::ui::Image>();
  engine::Sprite sprite = ArtSprites::Get(art);
  image->SetSprite(sprite);
  // Art with borders is drawn sliced, so its corners keep their shape when the size differs from
  // the picture's. Other art keeps the component's default type.
  if (!sprite.border.empty()) {
    image->type = engine::ui::ImageType::Sliced;
  }
  return image;
}

engine::ui::Image* UiBuilder::Panel(engine::Transform* parent, const std::string& name, engine::Color color,
                                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* g = Place(parent, name, anchor, position, size);
  auto* image = g->AddComponent<engine::ui::Image>();
  image->color = color;
  return image;
}

engine::ui::Text* UiBuilder::Label(engine::Transform* parent, const std::string& name, const std::string& text,
                                   int fontSize, engine::Color color, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size, engine::TextAnchor alignment) {
  engine::GameObject* g = Place(parent, name, anchor, position, size);
  auto* label = g->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  // Text never takes taps, so a label lying on a button does not block it.
  label->raycastTarget = false;
  return label;
}

engine::ui::Button* UiBuilder::Button(engine::Transform* parent, const std::string& name, const std::string& art,
                                      engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                      const std::string& icon, const std::string& caption) {
  engine::ui::Image* back = Image(parent, name, art, anchor, position, size);
  auto* button = back->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = back;
  button->pressedScale = 0.94f;
  engine::Transform* t = back->transform();
  if (!icon.empty()) {
    // For a 420 x 140 button the icon is 140 * 0.62 = 86.8 units square. It sits in the middle
    // when alone and 117.6 left of it when there is a caption.
    float side = std::min(size.x, size.y) * 0.62f;
    engine::ui::Image* i = Image(t, "icon", icon, {0.5f, 0.5f}, {caption.empty() ? 0.0f : -size.x * 0.28f, 0},
                                 {side, side});
    i->raycastTarget = false;
  }
  // For the same button the caption's font size is 53 (53.2 cut to an int), moved 50.4 right if
  // there is an icon. Without a caption no label is made, and CaptionOf then returns null.
  if (!caption.empty()) {
    engine::ui::Text* label = Label(t, "caption", caption, static_cast<int>(size.y * 0.38f), engine::Color::White(),
                                    {0.5f, 0.5f}, {icon.empty() ? 0.0f : size.x * 0.12f, 4}, {size.x * 0.9f, size.y});
    label->outlineWidth = 3;
    label->outlineColor = engine::Color(0, 0, 0, 0.35f);
    label->bold = true;
  }
  return button;
}

engine::ui::Text* UiBuilder::Localize(engine::ui::Text* label, const std::string& key,
                                      const std::vector<std::string>& parameters) {
  // Null is passed through, so the result of CaptionOf can be given here unchecked.
  if (!label) return label;
  label->bestFit = true;
  // A third of the current size, but at least 12: 48 gives 16, while 30 gives 12. Set the font
  // size before calling.
  label->minFontSize = std::max(12, label->fontSize / 3);
  // Each call adds a new LocalizeUI, so localize a label once. Refresh runs after key, parameters
  // and label are set, because it fills the text from them.
  auto* l = label->gameObject()->AddComponent<LocalizeUI>();
  l->key = key;
  l->Parameters = parameters;
  l->text = label;
  l->Refresh();
  return label;
}

engine::ui::Text* UiBuilder::CaptionOf(engine::ui::Button* button) {
  // A null button leaves t null, which ends the loop at once. Only direct children are searched,
  // so captions nested deeper, as in the skins page's tabs, are not found.
  engine::Transform* t = button ? button->transform() : nullptr;
  for (int i = 0; t && i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->name() == "caption")
      return t->GetChild(i)->gameObject()->GetComponent<engine::ui::Text>();
  return nullptr;
}

void UiBuilder::Stretch(engine::GameObject* object) { engine::ui::RectTransform::Of(object)->StretchToParent(); }

}  // namespace game
