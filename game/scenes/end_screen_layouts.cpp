#include "game/scenes/end_screen_layouts.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/end_screens/default_ui.h"
#include "game/end_screens/end_screens_link.h"
#include "game/end_screens/match_time.h"
#include "game/end_screens/pack_controller.h"
#include "game/end_screens/rate_check_event.h"
#include "game/end_screens/reward_ui_in_game.h"
#include "game/end_screens/win_optioncheck_event.h"
#include "game/end_screens/win_ui.h"
#include "game/features/hud/button_audio.h"
#include "game/features/hud/canvas_manager_game_play.h"
#include "game/profile/item_ui.h"
#include "game/scenes/art_sprites.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using Parts = PopupLayoutParts;
constexpr Vector2 kMiddle{0.5f, 0.5f};
const Color kShadow{0, 0, 0, 0.35f};

// A full-screen dimmed layer that takes the taps under it.
engine::ui::Image* Dim(engine::Transform* root, const std::string& name, float alpha = 0.72f) {
  engine::ui::Image* dim = UiBuilder::Panel(root, name, Color(0.02f, 0.04f, 0.1f, alpha), kMiddle, {},
                                            {UiBuilder::kWidth, UiBuilder::kHeight});
  UiBuilder::Stretch(dim->gameObject());
  return dim;
}

// The cream card with its ribbon title; the title label is returned for screens that change it.
engine::ui::Image* Card(engine::Transform* parent, Vector2 position, Vector2 size, const std::string& titleKey,
                        engine::ui::Text** titleOut = nullptr) {
  engine::ui::Image* card = UiBuilder::Image(parent, "panel", "panel", kMiddle, position, size);
  engine::ui::Image* ribbon =
      UiBuilder::Image(card->transform(), "header", "panel_header", {0.5f, 1.0f}, {0, 70}, {680, 176});
  ribbon->raycastTarget = false;
  engine::ui::Text* title =
      UiBuilder::Label(ribbon->transform(), "title", "", 76, Color::White(), kMiddle, {0, 6}, {600, 140});
  title->bold = true;
  title->wrap = false;
  title->bestFit = true;
  title->outlineWidth = 4;
  title->outlineColor = kShadow;
  UiBuilder::Localize(title, titleKey);
  if (titleOut) *titleOut = title;
  return card;
}

engine::ui::Button* Pill(engine::Transform* parent, const std::string& name, const std::string& art,
                         const std::string& icon, const std::string& key, Vector2 position, Vector2 size) {
  engine::ui::Button* b = Parts::WideButton(parent, name, art, icon, key, kMiddle, position, size);
  b->gameObject()->AddComponent<ButtonAudio>();
  return b;
}

// A wallet counter (icon and value) on a dark plate; reward icons land on it.
engine::GameObject* Counter(engine::Transform* parent, const std::string& name, ItemName item,
                            const std::string& icon, Vector2 anchor, Vector2 position) {
  engine::ui::Image* plate = UiBuilder::Image(parent, name, "panel_dark", anchor, position, {300, 100});
  plate->raycastTarget = false;
  engine::ui::Image* pic =
      UiBuilder::Image(plate->transform(), "icon", icon, {0.0f, 0.5f}, {-20, 0}, {110, 110});
  pic->raycastTarget = false;
  engine::ui::Text* value = UiBuilder::Label(plate->transform(), "value", "0", 56, Color::White(), {1.0f, 0.5f},
                                             {-18, 2}, {190, 90}, engine::TextAnchor::MiddleRight);
  value->bold = true;
  value->wrap = false;
  value->bestFit = true;
  auto* ui = plate->gameObject()->AddComponent<ItemUI>();
  ui->itemName = item;
  ui->iItemIcon = pic;
  ui->text = value;
  return plate->gameObject();
}

engine::GameObject* BuildLose(engine::Transform* root) {
  engine::ui::Image* dim = Dim(root, "DefaultUI");
  engine::Transform* t = dim->transform();
  auto* lose = dim->gameObject()->AddComponent<DefaultUI>();
  lose->CoinsMain = Counter(t, "CoinsMain", ItemName::COIN, "icon_coin", kMiddle, {0, 700});
  engine::ui::Image* card = Card(t, {0, -80}, {880, 1080}, "time_up", &lose->title);
  engine::Transform* c = card->transform();
  UiBuilder::Image(c, "icon", "icon_clock", {0.5f, 1.0f}, {0, -150}, {200, 200})->raycastTarget = false;
  UiBuilder::Localize(UiBuilder::Label(c, "line", "", 46, Parts::kInk, {0.5f, 1.0f}, {0, -320}, {800, 130}),
                      "continue_line", {std::to_string(DefaultUI::kContinueSeconds)});
  engine::ui::Button* ads =
      Pill(c, "btn_continue_ads", "button_blue", "icon_play", "watch_ad", {0, 20}, {640, 150});
  ads->onClick.Subscribe([lose] { lose->ViewAds(); });
  engine::ui::Button* coin = Pill(c, "btn_continue_coin", "button_yellow", "icon_coin", "continue_for_coins",
                                  {0, -150}, {640, 150});
  lose->coinNotice = UiBuilder::Label(c, "coinNotice", "", 40, Color::FromRgba8(200, 60, 40, 255), kMiddle,
                                      {0, -255}, {760, 60});
  if (engine::ui::Text* caption = UiBuilder::CaptionOf(coin))
    UiBuilder::Localize(caption, "continue_for_coins", {std::to_string(DefaultUI::kContinueCoins)});
  coin->onClick.Subscribe([lose] { lose->UseCoin(); });
  engine::ui::Button* replay = Pill(c, "btn_Replay", "button_green", "icon_replay", "replay", {-165, -360}, {310, 140});
  replay->onClick.Subscribe([lose] { lose->ReplayBtn(); });
  engine::ui::Button* home = Pill(c, "btn_lose_home", "button_grey", "icon_home", "home", {165, -360}, {310, 140});
  home->onClick.Subscribe([lose] { lose->Home(); });
  lose->ButtonAds = ads;
  lose->ButtonCoin = coin;
  dim->gameObject()->SetActive(false);
  return dim->gameObject();
}

engine::GameObject* BuildWin(engine::Transform* root, engine::GameObject* pass) {
  engine::ui::Image* dim = Dim(root, "WinUI");
  engine::Transform* t = dim->transform();
  auto* win = dim->gameObject()->AddComponent<WinUI>();
  engine::ui::Image* card = Card(t, {0, -80}, {860, 900}, "complete");
  engine::Transform* c = card->transform();
  for (int i = -1; i <= 1; ++i)
    UiBuilder::Image(c, "star_" + std::to_string(i + 1), "icon_star", {0.5f, 1.0f},
                     {i * 190.0f, i == 0 ? -190.0f : -220.0f}, i == 0 ? Vector2{220, 220} : Vector2{170, 170})
        ->raycastTarget = false;
  UiBuilder::Localize(UiBuilder::Label(c, "line", "", 50, Parts::kInk, {0.5f, 1.0f}, {0, -400}, {760, 120}),
                      "win_line");
  engine::ui::Image* plate = UiBuilder::Image(c, "time_plate", "panel_inner", {0.5f, 1.0f}, {0, -540}, {520, 110});
  plate->raycastTarget = false;
  UiBuilder::Image(plate->transform(), "clock", "icon_clock", {0.0f, 0.5f}, {16, 0}, {84, 84})->raycastTarget = false;
  win->textTimeWin = UiBuilder::Label(plate->transform(), "textTimeWin", "", 52, Parts::kInk, kMiddle, {40, 0},
                                      {400, 96});
  win->textTimeWin->bold = true;
  engine::ui::Button* next = Pill(c, "btn_Next", "button_green", "icon_play", "next", {0, -330}, {520, 160});
  next->onClick.Subscribe([win] { win->NextLevel(); });
  win->buttonNext = next->gameObject();
  win->battlePassPanel = pass;
  dim->gameObject()->SetActive(false);
  return dim->gameObject();
}

engine::GameObject* BuildChest(engine::Transform* root) {
  engine::ui::Image* dim = Dim(root, "RewardUI");
  engine::Transform* t = dim->transform();
  auto* chest = dim->gameObject()->AddComponent<RewardUIInGame>();
  Counter(t, "TicketsMain", ItemName::TICKET_MAGIC, "icon_ticket_magic", kMiddle, {0, 700});
  engine::ui::Image* card = Card(t, {0, -80}, {860, 1000}, "level_chest");
  engine::Transform* c = card->transform();
  chest->skeletonAnimationGift = UiBuilder::Image(c, "chest", "icon_chest", kMiddle, {0, 130}, {380, 380});
  chest->skeletonAnimationGift->raycastTarget = false;

  engine::GameObject* group = engine::ui::RectTransform::Create("PopupReward", c);
  engine::ui::RectTransform::Of(group)->Place(kMiddle, {0, 60}, {760, 520});
  UiBuilder::Image(group->transform(), "chest_small", "icon_chest", kMiddle, {0, 110}, {300, 300})->raycastTarget =
      false;
  UiBuilder::Localize(UiBuilder::Label(group->transform(), "line", "", 46, Parts::kInk, kMiddle, {0, -100},
                                       {740, 100}),
                      "chest_line");
  chest->PopupReward = group;
  chest->imageChestsBorder = UiBuilder::Image(c, "imageChestsBorder", "panel_dark", kMiddle, {0, -250}, {660, 84});
  chest->imageChestsBorder->raycastTarget = false;
  chest->imageChests = UiBuilder::Panel(chest->imageChestsBorder->transform(), "imageChests",
                                        Color::FromRgba8(255, 196, 64, 255), kMiddle, {}, {630, 56});
  chest->imageChests->type = engine::ui::ImageType::Filled;
  chest->imageChests->fillMethod = engine::ui::FillMethod::Horizontal;
  chest->imageChests->raycastTarget = false;
  chest->textPercent = UiBuilder::Label(chest->imageChestsBorder->transform(), "textPercent", "", 46, Color::White(),
                                        kMiddle, {0, 2}, {300, 70});
  chest->textPercent->bold = true;
  chest->textPercent->outlineWidth = 3;
  chest->textPercent->outlineColor = kShadow;

  chest->giftImage = UiBuilder::Image(c, "gift", "icon_ticket_magic", kMiddle, {0, -120}, {160, 160});
  chest->giftImage->raycastTarget = false;
  chest->giftReward = engine::ui::RectTransform::Of(chest->giftImage->gameObject());
  chest->spriteMagicTicket = ArtSprites::Get("icon_ticket_magic");
  engine::ui::Button* next = Pill(c, "btn_chest_continue", "button_green", "icon_play", "continue", {0, -400},
                                  {520, 150});
  next->onClick.Subscribe([chest] { chest->NextLevel(); });
  chest->ContinueButton = next->gameObject();
  dim->gameObject()->SetActive(false);
  return dim->gameObject();
}

engine::GameObject* BuildPass(engine::Transform* root) {
  engine::ui::Image* back = Dim(root, "MassterPass", 0.5f);
  engine::Transform* t = back->transform();
  auto* pack = back->gameObject()->AddComponent<PackController>();
  pack->ImageBackground = back;
  engine::ui::Image* box = UiBuilder::Image(t, "magicPassBox", "panel", kMiddle, {0, 690}, {900, 280});
  pack->magicPassBox = engine::ui::RectTransform::Of(box->gameObject());
  engine::Transform* b = box->transform();
  engine::ui::Text* title = UiBuilder::Label(b, "title", "", 46, Parts::kInk, {0.5f, 1.0f}, {60, -44}, {560, 70});
  title->bold = true;
  UiBuilder::Localize(title, "battle_pass");
  engine::ui::Image* badge = UiBuilder::Image(b, "level_badge", "icon_star", {0.0f, 0.5f}, {30, 0}, {190, 190});
  badge->raycastTarget = false;
  pack->TextLevel = UiBuilder::Label(badge->transform(), "TextLevel", "1", 64, Color::White(), kMiddle, {0, -6},
                                     {140, 100});
  pack->TextLevel->bold = true;
  pack->TextLevel->outlineWidth = 4;
  pack->TextLevel->outlineColor = Color(0.45f, 0.25f, 0.0f, 0.9f);
  engine::ui::Image* frame = UiBuilder::Image(b, "bar_frame", "panel_dark", kMiddle, {70, -20}, {560, 70});
  frame->raycastTarget = false;
  pack->imageToFill = UiBuilder::Panel(frame->transform(), "imageToFill", Color::FromRgba8(120, 210, 90, 255), kMiddle,
                                       {}, {536, 48});
  pack->imageToFill->type = engine::ui::ImageType::Filled;
  pack->imageToFill->fillMethod = engine::ui::FillMethod::Horizontal;
  pack->imageToFill->raycastTarget = false;
  pack->textPercent = UiBuilder::Label(frame->transform(), "textPercent", "", 40, Color::White(), kMiddle, {0, 2},
                                       {400, 60});
  pack->textPercent->bold = true;
  pack->textPercent->outlineWidth = 3;
  pack->textPercent->outlineColor = kShadow;
  pack->TotalWood = UiBuilder::Label(b, "TotalWood", "", 50, Color::FromRgba8(60, 140, 40, 255), {1.0f, 0.5f},
                                     {-24, -20}, {120, 80}, engine::TextAnchor::MiddleRight);
  pack->TotalWood->bold = true;

  // The flight: from the win card up past the middle into the bar.
  auto mark = [t](const std::string& name, Vector2 at) {
    engine::GameObject* g = engine::ui::RectTransform::Create(name, t);
    engine::ui::RectTransform::Of(g)->Place(kMiddle, at, {10, 10});
    return engine::ui::RectTransform::Of(g);
  };
  pack->Source = mark("Source", {0, 0});
  pack->target1 = mark("target1", {-120, 380});
  pack->target2 = mark("target2", {70, 670});
  for (int i = 0; i < 5; ++i) {
    engine::ui::Image* icon = UiBuilder::Image(t, "ticket_" + std::to_string(i), "icon_star", kMiddle, {}, {90, 90});
    icon->raycastTarget = false;
    pack->items.push_back(engine::ui::RectTransform::Of(icon->gameObject()));
  }
  back->gameObject()->SetActive(false);
  return back->gameObject();
}

}  // namespace

void EndScreenLayouts::Build(engine::Transform* root, CanvasManagerGamePlay* registry) {
  engine::GameObject* hooks = engine::GameObject::Create("EndScreens", root);
  hooks->AddComponent<EndScreensLink>();
  hooks->AddComponent<MatchTime>();
  hooks->AddComponent<WinOptioncheckEvent>();
  hooks->AddComponent<RateCheckEvent>();
  registry->DefaultUI = BuildLose(root);
  registry->RewardUI = BuildChest(root);
  // The pass panel comes after the win screen so it is drawn over it.
  engine::GameObject* win = engine::ui::RectTransform::Create("WinHolder", root);
  UiBuilder::Stretch(win);
  engine::GameObject* pass = BuildPass(root);
  registry->WinUI = BuildWin(win->transform(), pass);
  registry->MassterPass = pass;
}

}  // namespace game
