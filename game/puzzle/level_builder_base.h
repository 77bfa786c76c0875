#pragma once
// LevelBuilderBase: the part of the stage builder that play keeps using once a stage stands — the boards that lost
// their last pin, the highest board layer, and the recomputation of a nail's layer during play. The builder of the
// game scene derives from it and adds the loading of stages.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routines.h"
#include "game/puzzle/physics_layers.h"

namespace game {

class Board_Item;
class Nail_Item;

class LevelBuilderBase : public engine::Component {
 public:
  /// Boards that have lost their last enabled pin during play (read by undo); kept across stages.
  std::vector<Board_Item*> listsBoardAwaitDeath;
  /// Highest board physics layer seen (board layer + 7); only grows while the scene lives.
  int MaxLayerBoard = PhysicsLayers::kFirstBoard;
  /// Scratch list of the board layers under the nail being processed.
  std::vector<int> layerboard;

  /// The scene's builder, found on first use (null when the scene has none).
  static LevelBuilderBase* get_Instance();

  /// Builds the stage of `level` in the stage the level flow is on.
  virtual void LoadLevelGame(int level) = 0;

  /// Appends a board that hangs on nothing any more (once).
  void AddBoardAwaitDeath(Board_Item* board);
  /// Raises MaxLayerBoard to `physicsLayer` when that is higher.
  void NoteBoardLayer(int physicsLayer);

  /// Only for a nail on the default layer 6: one frame later, recompute its layer (layersub_3).
  void CreatePhysic2dforboard_layersub_2(Nail_Item* nail);
  /// The nail's layer from the boards whose wood lies under it (box of the nail collider's bounds); no holes are
  /// cut and no nail lists change.
  void CreatePhysic2dforboard_layersub_3(Nail_Item* nail);

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LevelBuilderBase"; }

 private:
  engine::Routine DELAYCHECK(Nail_Item* nail);
  static inline LevelBuilderBase* s_instance = nullptr;
};

}  // namespace game
