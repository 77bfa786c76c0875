/*
 * Keeps the board bookkeeping of a running stage and works out a nail's physics layer again from
 * the boards under it. A request for a nail on the default layer waits one frame in DELAYCHECK,
 * then layersub_3 collects the board layers and nailLayerController turns them into the nail's new
 * layer. The list `layerboard` is shared scratch space, overwritten by each calculation.
 */
#include "game/puzzle/level_builder_base.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/physics_layers.h"

namespace game {

LevelBuilderBase* LevelBuilderBase::get_Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
}

void LevelBuilderBase::Awake() { engine::SceneInstance::Register(s_instance, this); }

void LevelBuilderBase::OnDestroy() { engine::SceneInstance::Unregister(s_instance, this); }

void LevelBuilderBase::AddBoardAwaitDeath(Board_Item* board) {
  if (board && std::find(listsBoardAwaitDeath.begin(), listsBoardAwaitDeath.end(), board) == listsBoardAwaitDeath.end())
    listsBoardAwaitDeath.push_back(board);
}

void LevelBuilderBase::NoteBoardLayer(int physicsLayer) { MaxLayerBoard = std::max(MaxLayerBoard, physicsLayer); }

void LevelBuilderBase::CreatePhysic2dforboard_layersub_2(Nail_Item* nail) {
  if (!nail || nail->gameObject()->layer() != PhysicsLayers::kDefaultNail) return;
  engine::Routines::Start(this, DELAYCHECK(nail));
}

engine::Routine LevelBuilderBase::DELAYCHECK(Nail_Item* nail) {
  // Taken before the wait, while the nail is still valid. The routine belongs to the builder, not
  // the nail, so the nail can be destroyed during that frame and the pointer alone would not show
  // it.
  std::weak_ptr<engine::LifeToken> token = nail->lifeToken();
  co_await engine::NextFrame{};
  auto alive = token.lock();
  if (alive && alive->alive) CreatePhysic2dforboard_layersub_3(nail);
}

void LevelBuilderBase::CreatePhysic2dforboard_layersub_3(Nail_Item* nail) {
  if (!nail) return;
  layerboard.clear();
  engine::Vector2 size{0, 0};
  // Without a collider the box keeps size zero and the query shrinks to the nail's position.
  if (nail->ColiderNail) size = nail->ColiderNail->bounds().size;
  engine::Vector3 at = nail->transform()->position();
  for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(at, size, 0)) {
    if (!c->gameObject()->CompareTag("Board")) continue;
    auto* board = c->gameObject()->GetComponent<Board_Item>();
    // The box merely finds candidates; a board counts when Define_intersection also accepts the
    // nail's position.
    if (board && board->Define_intersection(at))
      layerboard.push_back(PhysicsLayers::BoardLayerOf(board->gameObject()->layer()));
  }
  // With no controller in the scene the nail keeps the layer it had.
  if (ControllerWexo* cw = ControllerWexo::get_Instance())
    nail->gameObject()->SetLayer(cw->nailLayerController.InputNumber(layerboard, nail));
}

}  // namespace game
