/*
 * Lays out the skins page and connects the skin code to the art pictures. Build creates the form
 * component first; BuildPreview and the tab loop then store pointers to the objects they make in
 * it, so the form gets its parts without searching for them. Each kind gets a tab and a grid, tied
 * together through the tab's TabContent, and the tab also carries a new-skin badge. StartSkins
 * stands apart from the layout: it sets the picture source, starts the skin manager and supplies
 * the random skin reward. Apart from the tabs' hit areas, the pictures made here ignore taps.
 */
#include "game/scenes/skins_page.h"

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/end_screens/reward_ui_in_game.h"
#include "game/frontend/sound_button.h"
#include "game/frontend/tab_button_menu.h"
#include "game/frontend/tab_control.h"
#include "game/scenes/art_sprites.h"
#include "game/scenes/ui_builder.h"
#include "game/skins/form_skins_control.h"
#include "game/skins/new_skin_badge.h"
#include "game/skins/skin_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kMiddle{0.5f, 0.5f};

// Makes a picture ignore taps and returns the same pointer, so a builder call can be wrapped in
// place.
engine::ui::Image* Still(engine::ui::Image* image) {
  image->raycastTarget = false;
  return image;
}

// The chosen skins together: the background as a phone screen, the board plate on it, screws in its holes; the
// big screw beside it.
void BuildPreview(engine::Transform* page, FormSkinsControl* form) {
  engine::ui::Image* frame = Still(UiBuilder::Image(page, "preview", "panel", kTop, {0, -280}, {940, 560}));
  engine::GameObject* su = frame->gameObject();
  // The frame is the parent of the whole preview, groupGa included, so groupSu stands for all of
  // it.
  form->groupSu = su;
  // The positive y offset lifts the ribbon above the frame's top edge; the parts inside the frame
  // use zero or negative offsets from their anchors.
  engine::ui::Image* ribbon =
      Still(UiBuilder::Image(frame->transform(), "header", "panel_header", kTop, {0, 60}, {560, 150}));
  engine::ui::Text* title = UiBuilder::Label(ribbon->transform(), "title", "", 70, Color::White(), kMiddle, {0, 6},
                                             {500, 120});
  title->bold = true;
  title->wrap = false;
  title->outlineWidth = 4;
  title->outlineColor = Color(0, 0, 0, 0.35f);
  UiBuilder::Localize(title, "skins");

  // The phone screen: a dark bezel, the background, the plate and three screws on it.
  engine::ui::Image* bezel =
      Still(UiBuilder::Panel(frame->transform(), "bezel", Color::FromRgba8(34, 40, 56, 255), {0.0f, 0.5f}, {70, -24},
                             {267, 456}));
  // Skin 0 of the kind is the starting picture. UiBuilder::Image looks the name up through
  // ArtSprites, so GetSkinName has to return names the art library knows.
  form->BackgroundPreview = Still(UiBuilder::Image(bezel->transform(), "BackgroundPreview",
                                                   SkinManager::GetSkinName(ItemName::BACKGROUND_ID, 0, false),
                                                   kMiddle, {}, {243, 432}));
  form->BoardPreview = Still(UiBuilder::Image(bezel->transform(), "BoardPreview",
                                              SkinManager::GetSkinName(ItemName::BOARD_ID, 0, false), kMiddle,
                                              {0, -16}, {200, 252}));
  // Offsets from the plate's middle, forming a triangle. With 62-unit screws the outermost edge is
  // at 44 + 31 = 75 across and 50 + 31 = 81 down, inside the plate's half size of 100 x 126.
  const Vector2 spots[] = {{-44, 50}, {44, 50}, {0, -50}};
  for (int i = 0; i < 3; ++i)
    form->ScrewsPreview.push_back(Still(UiBuilder::Image(form->BoardPreview->transform(),
                                                         "screw_" + std::to_string(i),
                                                         SkinManager::GetSkinName(ItemName::SCREW_ID, 0, false),
                                                         kMiddle, spots[i], {62, 62})));

  // The big screw, with its glow until the player first chooses.
  engine::ui::Image* stage =
      Still(UiBuilder::Image(frame->transform(), "screw_stage", "panel_inner", {1.0f, 0.5f}, {-70, -24}, {456, 456}));
  // Made before the big screw so that it lies behind it; both are children of the stage.
  engine::ui::Image* glow = Still(UiBuilder::Image(stage->transform(), "ScrewOutline", "rays", kMiddle, {}, {440, 440}));
  form->ScrewOutline = glow->gameObject();
  // The big screw joins the same list as the three small ones, at index 3, so a loop over
  // ScrewsPreview reaches all four whatever their size.
  form->ScrewsPreview.push_back(Still(UiBuilder::Image(stage->transform(), "ScrewPreview",
                                                       SkinManager::GetSkinName(ItemName::SCREW_ID, 0, false),
                                                       kMiddle, {}, {280, 280})));

  // Wide screens get two more screws on the frame's upper corners.
  engine::GameObject* ga = engine::ui::RectTransform::Create("groupGa", frame->transform());
  engine::ui::RectTransform::Of(ga)->StretchToParent();
  // These two keep a fixed picture and are not added to ScrewsPreview, so changes made through
  // that list do not reach them.
  for (float x : {-420.0f, 420.0f})
    Still(UiBuilder::Image(ga->transform(), "corner_screw", "screw_head_0", kTop, {x, -46}, {56, 56}));
  form->groupGa = ga;
}

// One kind tab: a pill that lights up while its grid shows, with a dot while its kind has a skin not yet seen.
TabButtonMenu* KindTab(engine::Transform* page, const std::string& name, const std::string& key, ItemName kind,
                       float x) {
  // An invisible panel (alpha 0) carries the button and takes the taps. It stays in place while
  // the two looks above it are swapped, so the tab can be tapped in either state.
  engine::ui::Image* hit =
      UiBuilder::Panel(page, name, Color(1, 1, 1, 0), kTop, {x, -910}, {310, 130});
  auto* button = hit->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = hit;
  button->pressedScale = 0.95f;
  hit->gameObject()->AddComponent<SoundButton>();
  engine::ui::Image* off = Still(UiBuilder::Image(hit->transform(), "off", "button_grey", kMiddle, {}, {300, 120}));
  engine::ui::Image* on = Still(UiBuilder::Image(hit->transform(), "on", "button_blue", kMiddle, {}, {310, 130}));
  // Each look has its own caption, because only one look shows at a time and a caption is hidden
  // along with its parent.
  for (engine::ui::Image* look : {off, on}) {
    engine::ui::Text* caption = UiBuilder::Label(look->transform(), "caption", "", 46, Color::White(), kMiddle,
                                                 {0, 6}, {270, 90});
    caption->bold = true;
    caption->wrap = false;
    caption->outlineWidth = 3;
    caption->outlineColor = Color(0, 0, 0, 0.35f);
    UiBuilder::Localize(caption, key);
  }
  auto* tab = hit->gameObject()->AddComponent<TabButtonMenu>();
  tab->groupOn = on->gameObject();
  tab->groupOff = off->gameObject();
  tab->ScaleWhenShow = false;
  on->gameObject()->SetActive(false);  // the start tab lights itself when the tabs start
  // The badge hangs on the hit area rather than on a look, so the dot does not depend on which
  // look is showing.
  SkinsPage::AddNewSkinBadge(hit->transform(), {kind}, {-4, -4});
  return tab;
}

}  // namespace

void SkinsPage::StartSkins() {
  // The source is set before EnsureStarted, so pictures the manager asks for while starting
  // already come from ArtSprites.
  SkinManager::SetSpriteSource([](const std::string& name) { return ArtSprites::Get(name); });
  SkinManager::EnsureStarted();
  // A level chest gives a skin the player does not own yet; with every skin owned it falls back to its ticket.
  RewardUIInGame::SetUnlockRandomSkin([]() -> std::optional<engine::Sprite> {
    engine::Sprite won = SkinManager::UnlockRandomSkin();
    // An invalid sprite means no skin was unlocked; it becomes an empty optional, which is how the
    // reward code learns that there is nothing to show.
    if (!won.valid()) return std::nullopt;
    return won;
  });
}

void SkinsPage::AddNewSkinBadge(engine::Transform* parent, const std::vector<ItemName>& kinds, Vector2 at) {
  engine::ui::Image* dot = Still(UiBuilder::Image(parent, "new_skin_badge", "badge_dot", {1.0f, 1.0f}, at, {56, 56}));
  // The component sits on the parent and not on the dot, so hiding the dot does not switch off the
  // component that controls it. Each call adds another badge, so call this once per parent.
  auto* badge = parent->gameObject()->AddComponent<NewSkinBadge>();
  badge->kinds = kinds.empty() ? std::vector<ItemName>{ItemName::SCREW_ID, ItemName::BOARD_ID, ItemName::BACKGROUND_ID}
                               : kinds;
  badge->dot = dot->gameObject();
  // Refresh comes last, as it needs both the kinds and the dot; it gives the dot its correct state
  // at once.
  badge->Refresh();
}

FormSkinsControl* SkinsPage::Build(engine::Transform* page) {
  engine::GameObject* root = engine::ui::RectTransform::Create("FormSkins", page);
  engine::ui::RectTransform::Of(root)->StretchToParent();
  auto* form = root->AddComponent<FormSkinsControl>();
  BuildPreview(root->transform(), form);

  auto* tabs = root->AddComponent<TabControl>();
  form->formSkinTab = tabs;
  // The three arrays are read with one index and must keep the same order. That order also decides
  // the tabs' places in TabButtons and which container is which after the loop.
  const char* names[] = {"tab_skin_screws", "tab_skin_boards", "tab_skin_backgrounds"};
  const char* keys[] = {"skin_screws", "skin_boards", "skin_backgrounds"};
  const ItemName kinds[] = {ItemName::SCREW_ID, ItemName::BOARD_ID, ItemName::BACKGROUND_ID};
  engine::Transform* containers[3];
  for (int i = 0; i < 3; ++i) {
    // The offsets are -320, 0 and 320; tabs 310 wide leave gaps of 10 and span 950 of the 1080
    // units.
    TabButtonMenu* tab = KindTab(root->transform(), names[i], keys[i], kinds[i], (i - 1) * 320.0f);
    // All three grids lie on the same spot and leave here active, so showing one at a time is up
    // to the tabs through TabContent.
    engine::ui::Image* grid =
        Still(UiBuilder::Image(root->transform(), std::string("grid_") + keys[i], "panel_inner", kTop, {0, -1000},
                               {1000, 700}));
    tab->TabContent = grid->gameObject();
    containers[i] = grid->transform();
    tabs->TabButtons.push_back(tab);
  }
  form->screwContainer = containers[0];
  form->boardContainer = containers[1];
  form->backgroundContainer = containers[2];
  // One tick serves all three kinds. It starts under the screws grid, while each chooser item
  // marks its own spot for it with tickPos.
  form->iTick = Still(UiBuilder::Image(containers[0], "iTick", "icon_tick", kMiddle, {}, {84, 84}));
  return form;
}

}  // namespace game
