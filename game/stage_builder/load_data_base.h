#pragma once
// LoadDataBase: the stage builder of the game scene. It reads a stage's level file, takes every object from its
// pool, places it, and 0.15 s after the last entry pins the nails to the boards with hinge joints, gives the nails
// their physics layers and lets the boards fall.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routines.h"
#include "game/level_format/level_entry.h"
#include "game/level_format/level_records.h"
#include "game/level_format/stage_rules.h"
#include "game/puzzle/level_builder_base.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Board_Item;
class ControllerWexo;
class LevelController;
class Nail_Item;
class Slot_Item;

class LoadDataBase : public LevelBuilderBase {
 public:
  /// Stages from this level number on are not in the catalogue: a random level is played instead.
  static constexpr int kFirstLevelPastCatalogue = 1337;
  /// Random levels are drawn from this range, both ends included.
  static constexpr int kRandomLevelMin = 100;
  static constexpr int kRandomLevelMax = 297;
  /// Missing files in a row before the builder gives up on finding one (the stage then stands empty).
  static constexpr int kMaxMissingFiles = 20;
  /// Seconds between the end of placing and the pinning.
  static constexpr float kPhysicsDelay = 0.15f;
  /// Notice shown past the catalogue.
  static constexpr const char* kNewLevelsNotice = "New levels coming soon";
  /// Error line of a missing level file; the path follows it.
  static constexpr const char* kMissingFileMessage =
      "Không tìm thấy file text có tên myTextFile trong thư mục Resources.";
  /// Logged when a sliced board has no polygon outline.
  static constexpr const char* kNoPolygonMessage = "Polygon Collider 2D not found on the GameObject.";
  /// Resource folder of board materials.
  static constexpr const char* kMaterialPrefix = "Wexo\\MaterialsBoard\\";

  /// The scene's builder, found on first use.
  static LoadDataBase* get_Instance();

  /// Position in the lock-and-key colour cycle; not reset between stages.
  int colorLength = 0;
  /// The lock-and-key colours: white, red, green.
  std::array<engine::Color, 3> colors{engine::Color{1, 1, 1, 1}, engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}};
  /// Entries of the stage still to be handled.
  int itemCount = 0;
  /// The delayed pinning of the current stage.
  engine::RoutineHandle CoroutineCycleGame = 0;
  /// Square searched around a nail for boards, units.
  engine::Vector2 sizenail{static_cast<float>(StageRules::kPinSearchBox),
                          static_cast<float>(StageRules::kPinSearchBox)};
  /// Reused buffer of the search around hidden nails.
  std::array<engine::Collider2D*, 20> results{};

  /// Resource path of the stage built last (after swaps and fallbacks), for diagnostics and tools.
  std::string loadedPath;
  /// Level number whose file was built last.
  int loadedLevel = 0;

  // ---- building a stage ----
  /// Builds the stage of `level` in the stage the level flow is on (LevelController.LevelDifficule).
  void LoadLevelGame(int level) override;
  /// Resets the per-stage state of the other parts before building.
  void PrepareBeforeLoadLevel();
  /// Counts one handled entry; after the last, finishes the stage.
  void CheckTimeSetUpMap();

  // ---- placing one record each ----
  /// False when `kind` is not a board kind of the table (the caller stops handling the text).
  bool LoadBoardAddressAble(const std::string& kind, const Board& board);
  void LoadSlotAddressAble(const std::string& name, const Slot& slot);
  void LoadNailAddressAble(const std::string& name, const Nail& nail);
  void LoadBgAddressAble(const Bg& bg);
  void LoadBoomAddressAble(const Boom& boom);
  void LoadKeyAddressAble(const Key& key);
  /// Cuts a hole into `board` where `nail` stands and pins the board there with an enabled hinge joint.
  void LoadSlotBoardAddressAble(Board_Item* board, Nail_Item* nail);

  // ---- pinning ----
  /// Pins every nail, opens the hidden-nail holes and asks the layer controller for a re-sort when needed.
  void CreatePhysic2dforboard();
  void CreatePhysic2dforboard_layersub(Nail_Item* nail);
  void CreatePhysic2dforboard_HiddenNail(const Nail& record);
  /// Every board of the stage becomes a dynamic body.
  void ActivePhysic2dforboard();

  /// The next colour of the lock-and-key cycle.
  engine::Color ColorRandom();

  /// Horizontal offset added to a hinge anchor (board-local x, units). Bar boards: none at the board's origin
  /// (within 0.01), a random ±0.01 when the board stands within 0.05 of x = 0, else 0.01 towards x = 0. Other
  /// boards: 0.02 towards x = 0. `coin` is the random pick for the centred bar (0 or 1).
  static float HingeAnchorOffset(bool barSprite, engine::Vector2 localPoint, float boardX, int coin);
  /// Local scale of a board hole: the nail's size over the board's scale, times 1.7 (zero board scales count as 1).
  static engine::Vector3 BoardHoleScale(const XYZ& nailScale, const XYZ& boardScale);

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LoadDataBase"; }

 private:
  engine::Routine DelayPhysics();
  /// Pins one nail to the boards among `colliders` (the search around it) whose wood holds it, and sets its layer.
  void PinNail(Nail_Item* nail, const std::vector<engine::Collider2D*>& colliders);
  /// Steps 3 and 4 of a build: play monitor and per-stage resets.
  void ResetForStage(bool easyStage);
  /// The camera and caption of a random level.
  void ShowRandomLevel();
  /// The text of the stage file for `level` (after swaps), or nothing when missing.
  std::optional<std::string> FindStageText(int level, bool difficult, std::string& path);
  /// Handles one decoded entry; false stops the handling of the text.
  bool PlaceEntry(const LevelEntry& entry);
  /// Finishes the stage: timer, difficulty support, layers, delayed pinning.
  void FinishStage();
  engine::Transform* MainParent() const;
  /// Remembers a board's template look on first sight and puts it back before a new placement.
  void RestoreBoardSprite(Board_Item* board);

  /// The decoded entries of the text built last.
  struct DecodedStage {
    std::string path;
    std::string text;
    std::vector<LevelEntry> entries;
  };
  std::shared_ptr<const DecodedStage> m_decoded;
  bool m_finished = true;
  static inline LoadDataBase* s_instance = nullptr;
};

}  // namespace game
