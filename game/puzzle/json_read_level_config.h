#pragma once
// JsonReadLevelConfig: the level catalogue — which file a level number plays, how long a stage's countdown is —
// and the physics tuning (gravity, the boards' shared material) from the remote settings.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_material_2d.h"
#include "game/level_format/level_config.h"
#include "game/puzzle/level_remote_settings.h"

namespace game {

class JsonReadLevelConfig : public engine::Component {
 public:
  /// Resource path of the level configuration file.
  static constexpr std::string_view kLevelConfigResource = "Wexo\\LevelConfig\\Level_Config";
  /// Stage times used when neither the remote settings nor level 1 of the file give one, seconds.
  static constexpr int kFallbackEasySeconds = 60;
  static constexpr int kFallbackDifficultSeconds = 150;

  /// The one catalogue; searched in the loaded scenes on first use (null when there is none).
  static JsonReadLevelConfig* get_Instance();

  /// Level numbers never played; absent when the remote settings have no `hide_levels`.
  std::optional<std::vector<int>> skippedLevels = std::vector<int>{2};
  /// The boards' shared physics material (friction and bounciness from the remote settings).
  std::shared_ptr<engine::PhysicsMaterial2D> physicMaterial;
  /// The level configuration file by level number.
  std::map<int, LevelConfig> levelConfigDictionary;
  /// Stage swaps by stage index, both directions.
  std::map<int, int> dictionarySwapLevel;
  /// Stage time in seconds by stage key (1 easy, 2 difficult).
  std::map<int, int> dictionaryTimeConfig;
  /// The remote switch `add_20_firstlevels.on`.
  bool add_20_firstlevelsbool = false;

  /// First instance: becomes the catalogue, survives scene loads and reads its data. Later ones destroy their object.
  void Awake() override;
  void OnDestroy() override;

  /// Fills every table from the configuration text (nothing: the file is missing) and the remote settings, and
  /// applies gravity and the material. Called once by Awake; public for tests and tools.
  void Setup(const std::optional<std::string>& levelConfigText, const LevelRemoteSettings& settings);

  /// The level number whose files are played for `desiredLevel`.
  int GetPlayableLevel(int desiredLevel) const;
  /// The resource path of a swapped stage (difficult 0: easy stage), or "" when the stage is not swapped.
  std::string SwapLevel(int level, int difficult) const;
  /// Countdown in seconds of the current stage, for the current player.
  int GetTimer() const;
  /// Countdown in seconds for a stage (levelDifficule 0 easy, 1 difficult) and a VIP or normal player.
  int GetTimer(int levelDifficule, bool vip) const;

  /// Default file of a stage: "Wexo\Level\Easy\data_{n}" or "Wexo\Level\Difficult\{n}_data_super".
  static std::string EasyPath(int level);
  static std::string DifficultPath(int level);

  /// Where GetTimer() learns the stage in play (the level flow's LevelDifficule) and whether the player is VIP.
  /// Until installed: easy stage, not VIP.
  static void SetStageSource(std::function<int()> source);
  static void SetVipSource(std::function<bool()> source);

 private:
  static inline JsonReadLevelConfig* s_instance = nullptr;
};

}  // namespace game
