#pragma once
// LevelRewardSink: what a won level hands to the meta game not built yet (daily quest progress), kept as lines
// until it exists. Items go straight into the wallet; the interstitial goes through LumAds.

#include <functional>
#include <string>
#include <vector>

namespace game {

class LevelRewardSink {
 public:
  static LevelRewardSink& Instance();
  /// Daily quest raised ("WIN_X_GAMES", value) or reset (value 0, reset true).
  void RaiseQuest(const std::string& quest, int value);
  void ResetQuest(const std::string& quest);
  std::vector<std::string> lines;
};

}  // namespace game
