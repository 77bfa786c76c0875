/*
 * Starts the level when the scene starts and turns each press into hole activations. Start gives
 * the persistent controller new level records and then asks it to begin. Update sends a press
 * through TapScreen, which converts it to a world point, to TapWorld, which tells the holes there.
 */
#include "game/puzzle/controll_play_game.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/slot_item.h"

namespace game {

ControllPlayGame* ControllPlayGame::get_Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
}

void ControllPlayGame::Awake() { engine::SceneInstance::Register(s_instance, this); }

void ControllPlayGame::OnDestroy() { engine::SceneInstance::Unregister(s_instance, this); }

void ControllPlayGame::Start() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  if (!cw) return;
  // The records are replaced before StartLevel, so the new level does not begin with those of an
  // earlier scene.
  cw->rootlevel = std::make_unique<RootLevel>();
  cw->StartLevel();
}

void ControllPlayGame::Update() {
  if (engine::Input::GetMouseButtonDown(0)) TapScreen(engine::Input::mousePosition());
}

void ControllPlayGame::TapScreen(engine::Vector2 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 13});
  TapWorld(world);
}

void ControllPlayGame::TapWorld(engine::Vector2 world) {
  std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll(world);
  // There is no early exit: where two holes overlap, both are activated. Colliders without the
  // Slot tag are passed over and do not block the tap.
  for (engine::Collider2D* c : hits) {
    if (!c->gameObject()->CompareTag("Slot")) continue;
    if (auto* hole = c->gameObject()->GetComponent<Slot_Item>()) hole->ActiveWhenDown();
  }
}

}  // namespace game
