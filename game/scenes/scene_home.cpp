// The home scene: the wallet on top, the paged strip (shop, home, skins) with the tab row under it. The home page
// holds the level, the play and settings buttons and the feature buttons.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/art/screw_art.h"
#include "game/events/daily_challenge_manager.h"
#include "game/features/hud/curved_text_legacy.h"
#include "game/frontend/home_battle_pass_button.h"
#include "game/frontend/home_control.h"
#include "game/frontend/home_daily_button.h"
#include "game/frontend/home_daily_challenge_button.h"
#include "game/frontend/home_remove_ads_button.h"
#include "game/frontend/home_scroll_tab_button.h"
#include "game/frontend/home_spin_button.h"
#include "game/frontend/home_spring_treasure_button.h"
#include "game/frontend/home_starter_pack_button.h"
#include "game/frontend/home_vip_button.h"
#include "game/frontend/lum_home_scroll_tabs.h"
#include "game/frontend/sound_button.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/profile/item_reward_effect_control.h"
#include "game/profile/item_ui.h"
#include "game/spring_treasure/spring_treasure_manager.h"
#include "game/scenes/art_sprites.h"
#include "game/scenes/game_audio.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/skins_page.h"
#include "game/scenes/ui_builder.h"
#include "game/scenes/shop_layouts.h"
#include "game/shop/shop_control.h"
#include "game/skins/form_skins_control.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

const Color kShadow{0, 0, 0, 0.4f};

// Applies the shared outline and bold style in place and returns the same pointer, so it can wrap
// a label's creation.
engine::ui::Text* Outlined(engine::ui::Text* t, float width = 4) {
  t->outlineWidth = width;
  t->outlineColor = kShadow;
  t->bold = true;
  return t;
}

// A wallet counter: a dark plate with the item's icon and its value.
void Counter(engine::Transform* parent, const std::string& name, ItemName item, const std::string& icon, Vector2 at) {
  // The plate does not catch taps, so a press on the wallet reaches whatever lies under it.
  engine::ui::Image* plate = UiBuilder::Image(parent, name, "panel_dark", {0.5f, 1.0f}, at, {330, 96});
  plate->raycastTarget = false;
  UiBuilder::Image(plate->transform(), "icon", icon, {0.0f, 0.5f}, {-14, 0}, {110, 110})->raycastTarget = false;
  engine::ui::Text* value = Outlined(UiBuilder::Label(plate->transform(), "value", "0", 54, Color::White(),
                                                      {0.0f, 0.5f}, {104, 2}, {210, 86},
                                                      engine::TextAnchor::MiddleCenter), 3);
  // Shrinks long amounts to fit the label instead of letting them run past the plate.
  value->bestFit = true;
  auto* ui = plate->gameObject()->AddComponent<ItemUI>();
  // The item chosen here decides which amount ItemUI shows; the "0" in the label stands until it
  // writes a value.
  ui->itemName = item;
  ui->text = value;
}

// A round feature button with a caption under it and a badge dot.
template <class T>
T* Feature(engine::Transform* page, const std::string& name, const std::string& icon, const std::string& key,
           Vector2 anchor, Vector2 at) {
  // T must be a component with a `badge` member that can hold a game object. The behaviour is put
  // on the button's own object, so the button, caption, badge and logic live and move together.
  engine::ui::Button* b = UiBuilder::Button(page, name, "booster_button", anchor, at, {170, 170}, icon);
  engine::ui::Text* caption = Outlined(UiBuilder::Label(b->transform(), "caption", "", 30, Color::White(),
                                                        {0.5f, 0.0f}, {0, -58}, {210, 56}), 3);
  caption->wrap = false;
  UiBuilder::Localize(caption, key);
  auto* f = b->gameObject()->AddComponent<T>();
  engine::ui::Image* dot = UiBuilder::Image(b->transform(), "badge", "badge_dot", {1.0f, 1.0f}, {8, 8}, {52, 52});
  dot->raycastTarget = false;
  // The dot starts hidden; the feature component gets its object through `badge` and can switch it
  // on when there is something to see.
  dot->gameObject()->SetActive(false);
  f->badge = dot->gameObject();
  return f;
}

// A small countdown or count plate over the lower edge of a feature button.
engine::ui::Text* Tag(HomeFeatureButton* f) {
  // Attaches the plate to the feature button and stores the label in `f->label`, where the
  // button's own code finds it. Buttons that are not passed through Tag get no such label from
  // this file.
  engine::ui::Image* plate =
      UiBuilder::Image(f->transform(), "tag", "panel_dark", {0.5f, 0.0f}, {0, 6}, {170, 52});
  plate->raycastTarget = false;
  engine::ui::Text* t = Outlined(UiBuilder::Label(plate->transform(), "label", "", 30, Color::White(), {0.5f, 0.5f},
                                                  {0, 1}, {160, 48}), 2);
  t->bestFit = true;
  t->wrap = false;
  f->label = t;
  return t;
}

// Fills the middle page. The play and settings handlers hold the raw `home` pointer; HomeControl
// sits on the canvas above this page, so it must not be removed while the buttons remain.
void BuildHomePage(engine::Transform* page, HomeControl* home) {
  // Level and play, in the middle of the page.
  engine::ui::Image* logoScrew = UiBuilder::Image(page, "logo_screw", "screw_head_0", {0.5f, 0.5f}, {0, 360},
                                                  {220, 220});
  logoScrew->raycastTarget = false;
  // The name is the game's own, the same in every language; it arches between the two button columns.
  engine::GameObject* title = engine::ui::RectTransform::Create("title", page);
  engine::ui::RectTransform::Of(title)->Place({0.5f, 0.5f}, {0, 600}, {620, 190});
  auto* curved = title->AddComponent<CurvedTextLegacy>();
  curved->text = "Screwfall";
  curved->fontSize = 96;
  curved->outlineWidth = 8;
  curved->outlineColor = Color(0.32f, 0.18f, 0.08f, 1);
  curved->radius = 1500;
  curved->wrapAngle = 24;
  engine::ui::Image* levelPlate = UiBuilder::Image(page, "level_plate", "panel_header", {0.5f, 0.5f}, {0, 100},
                                                   {560, 150});
  levelPlate->raycastTarget = false;
  engine::ui::Text* level = Outlined(UiBuilder::Label(levelPlate->transform(), "textLevel", "", 70, Color::White(),
                                                      {0.5f, 0.5f}, {0, 6}, {500, 120}));
  level->wrap = false;
  // A record that still holds 0 is shown as level 1, while a saved 12 is shown as 12. The text is
  // made when the page is built.
  UiBuilder::Localize(level, "level_x",
                      {std::to_string(std::max(1, GameManager::dataSave().level))});
  engine::ui::Button* play = UiBuilder::Button(page, "btn_play", "button_green", {0.5f, 0.5f}, {0, -110},
                                               {560, 200}, "icon_play", " ");
  // The button was given a blank caption that is restyled and localized here; the check covers a
  // button without one.
  if (engine::ui::Text* c = UiBuilder::CaptionOf(play)) {
    c->fontSize = 86;
    c->wrap = false;
    UiBuilder::Localize(c, "play");
  }
  play->onClick.Subscribe([home] { home->OnClickPlay(); });

  // Settings in the top left corner, under the wallet.
  engine::ui::Button* settings = UiBuilder::Button(page, "btn_setting", "booster_button", {0.0f, 1.0f}, {30, -150},
                                                   {140, 140}, "icon_settings");
  settings->onClick.Subscribe([home] { home->OnClickSetting(); });

  // Feature buttons down both sides.
  const Vector2 left{0.0f, 1.0f}, right{1.0f, 1.0f};
  // Both columns step by 260 units (-400, -660, -920, -1180). A button is 170 high, so 90 units
  // remain below it for its caption.
  Feature<HomeDailyButton>(page, "btn_daily", "icon_gift", "daily_reward", left, {30, -400});
  Feature<HomeDailyChallengeButton>(page, "btn_daily_challenge", "icon_calendar", "daily_challenge", left,
                                    {30, -660});
  auto* spin = Feature<HomeSpinButton>(page, "btn_spin", "icon_lucky_wheel", "lucky_spin", left, {30, -920});
  // The tag has to be made before the bar, because the sibling index step below relies on the
  // tag's plate being the bar's direct neighbour.
  Tag(spin);
  engine::ui::Image* bar = UiBuilder::Panel(spin->transform(), "bar", Color::FromRgba8(255, 206, 64, 200),
                                            {0.5f, 0.0f}, {0, 6}, {166, 48});
  // A filled image is cut off horizontally by its fill amount, so the spin button can show
  // progress through `spin->bar` without resizing anything.
  bar->type = engine::ui::ImageType::Filled;
  bar->fillMethod = engine::ui::FillMethod::Horizontal;
  bar->raycastTarget = false;
  // Later siblings are drawn on top. The bar was just added last, so if the tag plate is child 3
  // and the bar child 4, this moves the bar to 3 and the plate to 4.
  bar->transform()->SetSiblingIndex(bar->transform()->GetSiblingIndex() - 1);  // under the count
  spin->bar = bar;
  engine::ui::Text* info = Outlined(UiBuilder::Label(page, "spin_info", "", 44, Color::White(), {0.5f, 0.0f},
                                                     {0, 330}, {960, 120}));
  info->bestFit = true;
  // The message line belongs to the page, not the button, so it can span 960 units; it stays
  // hidden until the spin button uses it.
  info->gameObject()->SetActive(false);
  spin->info = info;
  Tag(Feature<HomeSpringTreasureButton>(page, "btn_spring_treasure", "icon_flower", "spring_treasure", left,
                                        {30, -1180}));
  Tag(Feature<HomeBattlePassButton>(page, "btn_battle_pass", "icon_chest", "battle_pass", right, {-30, -400}));
  Feature<HomeVIPButton>(page, "btn_vip", "icon_vip", "vip", right, {-30, -660});
  Feature<HomeRemoveAdsButton>(page, "btn_remove_ads", "icon_no_ads", "no_ads", right, {-30, -920});
  Feature<HomeStarterPackButton>(page, "btn_starter_pack", "icon_gift_box", "starter_pack", right, {-30, -1180});
}

// Builds the scene from back to front, since later children of the canvas cover earlier ones:
// background, swipe area with its pages, wallet, tab row. The managers are created before the
// widgets that show their data.
void BuildHome() {
  GameAudio::Install();
  // Reuses a manager that outlived an earlier scene. The save record has to be available before
  // the home page reads the level from it.
  if (!GameManager::IsLoaded()) engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  // Before the feature buttons: it registers the treasure's countdown they show.
  engine::GameObject::Create("SpringTreasureManager")->AddComponent<SpringTreasureManager>();
  SkinsPage::StartSkins();
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = 6;
  camera->backgroundColor = Color::FromRgba8(40, 92, 150, 255);

  // The challenge calendar's month (today, its length, the weekday of the 1st) for the popup and the badge.
  engine::GameObject::Create("DailyChallengeManager")->AddComponent<DailyChallengeManager>();

  // Order 0 puts this canvas beneath the rewards canvas at 800, which in turn lies under the
  // purchase sheet at 950.
  engine::ui::Canvas* canvas = UiBuilder::Canvas("CanvasHome", 0);
  engine::Transform* root = canvas->transform();
  auto* home = canvas->gameObject()->AddComponent<HomeControl>();
  engine::ui::Image* back = UiBuilder::Image(root, "background", "background", {0.5f, 0.5f}, {}, {1080, 1920});
  UiBuilder::Stretch(back->gameObject());
  back->raycastTarget = false;

  // The swipe area over the whole screen; the pages move inside it.
  engine::GameObject* swipe = engine::ui::RectTransform::Create("HomeScroll", root);
  engine::ui::RectTransform::Of(swipe)->StretchToParent();
  auto* hit = swipe->AddComponent<engine::ui::Image>();
  // Invisible through zero alpha, yet still an image that can receive touches, which the swipe
  // component on the same object needs.
  hit->color = Color(1, 1, 1, 0);
  auto* tabs = swipe->AddComponent<LumHomeScrollTabs>();
  home->homeTabControl = tabs;
  engine::GameObject* strip = engine::ui::RectTransform::Create("ContentParent", swipe->transform());
  // The strip is three screens wide, one for each page, and the tab component moves it through
  // `ContentParent`.
  engine::ui::RectTransform::Of(strip)->Place({0.5f, 0.5f}, {}, {3 * UiBuilder::kWidth, UiBuilder::kHeight});
  tabs->ContentParent = engine::ui::RectTransform::Of(strip);

  const char* pageNames[] = {"page_shop", "page_home", "page_skins"};
  engine::Transform* pages[3];
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* p = engine::ui::RectTransform::Create(pageNames[i], strip->transform());
    engine::ui::RectTransform::Of(p)->Place({0.5f, 0.5f}, {}, {UiBuilder::kWidth, UiBuilder::kHeight});
    pages[i] = p->transform();
    // The button is left null for now because the tab row does not exist yet; the last loop fills
    // it in by the same index, so the two loops must keep the same page order.
    tabs->Tabs.push_back({engine::ui::RectTransform::Of(p), nullptr});
  }
  ShopControl* shop = ShopLayouts::BuildShopPage(pages[0]);
  BuildHomePage(pages[1], home);
  // The home buttons that change with purchases redraw on each success; the VIP button opens the shop at its cells.
  shop->homeButtons = pages[1]->gameObject()->GetComponentsInChildren<HomeFeatureButton>(true);
  // This is a static hook, so it can outlive the scene. It therefore captures nothing and looks up
  // HomeControl when called; with no home scene present, just the scroll position is stored.
  HomeVIPButton::openShopAt = [](float at) {
    // Stored before Show so that the page can open at this position.
    ShopControl::SetOpenScrollPos(at);
    if (HomeControl* h = HomeControl::Instance())
      if (auto* page = h->gameObject()->GetComponentInChildren<ShopControl>(true)) page->Show();
  };
  // Tab numbers follow the page order, 0 for the shop, so any other tab hides it. The handler
  // holds the shop pointer built above.
  tabs->onTabChanged.Subscribe([shop](int tab) {
    if (tab == 0) shop->Show();
    else shop->Hidden();
  });
  FormSkinsControl* skinsForm = SkinsPage::Build(pages[2]);
  // Called for each tab change with true for page 2 and false otherwise, so the form learns of
  // leaving as well as of arriving.
  tabs->onTabChanged.Subscribe([skinsForm](int tab) { skinsForm->SetPageShown(tab == 2); });

  // The wallet stays on top of every page.
  Counter(root, "coin_counter", ItemName::COIN, "icon_coin", {-190, -30});
  Counter(root, "ticket_counter", ItemName::TICKET_MAGIC, "icon_ticket_magic", {190, -30});

  // Rewards fly to the wallet over every page and popup (under the purchase sheet).
  UiBuilder::Canvas("CanvasRewards", 800)->gameObject()->AddComponent<ItemRewardEffectControl>();

  // The tab row.
  engine::ui::Image* row = UiBuilder::Image(root, "TabRow", "panel_dark", {0.5f, 0.0f}, {0, 0}, {1080, 200});
  home->tabRect = engine::ui::RectTransform::Of(row->gameObject());
  // Both the home control and the tab component work with the same row, so they must share one
  // rectangle.
  tabs->tabRect = home->tabRect;
  // Made before the cells so that it is drawn behind their icons and captions. Its width of 360 is
  // one third of the 1080 wide row, the width of one cell.
  engine::ui::Image* highlight = UiBuilder::Image(row->transform(), "activeGroup", "button_blue", {0.5f, 0.5f},
                                                  {0, 0}, {360, 196});
  highlight->raycastTarget = false;
  tabs->activeGroup = engine::ui::RectTransform::Of(highlight->gameObject());
  const char* icons[] = {"icon_shop", "icon_home", "screw_head_1"};
  const char* keys[] = {"shop", "home", "skins"};
  const char* names[] = {"tab_shop", "tab_home", "tab_skins"};
  for (int i = 0; i < 3; ++i) {
    // The offsets come out as -360, 0 and 360, so three cells of 360 fill the row from -540 to
    // 540. The panel is transparent and serves as the tap area of the whole cell.
    engine::ui::Image* cell = UiBuilder::Panel(row->transform(), names[i], Color(1, 1, 1, 0), {0.5f, 0.5f},
                                               {(i - 1) * 360.0f, 0}, {360, 200});
    auto* button = cell->gameObject()->AddComponent<engine::ui::Button>();
    button->targetGraphic = cell;
    auto* tb = cell->gameObject()->AddComponent<HomeScrollTabButton>();
    tb->icon = UiBuilder::Image(cell->transform(), "icon", icons[i], {0.5f, 0.5f}, {0, 0}, {130, 130});
    tb->icon->raycastTarget = false;
    // The skins tab carries the new-skin dot on its icon, so the dot rises with it.
    if (i == 2) SkinsPage::AddNewSkinBadge(tb->icon->transform(), {}, {6, 6});
    tb->text = Outlined(UiBuilder::Label(cell->transform(), "text", "", 40, Color::White(), {0.5f, 0.0f}, {0, 14},
                                         {330, 60}), 3);
    tb->text->wrap = false;
    UiBuilder::Localize(tb->text, keys[i]);
    // A cell starts in its unselected look: the caption is scaled to nothing and the icon is at
    // 0.6. The tab button holds both and can grow them when its tab is chosen.
    tb->text->transform()->SetLocalScale({0, 0, 1});
    tb->icon->transform()->SetLocalScale({0.6f, 0.6f, 1});
    // Completes the entry that was pushed with a null button when the page was made.
    tabs->Tabs[static_cast<size_t>(i)].button = tb;
  }
}

// Binds the scene name to BuildHome, so loading "scn_home" rebuilds the whole screen, including
// the static hook for opening the shop.
const engine::SceneRegistrar kHome("scn_home", &BuildHome);

}  // namespace
}  // namespace game
