// The loading scene: the long-lived managers are made here, then the loading screen runs and opens play.

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/loading_control.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/update_manager.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/item_manager.h"
#include "game/profile/time_count_manager.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/scenes/popup_layout_parts.h"
#include "game/services/font_manager.h"
#include "engine/ui/button.h"
#include "game/profile/game_manager.h"
#include "game/ads/lum_ads.h"
#include "game/scenes/ad_screens.h"
#include "game/scenes/purchase_sheet.h"
#include "game/purchases/lum_in_app_purchase.h"
#include "game/scenes/game_audio.h"
#include "game/scenes/service_screens.h"
#include "game/scenes/skins_page.h"
#include "game/scenes/ui_builder.h"
#include "game/services/lum_game.h"
#include "game/services/lum_services.h"
#include "game/services/lum_remote_config.h"
#include "game/frontend/frontend_settings.h"

namespace game {
namespace {

// The update prompt, hidden until the configuration asks for it.
void BuildUpdatePrompt(engine::Transform* root) {
  engine::ui::Image* dim = UiBuilder::Panel(root, "groupUpdateUI", engine::Color(0.02f, 0.03f, 0.08f, 0.8f),
                                            {0.5f, 0.5f}, {}, {UiBuilder::kWidth, UiBuilder::kHeight});
  UiBuilder::Stretch(dim->gameObject());
  engine::Transform* t = dim->transform();
  UiBuilder::Image(t, "panel", "panel", {0.5f, 0.5f}, {0, 0}, {860, 700});
  engine::ui::Image* ribbon = UiBuilder::Image(t, "header", "panel_header", {0.5f, 0.5f}, {0, 350}, {640, 170});
  // The label is created empty and Localize gives it its words through the key, as the message
  // below does.
  engine::ui::Text* title = UiBuilder::Label(ribbon->transform(), "title", "", 76, engine::Color::White(),
                                             {0.5f, 0.5f}, {0, 6}, {580, 130});
  title->bold = true;
  UiBuilder::Localize(title, "update_title");
  UiBuilder::Localize(UiBuilder::Label(t, "text", "", 54, PopupLayoutParts::kInk, {0.5f, 0.5f}, {0, 120}, {740, 200}),
                      "update_text");
  // The manager sits on the same object it gets below as groupUpdateUI, so switching the group off
  // also switches off the object that carries the manager.
  auto* update = dim->gameObject()->AddComponent<UpdateManager>();
  engine::ui::Button* now = PopupLayoutParts::WideButton(t, "btn_update", "button_green", {}, "update_now",
                                                         {0.5f, 0.5f}, {0, -90}, {520, 150});
  now->onClick.Subscribe([update] { update->OnClickUpdate(); });
  engine::ui::Button* later = PopupLayoutParts::WideButton(t, "btLater", "button_grey", {}, "later", {0.5f, 0.5f},
                                                           {0, -260}, {520, 130});
  later->onClick.Subscribe([update] { update->HidePopupUpdate(); });
  update->groupUpdateUI = dim->gameObject();
  // The later button is handed over apart from the group, so it can be reached without touching
  // the rest of the prompt.
  update->btLater = later->gameObject();
}

// The scene registrar calls this for each build of the scene. The first half sets up objects that
// outlast the scene, behind checks that let a repeated build reuse them; the second half makes the
// screen itself afresh.
void BuildLoading() {
  GameAudio::Install();
  // Survivors first. The sound manager hears of the save record only when it loads, so it comes before it; the
  // wallet, the timed counters and the font check live beside the record for the whole run.
  SoundManager::Instance();
  // One test covers six components: they share an object, so a loaded GameManager stands for the
  // other five as well. A component added here is therefore made once, together with the record.
  if (!GameManager::IsLoaded()) {
    engine::GameObject* gm = engine::GameObject::Create("GameManager");
    gm->AddComponent<GameManager>();
    gm->AddComponent<ItemManager>();
    gm->AddComponent<TimeCountManager>();
    gm->AddComponent<BattlePassManager>();
    gm->AddComponent<DailyQuestManager>();
    gm->AddComponent<FontManager>();
  }
  SkinsPage::StartSkins();
  LumSceneManager::Create();
  engine::GameObject* services = LumServices::Create();
  // An ads unit whose groupLoading is already set keeps the screens it has. The null test on ads
  // comes first because the unit may be absent.
  if (LumAds* ads = services->GetComponentInChildren<LumAds>(true); ads && !ads->groupLoading) AdScreens::Build(ads);
  // No guard is needed here: Build copes with a null object and returns the existing screens when
  // there are some.
  ServiceScreens::Build(services);
  if (auto* shop = services->GetComponent<LumInAppPurchase>(); shop && !shop->gameObject()->GetComponentInChildren<PurchaseSheet>(true))
    PurchaseSheet::Build(shop);
  // The front end reads its tuning (loading time, volumes, update prompt) from the remote configuration's
  // general_config, and hears of every fetch that completes.
  static bool frontendBound = false;
  // The flag is never reset, so the binding is made once per process. Without it a second build of
  // this scene would add another subscriber, and one completed fetch would be passed on twice.
  if (!frontendBound) {
    frontendBound = true;
    // The source looks up the current configuration on each call instead of capturing a pointer,
    // so it can be asked before the services exist and answers from the real values later.
    FrontendSettings::SetSource([] {
      LumRemoteConfig* remote = LumRemoteConfig::Current();
      if (!remote) return FrontendSettings::Shipped();  // the sound starts before the services exist
      return FrontendSettings::Parse(remote->GetStringValue(RemoteConfigName::general_config));
    });
    LumRemoteConfig::OnFetchComplete().Subscribe([](bool changed) { FrontendSettings::OnFetchComplete().Raise(changed); });
  }
  PopupManager::Instance();

  engine::ui::Canvas* canvas = UiBuilder::Canvas("CanvasLoading", 0);
  engine::Transform* root = canvas->transform();
  engine::ui::Image* back = UiBuilder::Image(root, "background", "background", {0.5f, 0.5f}, {}, {1080, 1920});
  UiBuilder::Stretch(back->gameObject());

  engine::ui::Text* title = UiBuilder::Label(root, "title", "Screwfall", 150, engine::Color::White(), {0.5f, 0.62f},
                                             {}, {1000, 260});
  title->bold = true;
  title->outlineWidth = 8;
  title->outlineColor = engine::Color(0.32f, 0.18f, 0.08f, 1);
  UiBuilder::Image(root, "screw", "screw_head_0", {0.5f, 0.47f}, {}, {200, 200})->raycastTarget = false;

  UiBuilder::Image(root, "bar_back", "panel_dark", {0.5f, 0.22f}, {}, {760, 64});
  // The fill lies centred on its backing: 760 against 728 leaves a rim of 16 at each end, and 64
  // against 36 leaves 14 above and below.
  engine::ui::Image* fill =
      UiBuilder::Panel(root, "bar_fill", engine::Color(0.99f, 0.78f, 0.22f, 1), {0.5f, 0.22f}, {}, {728, 36});
  fill->type = engine::ui::ImageType::Filled;
  fill->fillMethod = engine::ui::FillMethod::Horizontal;
  // The bar starts empty. Its rectangle stays 728 wide and fillAmount sets the visible share, so
  // 0.5 would show 364 of it.
  fill->fillAmount = 0;
  engine::ui::Text* text = UiBuilder::Label(root, "loading_text", "", 52, engine::Color::White(), {0.5f, 0.22f},
                                            {0, -90}, {700, 80});
  text->outlineWidth = 3;
  text->outlineColor = engine::Color(0, 0, 0, 0.4f);

  // Added after the background, title and bar, so the prompt comes later among the root's children
  // than the things it has to cover.
  BuildUpdatePrompt(root);

  engine::GameObject* control = engine::GameObject::Create("LoadingControl");
  auto* loading = control->AddComponent<LoadingControl>();
  // These references are set after AddComponent returns, so code that runs while the component is
  // being added cannot use them yet.
  loading->iLoadingProgress = fill;
  loading->tLoading = text;
}

// Constructing this object at start-up ties the scene name to its builder; the builder itself runs
// when the scene is opened.
const engine::SceneRegistrar kLoading("scn_loading", &BuildLoading);

}  // namespace
}  // namespace game
