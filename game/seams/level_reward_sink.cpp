#include "game/seams/level_reward_sink.h"

namespace game {

LevelRewardSink& LevelRewardSink::Instance() {
  static LevelRewardSink s;
  return s;
}

void LevelRewardSink::RaiseQuest(const std::string& quest, int value) {
  lines.push_back("quest " + quest + " +" + std::to_string(value));
}

void LevelRewardSink::ResetQuest(const std::string& quest) { lines.push_back("quest " + quest + " reset"); }

void LevelRewardSink::GiveItem(const std::string& item, int value, const std::string& source,
                               const std::string& sourceType, const std::string& booster, bool tracked) {
  lines.push_back("item " + item + " +" + std::to_string(value) + " " + source + " " + sourceType + " " + booster +
                  (tracked ? " tracked" : ""));
}

}  // namespace game
