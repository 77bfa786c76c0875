#pragma once
// ControllerWexo: the game-scene controller that survives scene changes: the level records, the board-kind
// table, the nail pool, the layer controller, the thunder materials and the time-control event.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/puzzle/pools/object_pool.h"
#include "game/puzzle/level_items.h"
#include "game/puzzle/nail_layer_controller.h"

namespace engine {
class Material;
}

namespace game {

class NailSpawner;

class ControllerWexo : public engine::Component {
 public:
  /// Board kind name → pool of that kind.
  std::map<std::string, ObjectPool<Board_Item>*> spawnerDictionary;
  /// Dissolve materials handed out in turn to struck boards.
  std::vector<std::shared_ptr<engine::Material>> materialsthunder;
  int indexMaterialThunder = 0;
  /// Time control: 1 resumes play, any other value pauses it.
  static engine::Event<int>& TimeEvent();
  /// The level records of the current stage.
  std::unique_ptr<RootLevel> rootlevel;
  NailLayerController nailLayerController;

  static ControllerWexo* get_Instance();
  /// The nail pool.
  NailSpawner* nailSpawner() const;

  void StartLevel();
  void TimeRemotetoController(int a);
  std::shared_ptr<engine::Material> GetMaterinalThunder();
  void DelayckResourceSpend(const std::string& NameBooster, const std::string& reason);
  /// Fills the board-kind table once.
  void SetupBoard();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ControllerWexo"; }

 private:
  static inline ControllerWexo* s_instance = nullptr;
};

}  // namespace game
