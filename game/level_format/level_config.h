#pragma once
// LevelConfig: one level's entry in the level configuration file "Wexo\LevelConfig\Level_Config".

#include <vector>

namespace game {

struct LevelConfig {
  /// Level number (unique in the file).
  int level = 0;
  /// Not used.
  int step1 = 0;
  /// Not used.
  int step2 = 0;
  /// Not used.
  int step1Time = 0;
  /// Seconds; only level 1's value is read, as the fallback stage time.
  int step2Time = 0;

  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("step1", step1);
    v("step2", step2);
    v("step1Time", step1Time);
    v("step2Time", step2Time);
  }
};

/// The whole file: {"levelConfig": [ ... ]}.
struct LevelConfigFile {
  std::vector<LevelConfig> levelConfig;

  template <class V>
  void Fields(V& v) {
    v("levelConfig", levelConfig);
  }
};

}  // namespace game
