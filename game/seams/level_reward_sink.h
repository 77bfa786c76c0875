#pragma once
// LevelRewardSink: what a won level hands to the meta game (daily quests, the spin item), kept as lines until
// those parts exist.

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
  /// An item given (name, value, source, source type, booster name, tracked).
  void GiveItem(const std::string& item, int value, const std::string& source, const std::string& sourceType,
                const std::string& booster, bool tracked);
  std::vector<std::string> lines;
};

}  // namespace game
