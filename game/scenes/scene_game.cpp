// The game scene: camera, backdrop, fall-out zone, the controllers of the level flow, the catalogue, the builder,
// the timer, the pools and the HUD.

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/features/timer.h"
#include "game/skins/data_manager_wexo.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/stage_builder/load_data_base.h"
#include "game/profile/game_manager.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/board_check.h"
#include "game/puzzle/controll_play_game.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/stage_hints.h"
#include "game/puzzle/light_controller.h"
#include "game/puzzle/puzzle_templates.h"
#include "game/scenes/art_sprites.h"
#include "game/scenes/game_audio.h"
#include "game/scenes/game_scene_hud.h"
#include "game/scenes/level_teardown_link.h"
#include "game/scenes/puzzle_art.h"
#include "game/scenes/save_level_link.h"
#include "game/scenes/skins_page.h"

namespace game {
namespace {

// The fall-out zone lies below what the widest framing shows (size 9 at y -1 reaches down to -10).
constexpr float kFallOutY = -14.0f;

engine::GameObject* ControllerWexoObject() {
  // The game-scene controller and its pools survive scene changes; a second visit reuses them.
  if (ControllerWexo* existing = ControllerWexo::get_Instance()) return existing->gameObject();
  engine::GameObject* home = engine::GameObject::Create("ControllerWexo");
  // Marks the object to survive scene loads, which is what lets the lookup above find it on the
  // next visit.
  home->DontDestroyOnLoad();
  home->AddComponent<ControllerWexo>();
  PuzzleTemplates::AddSpawners(*home);
  return home;
}

// Size 6 is half the height, so the scene opens with a view 12 units high. The camera stands at z
// -10 to look at the puzzle's plane around z 0.
void BuildCamera() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = 6;
  camera->backgroundColor = engine::Color::FromRgba8(40, 92, 150, 255);
}

// Returns the renderer so that BuildGame can pass it to the skin manager, which may change the
// picture.
engine::SpriteRenderer* BuildBackdrop() {
  engine::GameObject* bg = engine::GameObject::Create("Backdrop");
  bg->transform()->SetPosition({0, -0.5f, 0});
  auto* sr = bg->AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(ArtSprites::Get("background"));
  sr->sortingOrder = -100;
  // Big enough for the wide framing of late levels (18 units high) on any portrait shape.
  bg->transform()->SetLocalScale({2.2f, 1.8f, 1});
  return sr;
}

// A trigger reports boards without stopping them. Centred at -14 and 4 high, it spans -16 to -12,
// two units below the lowest visible point, so a board is out of sight when it touches. The width
// of 80 also catches boards that fly off sideways.
void BuildFallOutZone() {
  engine::GameObject* zone = engine::GameObject::Create("BoardCheck");
  zone->transform()->SetPosition({0, kFallOutY, 0});
  auto* box = zone->AddComponent<engine::BoxCollider2D>();
  box->SetSize({80, 4});
  box->SetIsTrigger(true);
  zone->AddComponent<BoardCheck>();
}

void BuildTimer() {
  engine::GameObject* t = engine::GameObject::Create("Timer");
  auto* timer = t->AddComponent<Timer>();
  engine::GameObject* label = engine::GameObject::Create("TimeText", t->transform());
  auto* text = label->AddComponent<engine::TextRenderer>();
  text->characterSize = 0.62f;
  text->style.bold = true;
  text->style.outlineWidth = 3;
  text->style.outlineColor = engine::Color(0.05f, 0.1f, 0.2f, 0.8f);
  text->sortingOrder = 200;
  timer->uiText = text;
  // The text is created as a child of the timer object, so placing that object moves the text
  // along with it.
  GameSceneHud::PlaceTimer(t->transform());
}

// Builds the scene, and the order matters. Pictures are installed before the templates are
// registered, and both come before the pools are made, because the pools copy the templates. The
// save data must be loaded before SaveLevelLink reads it.
void BuildGame() {
  GameAudio::Install();
  PuzzleArt::Install();
  PuzzleTemplates::RegisterAll();
  if (!GameManager::IsLoaded()) engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  SkinsPage::StartSkins();
  engine::GameObject* links = engine::GameObject::Create("SceneLinks");
  // Added ahead of LevelController so that SavedLevel::level can be taken from the record, or from
  // a requested level, before the level flow is created.
  links->AddComponent<SaveLevelLink>();
  links->AddComponent<LevelTeardownLink>();
  ControllerWexoObject();
  BuildCamera();
  engine::SpriteRenderer* backdrop = BuildBackdrop();
  BuildFallOutZone();

  engine::GameObject::Create("JsonReadLevelConfig")->AddComponent<JsonReadLevelConfig>();
  // The chosen skins dress the backdrop, new nails and new holes.
  auto* skins = engine::GameObject::Create("DataManagerWexo")->AddComponent<DataManagerWexo>();
  // Refresh comes after this assignment because it needs the backdrop to dress; called earlier, it
  // would have no renderer to work on.
  skins->Background = backdrop;
  skins->Refresh();
  engine::GameObject* flowObject = engine::GameObject::Create("LevelController");
  auto* flow = flowObject->AddComponent<LevelController>();
  // The flow gets an empty transform of its own as the parent for level content, which keeps that
  // content apart from the controllers.
  flow->MainLevelSetupCreateMap = engine::GameObject::Create("MainLevelSetupCreateMap")->transform();
  engine::GameObject::Create("BackFeature")->AddComponent<BackFeature>();
  engine::GameObject::Create("LoadDataBase")->AddComponent<LoadDataBase>();
  engine::GameObject::Create("LightController")->AddComponent<LightController>();
  engine::GameObject::Create("StageHints")->AddComponent<StageHints>();
  BuildTimer();
  GameSceneHud::Build();
  // Created last, when the catalogue, level flow, timer and HUD it may look up are already in the
  // scene.
  engine::GameObject::Create("ControllPlayGame")->AddComponent<ControllPlayGame>();
}

// Binds "scn_game" to BuildGame, so loading that name runs the steps above.
const engine::SceneRegistrar kGame("scn_game", &BuildGame);

}  // namespace
}  // namespace game
