/*
 * Builds the four end-of-level panels as widget trees: losing, winning, the level chest and the
 * pass. Each builder lays a dimmed layer over the screen, puts a controller component on it, fills
 * that controller's fields with the widgets it will drive, and returns the layer switched off.
 * Where a panel has buttons, their clicks call the controller's methods. The build step at the end
 * stores the four layers in the registry and adds an object of hook components. Order matters
 * there: siblings made later draw on top, and the win screen needs the pass panel's pointer.
 */
#include "game/scenes/end_screen_layouts.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/animation_clip.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/art/chest_art.h"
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
using engine::Vector3;
using Parts = PopupLayoutParts;
// Serves as an anchor: fractions of the parent, with 1.0 in y at its top edge. Positions count up
// from the anchor, so parts hung from a top edge have negative y.
constexpr Vector2 kMiddle{0.5f, 0.5f};
const Color kShadow{0, 0, 0, 0.35f};

// A full-screen dimmed layer that takes the taps under it.
engine::ui::Image* Dim(engine::Transform* root, const std::string& name, float alpha = 0.72f) {
  // The design size is just the starting rectangle; the Stretch call below fits the layer to its
  // parent, so the dimming does not depend on the canvas keeping these proportions.
  engine::ui::Image* dim = UiBuilder::Panel(root, name, Color(0.02f, 0.04f, 0.1f, alpha), kMiddle, {},
                                            {UiBuilder::kWidth, UiBuilder::kHeight});
  UiBuilder::Stretch(dim->gameObject());
  return dim;
}

// The cream card with its ribbon title; the title label is returned for screens that change it.
engine::ui::Image* Card(engine::Transform* parent, Vector2 position, Vector2 size, const std::string& titleKey,
                        engine::ui::Text** titleOut = nullptr) {
  engine::ui::Image* card = UiBuilder::Image(parent, "panel", "panel", kMiddle, position, size);
  // Hung from the card's top edge rather than its middle, so the ribbon stays on that edge when
  // the card's height changes, as the lose card's can.
  engine::ui::Image* ribbon =
      UiBuilder::Image(card->transform(), "header", "panel_header", {0.5f, 1.0f}, {0, 70}, {680, 176});
  ribbon->raycastTarget = false;
  // The label starts empty and gets its words from the key through Localize. With wrapping off and
  // bestFit on, a long translation shrinks onto one line instead of spilling out of the ribbon.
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

// A wide button with the click sound already attached. It has no action yet: the caller subscribes
// to onClick on the returned button.
engine::ui::Button* Pill(engine::Transform* parent, const std::string& name, const std::string& art,
                         const std::string& icon, const std::string& key, Vector2 position, Vector2 size) {
  engine::ui::Button* b = Parts::WideButton(parent, name, art, icon, key, kMiddle, position, size);
  b->gameObject()->AddComponent<ButtonAudio>();
  return b;
}

// A wallet counter (icon and value) on a dark plate; reward icons land on it.
engine::GameObject* Counter(engine::Transform* parent, const std::string& name, ItemName item,
                            const std::string& icon, Vector2 anchor, Vector2 position) {
  // The plate, icon and value ignore taps, so a touch on the counter falls through to whatever
  // lies under it.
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
  // ItemUI is told which item it stands for and which icon and label are its own; the "0" above is
  // just the text the label is built with.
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
  // The wallet sits in the gap between the level's header (title, stars, counters) and the card's ribbon.
  lose->CoinsMain = Counter(t, "CoinsMain", ItemName::COIN, "icon_coin", kMiddle, {0, 525});
  // Card writes the title label's pointer into lose->title, because this screen has more than one
  // reason for ending and its heading is not fixed to "time_up".
  engine::ui::Image* card = Card(t, {0, -140}, {880, 1040}, "time_up", &lose->title);
  lose->card = engine::ui::RectTransform::Of(card->gameObject());
  // Moves the pivot to the top edge without moving the card: its centre was at -140 and half its
  // height is 520, so the top is at 380. A change of height then happens at the bottom: at 1040
  // units the bottom is at -660, at 740 it is at -360. If the size or position passed to Card
  // changes, 380 must change with it.
  lose->card->SetPivot({0.5f, 1.0f});
  lose->card->SetAnchoredPosition({0, 380});
  lose->cardSizeWithContinue = {880, 1040};
  lose->cardSizeWithoutContinue = {880, 740};
  engine::Transform* c = card->transform();
  lose->reasonIcon = UiBuilder::Image(c, "icon", "icon_clock", {0.5f, 1.0f}, {0, -150}, {200, 200});
  lose->reasonIcon->raycastTarget = false;
  // The order of this list is shared with DefaultUI, so keep both in step. The first entry matches
  // the clock icon and the "time_up" title the screen is built with.
  lose->reasonSprites = {ArtSprites::Get("icon_clock"), ArtSprites::Get("bomb_move"), ArtSprites::Get("bomb_timer")};
  // The seconds are passed as an argument to the localised line, so the number shown follows
  // kContinueSeconds and is not written into the translations.
  lose->reasonLine = UiBuilder::Localize(
      UiBuilder::Label(c, "line", "", 46, Parts::kInk, {0.5f, 1.0f}, {0, -320}, {800, 130}), "continue_line",
      {std::to_string(DefaultUI::kContinueSeconds)});
  // Both continue buttons and the coin notice hang under this one object, so hiding it removes the
  // whole offer at once. The choices row below is a child of the card instead and is not affected.
  engine::GameObject* offer = engine::ui::RectTransform::Create("continue", c);
  engine::ui::RectTransform::Of(offer)->Place(kMiddle, {}, {760, 500});
  engine::Transform* o = offer->transform();
  engine::ui::Button* ads =
      Pill(o, "btn_continue_ads", "button_blue", "icon_play", "watch_ad", {0, 20}, {640, 150});
  // The handler captures the raw controller pointer. The button is a descendant of the object that
  // carries the controller, so the two belong to the same screen; do not move the button out of
  // that tree.
  ads->onClick.Subscribe([lose] { lose->ViewAds(); });
  engine::ui::Button* coin = Pill(o, "btn_continue_coin", "button_yellow", "icon_coin", "continue_for_coins",
                                  {0, -150}, {640, 150});
  lose->coinNotice = UiBuilder::Label(o, "coinNotice", "", 40, Color::FromRgba8(200, 60, 40, 255), kMiddle,
                                      {0, -255}, {760, 60});
  // Pill takes a key but no arguments, so the caption is localised a second time here with the
  // price from kContinueCoins. A button without a caption is skipped.
  if (engine::ui::Text* caption = UiBuilder::CaptionOf(coin))
    UiBuilder::Localize(caption, "continue_for_coins", {std::to_string(DefaultUI::kContinueCoins)});
  coin->onClick.Subscribe([lose] { lose->UseCoin(); });
  lose->continueGroup = offer;
  // Anchored to the card's bottom edge, 90 units up, so the row travels with that edge. When the
  // card goes from 1040 to 740 units high, the bottom rises by 300 and replay and home rise with
  // it.
  engine::GameObject* row = engine::ui::RectTransform::Create("choices", c);
  engine::ui::RectTransform::Of(row)->Place({0.5f, 0.0f}, {0, 90}, {640, 140});
  engine::ui::Button* replay =
      Pill(row->transform(), "btn_Replay", "button_green", "icon_replay", "replay", {-165, 0}, {310, 140});
  replay->onClick.Subscribe([lose] { lose->ReplayBtn(); });
  engine::ui::Button* home =
      Pill(row->transform(), "btn_lose_home", "button_grey", "icon_home", "home", {165, 0}, {310, 140});
  home->onClick.Subscribe([lose] { lose->Home(); });
  lose->ButtonAds = ads;
  lose->ButtonCoin = coin;
  dim->gameObject()->SetActive(false);
  return dim->gameObject();
}

// Here root is the holder made by Build, not the screen's own root. The pass panel must already
// exist: its pointer is stored for WinUI, but it does not become a child of this screen.
engine::GameObject* BuildWin(engine::Transform* root, engine::GameObject* pass) {
  engine::ui::Image* dim = Dim(root, "WinUI");
  engine::Transform* t = dim->transform();
  auto* win = dim->gameObject()->AddComponent<WinUI>();
  engine::ui::Image* card = Card(t, {0, -80}, {860, 900}, "complete");
  engine::Transform* c = card->transform();
  // The loop runs over -1, 0, 1 so that i * 190 gives x of -190, 0 and 190, while the names count
  // from star_0 to star_2. The middle star is larger and set 30 units higher.
  for (int i = -1; i <= 1; ++i)
    UiBuilder::Image(c, "star_" + std::to_string(i + 1), "icon_star", {0.5f, 1.0f},
                     {i * 190.0f, i == 0 ? -190.0f : -220.0f}, i == 0 ? Vector2{220, 220} : Vector2{170, 170})
        ->raycastTarget = false;
  UiBuilder::Localize(UiBuilder::Label(c, "line", "", 50, Parts::kInk, {0.5f, 1.0f}, {0, -400}, {760, 120}),
                      "win_line");
  engine::ui::Image* plate = UiBuilder::Image(c, "time_plate", "panel_inner", {0.5f, 1.0f}, {0, -540}, {520, 110});
  plate->raycastTarget = false;
  UiBuilder::Image(plate->transform(), "clock", "icon_clock", {0.0f, 0.5f}, {16, 0}, {84, 84})->raycastTarget = false;
  // Shifted 40 units right of the plate's middle to leave room for the clock at its left end.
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

// The big chest in parts (light, rays, sparkles, body, hinged lid) and its clips: "open" shakes it, swings the lid
// up and lets the light out; "idle_2" keeps the open chest bobbing with the rays turning.
engine::ui::Animator* BuildOpeningChest(engine::Transform* parent, Vector2 at) {
  using engine::ui::KeyEase;
  constexpr float kSize = 420;
  engine::GameObject* g = engine::ui::RectTransform::Create("chest", parent);
  engine::ui::RectTransform::Of(g)->Place(kMiddle, at, {kSize, kSize});
  engine::Transform* t = g->transform();
  auto art = [](engine::Transform* p, const std::string& name, const std::string& sprite, Vector2 pos, Vector2 size) {
    engine::ui::Image* i = UiBuilder::Image(p, name, sprite, kMiddle, pos, size);
    i->raycastTarget = false;
    return i;
  };
  // Creation order is drawing order: rays, glow and sparkles come first, so the light appears from
  // behind the body, and the lid made last lies over everything. The clips below find the parts by
  // these names, so rename them in both places.
  art(t, "rays", "rays", {0, 40}, {820, 820});
  art(t, "glow", "chest_glow", {0, 30}, {560, 560});
  constexpr int kSparkles = 8;
  for (int i = 0; i < kSparkles; ++i) art(t, "sparkle_" + std::to_string(i), "particle_sparkle", {0, 40}, {70, 70});
  art(t, "body", "chest_body", {}, {kSize, kSize});
  // The lid turns about its back corner: a pivot object there holds the picture laid back over the body.
  const Vector2 hinge{(ChestArt::kHingeX - 0.5f) * kSize, (ChestArt::kHingeY - 0.5f) * kSize};
  // The hinge is given as a fraction of the picture and turned into an offset from its centre: a
  // fraction of 0.25, for example, would give (0.25 - 0.5) * 420 = -105.
  engine::GameObject* pivot = engine::ui::RectTransform::Create("lid_hinge", t);
  engine::ui::RectTransform::Of(pivot)->Place(kMiddle, hinge, {10, 10});
  // The negative offset cancels the pivot's own: hinge + (-hinge) = 0. With no rotation the lid
  // picture therefore covers exactly the same 420-unit square as the body, and turning the pivot
  // swings it about the corner.
  art(pivot->transform(), "lid", "chest_lid", {-hinge.x, -hinge.y}, {kSize, kSize});

  auto* animator = g->AddComponent<engine::ui::Animator>();
  const Color clear{1, 1, 1, 0}, full = Color::White();
  engine::ui::AnimationClip open;
  open.name = "open";
  open.duration = 1.6f;
  // Track() without a name drives the chest object itself, so everything inside shakes and
  // squashes together. Each track reference here is filled before the next Track call on the same
  // clip; keep that order, so that nothing relies on an older reference after the clip has grown.
  auto& chest = open.Track();
  // Shakes 6 degrees to either side, a swing every 0.08 s, and is level again at 0.4 s, just as
  // the squash below reaches its lowest point. The lid starts to move at 0.45 s, while the chest
  // is springing back up.
  chest.rotation = {{0, 0}, {0.08f, -6}, {0.16f, 6}, {0.24f, -6}, {0.32f, 6}, {0.4f, 0}};
  chest.scale = {{0, {1, 1, 1}},
                 {0.4f, {1.08f, 0.9f, 1}, KeyEase::EaseOut},
                 {0.55f, {0.95f, 1.08f, 1}, KeyEase::EaseOut},
                 {0.8f, {1, 1, 1}, KeyEase::EaseInOut}};
  // Two equal keys hold the lid shut until 0.45 s. It then overshoots to 40 degrees, falls back to
  // 30 and settles at 34. Position keys are offsets from where the part was placed, so {} means on
  // the hinge and {0, 34, 0} means 34 units above it.
  auto& lid = open.Track("lid_hinge");
  lid.rotation = {{0, 0}, {0.45f, 0}, {0.62f, 40, KeyEase::EaseOut}, {0.8f, 30, KeyEase::EaseInOut},
                  {1.0f, 34, KeyEase::EaseInOut}};
  lid.position = {{0, {}}, {0.45f, {}}, {0.62f, {0, 46, 0}, KeyEase::EaseOut}, {1.0f, {0, 34, 0}, KeyEase::EaseInOut}};
  // Rays stay clear and small until 0.5 s, after the lid has begun to rise. Their rotation runs
  // the whole clip and ends at 20 degrees, the angle at which "idle_2" picks it up.
  auto& rays = open.Track("rays");
  rays.color = {{0, clear}, {0.5f, clear}, {0.9f, full, KeyEase::EaseOut}};
  rays.scale = {{0, {0.3f, 0.3f, 1}}, {0.5f, {0.3f, 0.3f, 1}}, {1.0f, {1, 1, 1}, KeyEase::EaseOut}};
  rays.rotation = {{0, 0}, {1.6f, 20}};
  auto& glow = open.Track("glow");
  // Ends at alpha 0.8 and scale 1, the values the glow starts from in "idle_2"; change them in
  // both clips or the light will jump at the handover.
  glow.color = {{0, clear}, {0.45f, clear}, {0.7f, full, KeyEase::EaseOut}, {1.6f, Color(1, 1, 1, 0.8f)}};
  glow.scale = {{0, {0.5f, 0.5f, 1}}, {0.45f, {0.5f, 0.5f, 1}}, {0.8f, {1.2f, 1.2f, 1}, KeyEase::EaseOut},
                {1.6f, {1, 1, 1}, KeyEase::EaseInOut}};
  engine::ui::AnimationClip idle2;
  idle2.name = "idle_2";
  idle2.duration = 2.0f;
  idle2.loop = true;
  // The first and last keys are equal, so the 12-unit bob has no jump where the loop restarts.
  idle2.Track().position = {{0, {}}, {1.0f, {0, 12, 0}, KeyEase::EaseInOut}, {2.0f, {}, KeyEase::EaseInOut}};
  // These flat tracks repeat the pose in which "open" ends, 34 degrees and 34 units up, so the lid
  // stays open throughout the loop. The rays' colour and scale below are held the same way.
  auto& lid2 = idle2.Track("lid_hinge");
  lid2.rotation = {{0, 34}, {2.0f, 34}};
  lid2.position = {{0, {0, 34, 0}}, {2.0f, {0, 34, 0}}};
  auto& rays2 = idle2.Track("rays");
  rays2.color = {{0, full}, {2.0f, full}};
  rays2.scale = {{0, {1, 1, 1}}, {2.0f, {1, 1, 1}}};
  // The rays repeat every 30 degrees, so a turn of 30 per cycle loops without a seam.
  rays2.rotation = {{0, 20}, {2.0f, 50}};
  auto& glow2 = idle2.Track("glow");
  glow2.color = {{0, Color(1, 1, 1, 0.8f)}, {1.0f, full, KeyEase::EaseInOut}, {2.0f, Color(1, 1, 1, 0.8f), KeyEase::EaseInOut}};
  glow2.scale = {{0, {1, 1, 1}}, {1.0f, {1.06f, 1.06f, 1}, KeyEase::EaseInOut}, {2.0f, {1, 1, 1}, KeyEase::EaseInOut}};
  // The sparkles fan out over the upper half: the angle runs from 0.15 to 0.85 of a half turn, 27
  // to 153 degrees, in steps of 18. The step divides by kSparkles - 1, so there must be at least
  // two sparkles.
  for (int i = 0; i < kSparkles; ++i) {
    // A burst out of the opening, then a slow twinkle around the open chest.
    const float a = 3.14159265f * (0.15f + 0.7f * static_cast<float>(i) / (kSparkles - 1));
    // The end of the flight lies on an ellipse, 300 wide and 260 high in radius. Sparkle 0 at 27
    // degrees ends about 267 right and 118 up; sparkle 7 mirrors it on the left.
    const Vector3 out{std::cos(a) * 300, std::sin(a) * 260, 0};
    auto& sp = open.Track("sparkle_" + std::to_string(i));
    // Staggers the burst in three groups, at 0.5, 0.53 and 0.56 s. The last one has faded by 0.56
    // + 0.9 = 1.46 s, inside the 1.6 s clip; a later start or a longer fade has to fit in what
    // remains.
    const float start = 0.5f + 0.03f * static_cast<float>(i % 3);
    sp.position = {{0, {}}, {start, {}}, {start + 0.7f, out, KeyEase::EaseOut}};
    sp.scale = {{0, {0.4f, 0.4f, 1}}, {start, {0.4f, 0.4f, 1}}, {start + 0.25f, {1.3f, 1.3f, 1}}, {start + 0.9f, {0.2f, 0.2f, 1}}};
    sp.color = {{0, clear}, {start, clear}, {start + 0.05f, full}, {start + 0.5f, full}, {start + 0.9f, clear}};
    auto& tw = idle2.Track("sparkle_" + std::to_string(i));
    // The resting place is three quarters of the way out, about 200 right and 89 up for sparkle 0.
    // The burst ends clear and this clip begins clear, so the move inwards from the burst's end
    // point is not seen.
    const Vector3 rest{out.x * 0.75f, out.y * 0.75f, 0};
    const float phase = 0.25f * static_cast<float>(i);
    tw.position = {{0, rest}, {2.0f, rest}};
    tw.color = {{0, clear}, {phase, clear}, {phase + 0.3f, full, KeyEase::EaseInOut}, {phase + 0.6f, clear, KeyEase::EaseInOut},
                {2.0f, clear}};
    tw.scale = {{0, {0.6f, 0.6f, 1}}, {phase + 0.3f, {1, 1, 1}}, {phase + 0.6f, {0.6f, 0.6f, 1}}, {2.0f, {0.6f, 0.6f, 1}}};
  }
  // Added after the loop because the loop is still adding sparkle tracks to both clips.
  animator->AddClip(open);
  animator->AddClip(idle2);
  return animator;
}

// The closed chest over the bar rocks and bobs ("idle") while the wins fill it.
engine::ui::Animator* IdleChest(engine::ui::Image* picture) {
  using engine::ui::KeyEase;
  auto* animator = picture->gameObject()->AddComponent<engine::ui::Animator>();
  engine::ui::AnimationClip idle;
  idle.name = "idle";
  idle.duration = 2.4f;
  idle.loop = true;
  // One rock to each side per 2.4 s cycle, but two bobs: the chest is 10 units up at both
  // extremes, 0.6 and 1.8 s, and down whenever it is level. Both tracks end on their first value,
  // so the loop closes smoothly.
  auto& t = idle.Track();
  t.rotation = {{0, 0}, {0.6f, -4, KeyEase::EaseInOut}, {1.2f, 0, KeyEase::EaseInOut}, {1.8f, 4, KeyEase::EaseInOut},
                {2.4f, 0, KeyEase::EaseInOut}};
  t.position = {{0, {}}, {0.6f, {0, 10, 0}, KeyEase::EaseInOut}, {1.2f, {}, KeyEase::EaseInOut},
                {1.8f, {0, 10, 0}, KeyEase::EaseInOut}, {2.4f, {}, KeyEase::EaseInOut}};
  animator->AddClip(idle);
  return animator;
}

// Holds two chests on one card: the big one that opens, and a small rocking one inside PopupReward
// with the progress line. Nothing here hides either of them, nor the gift; RewardUIInGame receives
// the handles and the layer as a whole is switched off.
engine::GameObject* BuildChest(engine::Transform* root) {
  engine::ui::Image* dim = Dim(root, "RewardUI");
  engine::Transform* t = dim->transform();
  auto* chest = dim->gameObject()->AddComponent<RewardUIInGame>();
  // Below the level's header, above the card's ribbon (the gift's ticket lands on it).
  Counter(t, "TicketsMain", ItemName::TICKET_MAGIC, "icon_ticket_magic", kMiddle, {0, 525});
  engine::ui::Image* card = Card(t, {0, -120}, {860, 1000}, "level_chest");
  engine::Transform* c = card->transform();
  chest->skeletonAnimationGift = BuildOpeningChest(c, {0, -70});

  engine::GameObject* group = engine::ui::RectTransform::Create("PopupReward", c);
  engine::ui::RectTransform::Of(group)->Place(kMiddle, {0, 60}, {760, 520});
  engine::ui::Image* small = UiBuilder::Image(group->transform(), "chest_small", "icon_chest", kMiddle, {0, 110},
                                              {300, 300});
  small->raycastTarget = false;
  chest->chestInBar = IdleChest(small);
  UiBuilder::Localize(UiBuilder::Label(group->transform(), "line", "", 46, Parts::kInk, kMiddle, {0, -100},
                                       {740, 100}),
                      "chest_line");
  chest->PopupReward = group;
  chest->imageChestsBorder = UiBuilder::Image(c, "imageChestsBorder", "panel_dark", kMiddle, {0, -250}, {660, 84});
  chest->imageChestsBorder->raycastTarget = false;
  // The fill is 630 by 56 inside a 660 by 84 frame, which leaves a rim of 15 units at the sides
  // and 14 above and below. As a horizontal Filled image it shows progress by how much is drawn,
  // not by changing its width.
  chest->imageChests = UiBuilder::Panel(chest->imageChestsBorder->transform(), "imageChests",
                                        Color::FromRgba8(255, 196, 64, 255), kMiddle, {}, {630, 56});
  chest->imageChests->type = engine::ui::ImageType::Filled;
  chest->imageChests->fillMethod = engine::ui::FillMethod::Horizontal;
  chest->imageChests->raycastTarget = false;
  // Made after the fill and under the same parent, so the percentage is drawn over the bar.
  chest->textPercent = UiBuilder::Label(chest->imageChestsBorder->transform(), "textPercent", "", 46, Color::White(),
                                        kMiddle, {0, 2}, {300, 70});
  chest->textPercent->bold = true;
  chest->textPercent->outlineWidth = 3;
  chest->textPercent->outlineColor = kShadow;

  chest->giftImage = UiBuilder::Image(c, "gift", "icon_ticket_magic", kMiddle, {0, -60}, {160, 160});
  chest->giftImage->raycastTarget = false;
  // The same object as giftImage, seen as a rectangle: one handle for its picture, one for moving
  // or scaling it.
  chest->giftReward = engine::ui::RectTransform::Of(chest->giftImage->gameObject());
  chest->spriteMagicTicket = ArtSprites::Get("icon_ticket_magic");
  // The caption covers y from -318 to -238 and the progress bar from -292 to -208, so they overlap
  // and cannot both be read at once. Keep this in mind when changing which of them is shown.
  chest->giftCaption = UiBuilder::Label(c, "giftCaption", "", 50, Parts::kInk, kMiddle, {0, -278}, {760, 80});
  chest->giftCaption->bold = true;
  chest->giftCaption->raycastTarget = false;
  engine::ui::Button* next = Pill(c, "btn_chest_continue", "button_green", "icon_play", "continue", {0, -400},
                                  {520, 150});
  next->onClick.Subscribe([chest] { chest->NextLevel(); });
  chest->ContinueButton = next->gameObject();
  dim->gameObject()->SetActive(false);
  return dim->gameObject();
}

engine::GameObject* BuildPass(engine::Transform* root) {
  // Lighter than the default 0.72 because this layer lies over the win screen, which has already
  // dimmed the board.
  engine::ui::Image* back = Dim(root, "MassterPass", 0.5f);
  engine::Transform* t = back->transform();
  auto* pack = back->gameObject()->AddComponent<PackController>();
  pack->ImageBackground = back;
  // Built at its shown position, PackController::kPanelShown; the flight points further down are
  // worked out from the same constant.
  engine::ui::Image* box =
      UiBuilder::Image(t, "magicPassBox", "panel", kMiddle, PackController::kPanelShown, {900, 280});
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
  // The bar ends in a ticket: the flying tickets land on it, clear of the count in the bar's middle.
  constexpr Vector2 kBar{50, -20};
  // The frame, the fill and the end ticket are all derived from this width: the fill is 500 - 24 =
  // 476, 12 units in on each side, and the ticket sits at x = 50 + 250 = 300, on the frame's right
  // end.
  constexpr float kBarWidth = 500;
  engine::ui::Image* frame = UiBuilder::Image(b, "bar_frame", "panel_dark", kMiddle, kBar, {kBarWidth, 70});
  frame->raycastTarget = false;
  pack->imageToFill = UiBuilder::Panel(frame->transform(), "imageToFill", Color::FromRgba8(120, 210, 90, 255), kMiddle,
                                       {}, {kBarWidth - 24, 48});
  pack->imageToFill->type = engine::ui::ImageType::Filled;
  pack->imageToFill->fillMethod = engine::ui::FillMethod::Horizontal;
  pack->imageToFill->raycastTarget = false;
  // Shifted 20 left, the count spans -200 to 160 within the frame. The 96-unit ticket begins at
  // 250 - 48 = 202, so the two do not touch.
  pack->textPercent = UiBuilder::Label(frame->transform(), "textPercent", "", 40, Color::White(), kMiddle, {-20, 2},
                                       {360, 60});
  pack->textPercent->bold = true;
  pack->textPercent->outlineWidth = 3;
  pack->textPercent->outlineColor = kShadow;
  pack->TotalWood = UiBuilder::Label(b, "TotalWood", "", 50, Color::FromRgba8(60, 140, 40, 255), {1.0f, 0.5f},
                                     {-24, -20}, {100, 80}, engine::TextAnchor::MiddleRight);
  pack->TotalWood->bold = true;
  // A child of the panel and not of the frame, so its position is in the same space as Source,
  // target1 and the flying tickets, and these can be compared without conversion.
  engine::ui::Image* cap = UiBuilder::Image(b, "target2", "icon_star", kMiddle, {kBar.x + kBarWidth / 2, kBar.y},
                                            {96, 96});
  cap->raycastTarget = false;
  pack->target2 = engine::ui::RectTransform::Of(cap->gameObject());

  // The flight, in the panel's own space so it ends on the ticket wherever the panel rests: from the win card
  // (the screen's middle) up past the middle into the bar.
  const Vector2 middle{-PackController::kPanelShown.x, -PackController::kPanelShown.y};
  // Makes an empty 10-unit rectangle that draws nothing and merely marks a point of the flight.
  auto mark = [b](const std::string& name, Vector2 at) {
    engine::GameObject* g = engine::ui::RectTransform::Create(name, b);
    engine::ui::RectTransform::Of(g)->Place(kMiddle, at, {10, 10});
    return engine::ui::RectTransform::Of(g);
  };
  // The panel's centre lies kPanelShown away from the screen's middle, so from inside the panel
  // that middle is at minus kPanelShown: a panel 700 units up would see it at y = -700. This holds
  // while the panel is at its shown position.
  pack->Source = mark("Source", middle);
  // The waypoint, 120 left and 380 above the screen's middle, bends the flight instead of sending
  // the tickets straight to the bar.
  pack->target1 = mark("target1", {middle.x - 120, middle.y + 380});
  // The flying tickets are made last, so they pass over the bar and its end ticket. They begin at
  // the panel's centre, and PackController moves them through the items list.
  for (int i = 0; i < 5; ++i) {
    engine::ui::Image* icon = UiBuilder::Image(b, "ticket_" + std::to_string(i), "icon_star", kMiddle, {}, {90, 90});
    icon->raycastTarget = false;
    pack->items.push_back(engine::ui::RectTransform::Of(icon->gameObject()));
  }
  back->gameObject()->SetActive(false);
  return back->gameObject();
}

}  // namespace

// The registry is written to without a check, so it must not be null. Call this once per screen
// root, as each call creates a complete new set of panels.
void EndScreenLayouts::Build(engine::Transform* root, CanvasManagerGamePlay* registry) {
  // This object is left active, unlike the four screens, so its components are not switched off
  // with them.
  engine::GameObject* hooks = engine::GameObject::Create("EndScreens", root);
  hooks->AddComponent<EndScreensLink>();
  hooks->AddComponent<MatchTime>();
  hooks->AddComponent<WinOptioncheckEvent>();
  hooks->AddComponent<RateCheckEvent>();
  registry->DefaultUI = BuildLose(root);
  registry->RewardUI = BuildChest(root);
  // The pass panel comes after the win screen so it is drawn over it.
  engine::GameObject* win = engine::ui::RectTransform::Create("WinHolder", root);
  // The holder fills the root so that the win layer, which stretches to its parent, still covers
  // the whole screen.
  UiBuilder::Stretch(win);
  // The holder has already taken the earlier place among the siblings, so the pass can be built
  // before the win screen, which needs its pointer, and still be drawn over it.
  engine::GameObject* pass = BuildPass(root);
  // The registry gets the win layer itself, not the holder. The holder stays active and draws
  // nothing of its own.
  registry->WinUI = BuildWin(win->transform(), pass);
  registry->MassterPass = pass;
}

}  // namespace game
