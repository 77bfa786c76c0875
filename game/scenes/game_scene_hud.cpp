#include "game/scenes/game_scene_hud.h"

#include "engine/core/game_object.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/banner_area.h"
#include "game/features/hud/button_audio.h"
#include "game/features/hud/camera_temporary.h"
#include "game/features/hud/canvas_game_in1.h"
#include "game/features/hud/canvas_manager_game_play.h"
#include "game/features/hud/ui_events.h"
#include "engine/ui/ui_input.h"
#include "game/features/hud/help_bar_controller.h"
#include "game/features/hud/notification.h"
#include "game/features/hud/text_level.h"
#include "game/features/timer.h"
#include "game/puzzle/effect_blur.h"
#include "game/puzzle/level_controller.h"
#include "game/seams/game_hud.h"
#include "game/scenes/art_sprites.h"
#include "game/scenes/end_screen_layouts.h"
#include "game/tutorial/hand_turtorial.h"
#include "game/tutorial/tutorial.h"
#include "engine/render/sprite_renderer.h"
#include "game/scenes/booster_screens.h"
#include "game/scenes/ui_builder.h"

namespace game {
namespace {

const engine::Color kShadow{0, 0, 0, 0.35f};

void Clicks(engine::ui::Button* button) { button->gameObject()->AddComponent<ButtonAudio>(); }

// The booster bar: undo, hammer, pull a nail, and replay on the difficult stage.
void BuildBoosterBar(engine::Transform* root, engine::ui::Canvas* canvas) {
  engine::ui::Image* bar = UiBuilder::Image(root, "HelpBar", "panel_dark", {0.5f, 0.0f}, {0, 24},
                                            {HelpBarController::kEasySize.x, HelpBarController::kEasySize.y});
  // The bottom banner's room: the bar stands on it.
  engine::GameObject* room = engine::ui::RectTransform::Create("BannerArea", root);
  engine::ui::RectTransform::Of(room)->Place({0.5f, 0.0f}, {0, 0}, {UiBuilder::kWidth, 0});
  auto* area = room->AddComponent<BannerArea>();
  area->canvasScaler = canvas;
  area->lifted.push_back(engine::ui::RectTransform::Of(bar->gameObject()));
  auto* help = bar->gameObject()->AddComponent<HelpBarController>();
  help->rectTransform = engine::ui::RectTransform::Of(bar->gameObject());
  BoosterScreens::BuildBar(bar, help);
}

// The in-game layer: its settings button opens the settings popup of the level.
void BuildPauseLayer(engine::Transform* root) {
  engine::GameObject::Create("CanvasGameIn1", root)->AddComponent<CanvasGameIn1>();
}

// The first level's tutorial: the instruction under the top bar and the arrow over the board; the data-driven
// hand beside it.
void BuildTutorial(engine::Transform* root) {
  engine::GameObject* tutorial = engine::GameObject::Create("Tutorial");
  engine::GameObject* arrow = engine::GameObject::Create("TutorialArrow", tutorial->transform());
  auto* sprite = arrow->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(ArtSprites::Get("hand"));
  sprite->sortingOrder = 300;
  arrow->transform()->SetLocalScale({0.9f, 0.9f, 1});
  // The picture points up and left; turned so its finger points down at what it shows.
  arrow->transform()->SetLocalEulerAngles({0, 0, 150});
  arrow->SetActive(false);
  // On a dark plate: the line crosses the board's frame, where white text alone would not read.
  engine::ui::Image* plate = UiBuilder::Image(root, "textNotification", "panel_dark", {0.5f, 1.0f}, {0, -262},
                                              {940, 104});
  plate->raycastTarget = false;
  engine::ui::Text* text = UiBuilder::Label(plate->transform(), "tutorialText", "", 44, engine::Color::White(),
                                            {0.5f, 0.5f}, {0, 2}, {890, 90});
  text->outlineWidth = 3;
  text->outlineColor = kShadow;
  text->bold = true;
  text->wrap = false;
  text->bestFit = true;
  text->raycastTarget = false;
  UiBuilder::Localize(text, "tutorial_move");
  plate->gameObject()->SetActive(false);
  auto* t = tutorial->AddComponent<Tutorial>();
  t->Arrow = arrow;
  t->textNotification = plate->gameObject();

  engine::GameObject* handTut = engine::GameObject::Create("HandTurtorial");
  engine::GameObject* hand = engine::GameObject::Create("Hand", handTut->transform());
  auto* handSprite = hand->AddComponent<engine::SpriteRenderer>();
  handSprite->SetSprite(ArtSprites::Get("hand"));
  handSprite->sortingOrder = 300;
  hand->SetActive(false);
  handTut->AddComponent<HandTurtorial>()->hand = hand;
}

}  // namespace

void GameSceneHud::PlaceTimer(engine::Transform* timer) { timer->SetPosition({0, 4.2f, 0}); }

void GameSceneHud::Build() {
  engine::ui::Canvas* canvas = UiBuilder::Canvas("CanvasGamePlay", 10);
  engine::Transform* root = canvas->transform();
  auto* hud = canvas->gameObject()->AddComponent<GameSceneHud>();
  // A toast of an earlier visit to this scene is not news to this one.
  hud->m_noticesSeen = GameHud::Instance().notices;
  auto* registry = canvas->gameObject()->AddComponent<CanvasManagerGamePlay>();
  canvas->gameObject()->AddComponent<UIEvents>();
  canvas->gameObject()->AddComponent<CameraTemporary>();

  // Top bar, kept within the top 230 units so the board area below stays free: settings on the left, the level
  // caption and stage indicator in the middle, the clock on the right.
  engine::ui::Button* settings =
      UiBuilder::Button(root, "btn_setting", "booster_button", {0.0f, 1.0f}, {36, -36}, {130, 130}, "icon_settings");
  Clicks(settings);
  engine::ui::Text* caption =
      UiBuilder::Label(root, "textLevel", "", 74, engine::Color::White(), {0.5f, 1.0f}, {0, -28}, {560, 110});
  caption->wrap = false;
  caption->bestFit = true;
  caption->minFontSize = 30;
  caption->bold = true;
  caption->outlineWidth = 5;
  caption->outlineColor = engine::Color(0.1f, 0.16f, 0.3f, 0.8f);

  engine::GameObject* stage = engine::ui::RectTransform::Create("TextLevel", root);
  engine::ui::RectTransform::Of(stage)->Place({0.5f, 1.0f}, {0, -142}, {260, 76});
  auto* textLevel = stage->AddComponent<TextLevel>();
  textLevel->textLevel = caption;
  textLevel->ImageSub1 = UiBuilder::Panel(stage->transform(), "ImageSub1", engine::Color::FromRgba8(255, 214, 90, 255),
                                          {0.5f, 0.5f}, {}, {110, 14});
  textLevel->ImageCicle1 = UiBuilder::Image(stage->transform(), "ImageCicle1", "icon_star", {0.5f, 0.5f}, {-70, 0},
                                            {76, 76});
  textLevel->ImageCicle2 = UiBuilder::Image(stage->transform(), "ImageCicle2", "icon_star_empty", {0.5f, 0.5f},
                                            {70, 0}, {76, 76});
  textLevel->ImagesCicle = {ArtSprites::Get("icon_star"), ArtSprites::Get("icon_star_empty")};
  // Decorations let taps through to the board; only buttons and panels take them.
  for (engine::ui::Image* i : {textLevel->ImageSub1, textLevel->ImageCicle1, textLevel->ImageCicle2}) i->raycastTarget = false;

  // The clock on a soft plate at the top right.
  engine::ui::Image* plate =
      UiBuilder::Image(root, "clock_plate", "panel_dark", {1.0f, 1.0f}, {-36, -52}, {270, 96});
  plate->raycastTarget = false;
  UiBuilder::Image(plate->transform(), "clock_icon", "icon_clock", {0.0f, 0.5f}, {10, 0}, {72, 72})->raycastTarget =
      false;
  hud->clock = UiBuilder::Label(plate->transform(), "TimeText", "", 58, engine::Color::White(), {1.0f, 0.5f}, {-12, 2},
                                {180, 90});
  hud->clock->bold = true;
  hud->clock->wrap = false;
  hud->clock->bestFit = true;

  BuildBoosterBar(root, canvas);
  BoosterScreens::BuildTicketCounters(root);

  // The toast line over the board.
  engine::GameObject* toastObject = engine::GameObject::Create("Notification", root);
  hud->toast = toastObject->AddComponent<Notification>();
  engine::ui::Text* toastText = UiBuilder::Label(root, "textnotifi", "", 58, engine::Color::White(), {0.5f, 0.5f},
                                                 {0, 520}, {960, 120});
  toastText->outlineWidth = 4;
  toastText->outlineColor = kShadow;
  hud->toast->textnotifiMeshProUGUI = toastText;
  toastText->gameObject()->SetActive(false);

  BuildPauseLayer(root);
  BuildTutorial(root);
  EndScreenLayouts::Build(root, registry);
  settings->onClick.Subscribe([] {
    if (CanvasGameIn1* in1 = CanvasGameIn1::get_Instance()) in1->SettingBtn();
  });

  // The stage blur: a full-screen veil whose opacity follows the transition.
  engine::ui::Canvas* veil = UiBuilder::Canvas("EffectBlur", 500);
  hud->blur = UiBuilder::Panel(veil->transform(), "imageBlur", engine::Color(0.93f, 0.96f, 1.0f, 0), {0.5f, 0.5f}, {},
                               {UiBuilder::kWidth, UiBuilder::kHeight});
  UiBuilder::Stretch(hud->blur->gameObject());
  hud->blur->raycastTarget = false;
  auto* blurEffect = veil->gameObject()->AddComponent<EffectBlur>();

  registry->textLevel = textLevel;
  registry->effectBlur = blurEffect;
  registry->EffectBlurWin = blurEffect;
  if (engine::GameObject* undo = engine::ui::UiInput::FindByName("btn_undo")) registry->buttonFunctionBack = undo;
  BoosterScreens::Build(registry);
}

void GameSceneHud::LateUpdate() {
  if (Timer* timer = Timer::instance(); timer && timer->uiText && clock) {
    engine::TextRenderer* label = timer->uiText;
    label->SetEnabled(false);  // the HUD's clock shows it
    clock->text = label->text;
    clock->color = label->style.color;
    clock->transform()->SetLocalScale(label->transform()->localScale());
  }
  if (blur) {
    float amount = EffectBlur::get_Instance() ? EffectBlur::get_Instance()->amount : 0.0f;
    blur->color.a = amount;
    blur->raycastTarget = amount > 0.01f;  // no taps while the screen is covered
  }
  GameHud& seam = GameHud::Instance();
  if (toast && seam.notices != m_noticesSeen) {
    m_noticesSeen = seam.notices;
    toast->CallNotificaiton(seam.notice, seam.noticeColor);
  }
}

}  // namespace game
