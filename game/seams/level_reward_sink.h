#pragma once
// LevelRewardSink: what a won level hands to the parts of the meta game not built yet (daily quest progress, an
// interstitial), kept as lines until they exist; the interstitial closes at once, as with no ad to show. Items go
// straight into the wallet.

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
  /// An interstitial asked for; onClose runs at once (no ad network in this build).
  void ShowInterstitial(const std::function<void()>& onClose, const std::string& placement);
  std::vector<std::string> lines;
  int interstitials = 0;
};

}  // namespace game
