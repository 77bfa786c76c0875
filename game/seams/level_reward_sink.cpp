/*
 * Turns quest calls into text lines in call order; raising WIN_X_GAMES by 1 appends "quest
 * WIN_X_GAMES +1".
 */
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

}  // namespace game
