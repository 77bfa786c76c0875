// The loading scene: the long-lived managers are made here, then the loading screen runs and opens play.

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/loading_control.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/profile/game_manager.h"
#include "game/ads/lum_ads.h"
#include "game/scenes/ad_screens.h"
#include "game/scenes/game_audio.h"
#include "game/scenes/ui_builder.h"
#include "game/services/lum_game.h"
#include "game/services/lum_services.h"

namespace game {
namespace {

void BuildLoading() {
  GameAudio::Install();
  // Survivors first: the save record and the scene manager outlive this scene.
  if (!GameManager::IsLoaded()) {
    engine::GameObject* gm = engine::GameObject::Create("GameManager");
    gm->AddComponent<GameManager>();
  }
  LumSceneManager::Create();
  engine::GameObject* services = LumServices::Create();
  if (LumAds* ads = services->GetComponentInChildren<LumAds>(true); ads && !ads->groupLoading) AdScreens::Build(ads);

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
  engine::ui::Image* fill =
      UiBuilder::Panel(root, "bar_fill", engine::Color(0.99f, 0.78f, 0.22f, 1), {0.5f, 0.22f}, {}, {728, 36});
  fill->type = engine::ui::ImageType::Filled;
  fill->fillMethod = engine::ui::FillMethod::Horizontal;
  fill->fillAmount = 0;
  engine::ui::Text* text = UiBuilder::Label(root, "loading_text", "", 52, engine::Color::White(), {0.5f, 0.22f},
                                            {0, -90}, {700, 80});
  text->outlineWidth = 3;
  text->outlineColor = engine::Color(0, 0, 0, 0.4f);

  engine::GameObject* control = engine::GameObject::Create("LoadingControl");
  auto* loading = control->AddComponent<LoadingControl>();
  loading->iLoadingProgress = fill;
  loading->tLoading = text;
}

const engine::SceneRegistrar kLoading("scn_loading", &BuildLoading);

}  // namespace
}  // namespace game
