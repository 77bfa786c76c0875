// The daily challenge scene: the colour sort of the day chosen in the calendar — camera and backdrop, the holes'
// holder, the controller, the clock and the top bar, the tutorial, the win and the time-out screens; and the
// templates of a challenge hole and screw.

#include <algorithm>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/challenge/challenge_hole.h"
#include "game/challenge/controller_play_game_challenge.h"
#include "game/challenge/default_challenge_ui.h"
#include "game/challenge/game_play_challenge.h"
#include "game/challenge/level_holder_challenge.h"
#include "game/challenge/nail_challenge.h"
#include "game/challenge/tutorial_challenge.h"
#include "game/challenge/win_ui_challenge.h"
#include "game/features/hud/button_audio.h"
#include "game/features/timer.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_ui.h"
#include "game/scenes/art_sprites.h"
#include "game/scenes/game_audio.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/scenes/ui_builder.h"

namespace game {
namespace {

using engine::Color;
using Parts = PopupLayoutParts;

/// Hole picture diameter and tap radius, world units (the day files keep centres 1.25 apart).
constexpr float kHoleWidth = 1.2f;
// A radius of 0.55 makes a tap circle 1.1 across; with centres 1.25 apart, neighbouring circles
// keep a gap of 0.15, so one tap point cannot fall in two holes.
constexpr float kHoleRadius = 0.55f;
/// The screw picture is drawn this wide at scale 1; it rests at kNailScale.
constexpr float kNailWidth = 1.55f;
// At rest the picture is 1.55 × 0.45 ≈ 0.7 units wide, so a screw leaves the rim of its 1.2 wide
// hole visible.
constexpr float kNailScale = 0.45f;

// Sets the width through pixels per unit and leaves the transform's scale alone: a picture 240
// pixels wide asked for at 1.2 units gets 200 pixels per unit, and 240 / 200 = 1.2. Height follows
// in proportion. An invalid sprite comes back unchanged, which also avoids computing from an empty
// rectangle.
engine::Sprite Sized(const std::string& art, float width) {
  engine::Sprite s = ArtSprites::Get(art);
  if (s.valid() && width > 0) s.pixelsPerUnit = static_cast<float>(s.rect.width) / width;
  return s;
}

// Fills an empty object as a challenge hole. The tag, collider and ChallengeHole sit on the object
// itself and the picture on a child, so the size of the picture does not affect the tap radius.
void BuildHole(engine::GameObject& g) {
  g.SetTag("Slot");
  auto* collider = g.AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(kHoleRadius);
  engine::GameObject* picture = engine::GameObject::Create("hole", g.transform());
  auto* sr = picture->AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(Sized("challenge_hole", kHoleWidth));
  sr->sortingOrder = 1000;
  g.AddComponent<ChallengeHole>()->holeSpr = sr;
}

// Fills an empty object as a challenge screw. The rest scale is put on the child picture, so the
// root object stays at its own scale when a screw is placed.
void BuildNail(engine::GameObject& g) {
  g.SetTag("Nail");
  engine::GameObject* picture = engine::GameObject::Create("screw", g.transform());
  picture->transform()->SetLocalScale({kNailScale, kNailScale, 1});
  auto* sr = picture->AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(Sized("screw_head_white", kNailWidth));
  sr->sortingOrder = NailChallenge::kRestOrder;
  auto* nail = g.AddComponent<NailChallenge>();
  nail->spriteRenderer = sr;
  // Must equal the local scale given to the picture above, since it tells NailChallenge the size
  // the screw starts from.
  nail->startScale = {kNailScale, kNailScale, 1};
}

// These file-level objects bind the template names to their build functions when they are
// constructed, so no function here has to register them. The names come from GamePlayChallenge,
// which keeps both sides on the same constants.
const engine::PrefabRegistrar kHoleTemplate(GamePlayChallenge::kHoleTemplate, &BuildHole);
const engine::PrefabRegistrar kNailTemplate(GamePlayChallenge::kNailTemplate, &BuildNail);

// Shows the level timer's mm:ss in the top bar's label.
class ChallengeClock : public engine::Component {
 public:
  engine::ui::Text* label = nullptr;
  // The Timer writes to a world-space text, while the top bar needs a canvas label. This switches
  // the world text's drawing off and copies its string and colour across. Running in LateUpdate
  // lets the copy follow the frame's ordinary updates.
  void LateUpdate() override {
    Timer* timer = Timer::instance();
    // The timer, its text or the label may be absent; the label then simply keeps what it last
    // showed.
    if (!timer || !timer->uiText || !label) return;
    timer->uiText->SetEnabled(false);
    label->text = timer->uiText->text;
    label->color = timer->uiText->style.color;
  }
  std::string TypeName() const override { return "ChallengeClock"; }
};

// Styles the label in place and returns the same pointer, so a call can wrap the creation of a
// label.
engine::ui::Text* Outlined(engine::ui::Text* t, float width = 4) {
  t->bold = true;
  t->outlineWidth = width;
  t->outlineColor = Color(0, 0, 0, 0.4f);
  return t;
}

// Fixes the anchor at the parent's centre, so `at` is an offset from the middle: {-200, -40} lies
// left of it and slightly below.
engine::ui::Button* Wide(engine::Transform* parent, const std::string& name, const std::string& art,
                         const std::string& icon, const std::string& key, engine::Vector2 at, engine::Vector2 size) {
  engine::ui::Button* b = Parts::WideButton(parent, name, art, icon, key, {0.5f, 0.5f}, at, size);
  return b;
}

// A dimmed full-screen layer with the cream panel and its ribbon; inactive until shown.
engine::GameObject* Screen(engine::Transform* root, const std::string& name, const std::string& titleKey,
                           engine::Vector2 size, engine::Transform** panelOut, float dim = 0.72f) {
  engine::GameObject* layer = engine::ui::RectTransform::Create(name, root);
  engine::ui::RectTransform::Of(layer)->StretchToParent();
  // The dim factor is the alpha of a nearly black layer: 0.72 hides much of the board, while the
  // win screen passes 0.2 to keep the sorted board visible.
  layer->AddComponent<engine::ui::Image>()->color = Color(0.02f, 0.04f, 0.1f, dim);
  *panelOut = Parts::Panel(*layer, titleKey, size)->transform();
  // Built switched off, so its behaviour first wakes when the screen is shown.
  layer->SetActive(false);
  return layer;
}

// Builds the controls along the top edge. The button handlers keep the raw `play` pointer, so the
// controller must exist before this call and must outlive the buttons.
void BuildTopBar(engine::Transform* root, GamePlayChallenge* play) {
  engine::ui::Button* settings =
      UiBuilder::Button(root, "btn_setting", "booster_button", {0.0f, 1.0f}, {36, -36}, {130, 130}, "icon_settings");
  settings->gameObject()->AddComponent<ButtonAudio>();
  settings->onClick.Subscribe([play] { play->ShowPopUpSetting(); });
  engine::ui::Button* home = UiBuilder::Button(root, "btn_challenge_home", "booster_button", {0.0f, 1.0f}, {186, -36},
                                               {130, 130}, "icon_home");
  home->gameObject()->AddComponent<ButtonAudio>();
  home->onClick.Subscribe([play] { play->Home(); });

  engine::ui::Text* title = Outlined(
      UiBuilder::Label(root, "challenge_title", "", 64, Color::White(), {0.5f, 1.0f}, {0, -40}, {430, 100}), 5);
  title->wrap = false;
  title->bestFit = true;
  UiBuilder::Localize(title, "daily_challenge");
  engine::ui::Text* dayLine = Outlined(
      UiBuilder::Label(root, "challenge_day", "", 46, Color(1, 0.93f, 0.6f, 1), {0.5f, 1.0f}, {0, -130}, {420, 70}), 3);
  dayLine->wrap = false;
  // The day number is read from the save record and turned into text here, once, so the record
  // must hold the chosen day before the scene is built.
  UiBuilder::Localize(dayLine, "day_x", {std::to_string(GameManager::dataSave().currentDailyChallengeDay)});

  engine::ui::Image* plate = UiBuilder::Image(root, "clock_plate", "panel_dark", {1.0f, 1.0f}, {-36, -52}, {270, 96});
  plate->raycastTarget = false;
  UiBuilder::Image(plate->transform(), "clock_icon", "icon_clock", {0.0f, 0.5f}, {10, 0}, {72, 72})->raycastTarget =
      false;
  // "05:00" is a placeholder; ChallengeClock replaces it with the timer's text as soon as it finds
  // a timer that has one.
  engine::ui::Text* clock =
      UiBuilder::Label(plate->transform(), "TimeText", "05:00", 58, Color::White(), {1.0f, 0.5f}, {-12, 2}, {180, 90});
  clock->bold = true;
  clock->wrap = false;
  clock->bestFit = true;
  // The clock component goes on the canvas object, and the label is handed over after
  // AddComponent; until then its null check keeps it idle.
  root->gameObject()->AddComponent<ChallengeClock>()->label = clock;
}

// Builds the how-to-play screen: a screw, an arrow and a hole in a row over a line of text. It
// also gives `play` the TutorialChallenge component, which the OK button closes.
engine::GameObject* BuildTutorial(engine::Transform* root, GamePlayChallenge* play) {
  engine::Transform* p = nullptr;
  // Screen returns the full-screen layer and writes the inner panel to `p`. Behaviours go on the
  // layer, visible content on the panel.
  engine::GameObject* layer = Screen(root, "TutorialChallenge", "daily_challenge", {880, 980}, &p);
  UiBuilder::Image(p, "screw", "screw_head_0", {0.5f, 1.0f}, {-120, -230}, {150, 150})->raycastTarget = false;
  UiBuilder::Image(p, "arrow", "icon_play", {0.5f, 1.0f}, {0, -230}, {80, 80})->raycastTarget = false;
  UiBuilder::Image(p, "hole", "challenge_hole", {0.5f, 1.0f}, {120, -230}, {150, 150})->raycastTarget = false;
  UiBuilder::Localize(UiBuilder::Label(p, "line", "", 46, Parts::kInk, {0.5f, 1.0f}, {0, -470}, {780, 250}),
                      "challenge_tutorial");
  auto* tutorial = layer->AddComponent<TutorialChallenge>();
  Wide(p, "btn_tutorial_ok", "button_green", {}, "ok", {0, -370}, {420, 140})->onClick.Subscribe([tutorial] {
    tutorial->Close();
  });
  play->tutorialChallenge = tutorial;
  return layer;
}

// Builds the win screen and its confetti. The layer is returned for the caller to store, while the
// particle system is reachable through the WinUiChallenge component.
engine::GameObject* BuildWin(engine::Transform* root) {
  engine::Transform* p = nullptr;
  engine::GameObject* layer = Screen(root, "WinUiChallenge", "completed", {860, 820}, &p, 0.2f);
  UiBuilder::Image(p, "icon", "icon_star", {0.5f, 0.5f}, {0, 150}, {230, 230})->raycastTarget = false;
  UiBuilder::Localize(UiBuilder::Label(p, "line", "", 54, Parts::kInk, {0.5f, 0.5f}, {0, -40}, {760, 140}),
                      "challenge_won");
  auto* win = layer->AddComponent<WinUiChallenge>();
  Wide(p, "btn_challenge_win_home", "button_green", "icon_home", "home", {0, -250}, {480, 160})
      ->onClick.Subscribe([win] { win->Home(); });
  // Confetti over the sorted board (the screen barely dims it, so it shows around the panel).
  // A world object: the canvas draws only its own UI, so the burst lives outside it, under the light dim.
  engine::GameObject* burst = engine::GameObject::Create("confetti");
  // The camera shows y from -15 to 15, so a burst at 9 starts six units below the top edge and has
  // room to fall across the board.
  burst->transform()->SetPosition({0, 9, 0});
  auto* particles = burst->AddComponent<engine::ParticleSystem>();
  // Without this the burst could go off while the scene loads; it waits for a start through the
  // pointer stored in `win->particles`.
  particles->playOnAwake = false;
  particles->burstCount = 120;
  particles->speedMin = 6;
  particles->speedMax = 12;
  particles->lifetimeMin = 1.2f;
  particles->lifetimeMax = 2.2f;
  particles->sizeMin = 0.25f;
  particles->sizeMax = 0.45f;
  particles->spinMin = -360;
  particles->spinMax = 360;
  // Gravity bends the burst into a fall. A piece thrown straight up at 12 against a pull of 9
  // would turn after 12 / 9 ≈ 1.3 seconds, within the longest lifetime of 2.2.
  particles->gravity = {0, -9};
  particles->sprite = ArtSprites::Get("particle_confetti");
  particles->startColors = {Color::FromRgba8(255, 92, 92, 255), Color::FromRgba8(255, 214, 64, 255),
                            Color::FromRgba8(84, 200, 255, 255), Color::FromRgba8(120, 230, 120, 255),
                            Color::FromRgba8(230, 120, 255, 255)};
  // Above the hole pictures, which are drawn at 1000.
  particles->sortingOrder = 2000;
  win->particles = particles;
  return layer;
}

// Builds the screen for an expired clock: two ways to go on (a video or coins), then retry and
// home. The buttons all call DefaultChallengeUI, which receives here the pointers it works with:
// the controller, the main canvas, the shortfall line and the wallet.
engine::GameObject* BuildTimeOut(engine::Transform* root, GamePlayChallenge* play) {
  engine::Transform* p = nullptr;
  engine::GameObject* layer = Screen(root, "DefaultChallengeUI", "time_up", {900, 1080}, &p);
  UiBuilder::Image(p, "icon", "icon_clock", {0.5f, 1.0f}, {0, -220}, {200, 200})->raycastTarget = false;
  // The seconds in the text come from the constant in DefaultChallengeUI, so changing that
  // constant changes the wording too.
  UiBuilder::Localize(UiBuilder::Label(p, "line", "", 50, Parts::kInk, {0.5f, 1.0f}, {0, -390}, {780, 110}),
                      "extra_time", {std::to_string(DefaultChallengeUI::kExtraSeconds)});
  auto* ui = layer->AddComponent<DefaultChallengeUI>();
  ui->gamePlayChallenge = play;
  ui->canvasMain = root->gameObject();
  Wide(p, "btn_challenge_video", "button_green", "icon_play", "watch_ad", {-200, -40}, {380, 150})
      ->onClick.Subscribe([ui] { ui->ViewAds(); });
  engine::ui::Button* coins = UiBuilder::Button(p, "btn_challenge_coin", "button_yellow", {0.5f, 0.5f}, {200, -40},
                                                {380, 150}, "icon_coin", " ");
  // The button is made with a blank caption, and the price is written over it. CaptionOf may give
  // null, so the styling is skipped if there is no caption.
  if (engine::ui::Text* c = UiBuilder::CaptionOf(coins)) {
    c->text = std::to_string(DefaultChallengeUI::kCoinPrice);
    c->fontSize = 64;
    c->bold = true;
  }
  coins->gameObject()->AddComponent<ButtonAudio>();
  coins->onClick.Subscribe([ui] { ui->UseCoin(); });
  Wide(p, "btn_challenge_replay", "button_blue", "icon_replay", "retry", {-200, -230}, {380, 150})
      ->onClick.Subscribe([ui] { ui->Replay(); });
  Wide(p, "btn_challenge_lose_home", "button_grey", "icon_home", "home", {200, -230}, {380, 150})
      ->onClick.Subscribe([ui] { ui->Home(); });
  engine::ui::Text* shortfall =
      UiBuilder::Label(p, "shortfall", "", 44, Color::FromRgba8(200, 40, 40, 255), {0.5f, 0.0f}, {0, 70}, {780, 80});
  shortfall->bold = true;
  UiBuilder::Localize(shortfall, "not_enough_coins");
  // The warning is built hidden and handed to the component, which can show it when the coins do
  // not suffice.
  shortfall->gameObject()->SetActive(false);
  ui->shortfallText = shortfall;
  // The wallet over the panel.
  engine::ui::Image* wallet =
      UiBuilder::Image(layer->transform(), "coin_counter", "panel_dark", {0.5f, 0.5f}, {0, -660}, {330, 96});
  wallet->raycastTarget = false;
  UiBuilder::Image(wallet->transform(), "icon", "icon_coin", {0.0f, 0.5f}, {-14, 0}, {110, 110})->raycastTarget = false;
  engine::ui::Text* value = Outlined(
      UiBuilder::Label(wallet->transform(), "value", "0", 54, Color::White(), {0.0f, 0.5f}, {104, 2}, {210, 86}), 3);
  // ItemUI ties the plate to the coin item and writes into `value`. The plate is a child of the
  // layer, not of the panel, so it still appears and disappears with the whole screen.
  auto* counter = wallet->gameObject()->AddComponent<ItemUI>();
  counter->itemName = ItemName::COIN;
  counter->text = value;
  ui->coinMain = wallet->gameObject();
  return layer;
}

// Assembles the scene in dependency order: save data first, then camera and backdrop, the timer,
// the controller, and last the canvas, whose buttons and screens need the controller's pointer.
void BuildDailyChallenge() {
  GameAudio::Install();
  // A manager left from an earlier scene is reused. One has to be there before BuildTopBar, which
  // reads the chosen day from the save record.
  if (!GameManager::IsLoaded()) engine::GameObject::Create("GameManager")->AddComponent<GameManager>();

  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  // Orthographic size is half the height, so the view is 30 units high and, on a 9:16 screen,
  // about 16.9 wide.
  camera->orthographicSize = 15;
  camera->backgroundColor = Color::FromRgba8(40, 92, 150, 255);
  engine::GameObject* back = engine::GameObject::Create("Backdrop");
  auto* backdrop = back->AddComponent<engine::SpriteRenderer>();
  backdrop->SetSprite(ArtSprites::Get("background_1"));
  backdrop->sortingOrder = -100;
  // The backdrop covers the whole view (about 17 × 30 units) on any portrait shape.
  if (backdrop->hasSprite()) {
    const engine::Vector2 size = backdrop->drawSize();
    // Taking the larger ratio covers both directions without distortion. A 10 × 20 picture gives
    // max(1.9, 1.7) = 1.9 and is drawn 19 × 38. The 0.01 floor prevents a division by zero for an
    // empty size.
    const float k = std::max(19.0f / std::max(size.x, 0.01f), 34.0f / std::max(size.y, 0.01f));
    back->transform()->SetLocalScale({k, k, 1});
  }

  engine::GameObject* t = engine::GameObject::Create("Timer");
  auto* timer = t->AddComponent<Timer>();
  engine::GameObject* label = engine::GameObject::Create("TimeText", t->transform());
  // The timer needs a text to write to; ChallengeClock later hides this one and mirrors it in the
  // top bar.
  timer->uiText = label->AddComponent<engine::TextRenderer>();

  engine::GameObject* holder = engine::GameObject::Create("LevelHolderChallenge");
  engine::GameObject* controller = engine::GameObject::Create("GamePlayChallenge");
  auto* play = controller->AddComponent<GamePlayChallenge>();
  // The holder is a separate object, so the holes and screws of a day can be kept apart from the
  // controller that runs them.
  play->GamePlayMain = holder->AddComponent<LevelHolderChallenge>();
  play->mainCamera = camera;
  controller->AddComponent<ControllerPlayGameChallenge>();

  engine::ui::Canvas* canvas = UiBuilder::Canvas("CanvasChallenge", 10);
  engine::Transform* root = canvas->transform();
  BuildTopBar(root, play);
  engine::GameObject* tutorial = BuildTutorial(root, play);
  play->WinUI = BuildWin(root);
  play->DefaultGameObject = BuildTimeOut(root, play);
  // All three screens leave the build hidden; the controller holds a pointer to each and can bring
  // it up when needed.
  tutorial->SetActive(false);
  play->WinUI->SetActive(false);
  play->DefaultGameObject->SetActive(false);
}

// Binds the scene name to its build function, so loading the scene by that name runs
// BuildDailyChallenge.
const engine::SceneRegistrar kDailyChallenge("scn_daily_challenge", &BuildDailyChallenge);

}  // namespace
}  // namespace game
