/*
 * Turns the level configuration text and the remote settings into lookup tables, then answers
 * which file and how many seconds a stage gets. Awake runs Setup for the first instance, and the
 * getters read what it left; before that they work on the member defaults. Three number scales
 * meet here: level 3 has the stage indexes 5 (easy) and 6 (difficult) in the swap table, while the
 * time table is keyed 1 or 2 whatever the level. The stage and VIP sources are static, so they can
 * be installed before an instance exists.
 */
#include "game/puzzle/json_read_level_config.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "engine/core/world.h"
#include "engine/json/json.h"
#include "engine/physics/physics_2d.h"
#include "game/puzzle/board_material.h"
#include "game/puzzle/resource_text.h"

namespace game {
namespace {

std::function<int()>& StageSource() {
  static std::function<int()> source;
  return source;
}
std::function<bool()>& VipSource() {
  static std::function<bool()> source;
  return source;
}

}  // namespace

JsonReadLevelConfig* JsonReadLevelConfig::get_Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
}

void JsonReadLevelConfig::Awake() {
  if (s_instance && s_instance != this) {
    engine::GameObject::Destroy(gameObject());
    // Returning here keeps a second instance from reloading the tables and setting gravity again
    // while it is being destroyed.
    return;
  }
  s_instance = this;
  gameObject()->transform()->root()->gameObject()->DontDestroyOnLoad();
  Setup(ResourceText::Load(kLevelConfigResource), LevelRemoteSettings::Current());
}

void JsonReadLevelConfig::OnDestroy() { engine::SceneInstance::Unregister(s_instance, this); }

void JsonReadLevelConfig::Setup(const std::optional<std::string>& levelConfigText,
                                const LevelRemoteSettings& settings) {
  const std::string file(kLevelConfigResource);
  // 1. The configuration file. A missing or broken file leaves the table empty (stage times then fall back) rather
  // than leaving the game without a catalogue.
  levelConfigDictionary.clear();
  if (!levelConfigText) {
    engine::Log::Error("JsonReadLevelConfig: level configuration \"" + file + "\" is missing");
  } else {
    engine::JsonResult<LevelConfigFile> parsed = engine::JsonRead<LevelConfigFile>(*levelConfigText, file);
    for (const LevelConfig& entry : parsed.Value().levelConfig) {
      if (!levelConfigDictionary.emplace(entry.level, entry).second)
        engine::Log::Error("JsonReadLevelConfig: level " + std::to_string(entry.level) + " is listed twice in \"" +
                           file + "\"; the first entry is kept");
    }
  }

  // 2. Swaps, both directions; later entries overwrite earlier ones.
  dictionarySwapLevel.clear();
  if (!settings.hasSwapConfig) engine::Log::Warning("JsonReadLevelConfig: remote setting swap_config is missing");
  for (const auto& swap : settings.swap_config) {
    // A swap of 3 and 8 stores 3 -> 8 and 8 -> 3, so either stage finds the other with one lookup.
    dictionarySwapLevel[swap.level] = swap.position;
    dictionarySwapLevel[swap.position] = swap.level;
  }

  // 3. Stage times.
  dictionaryTimeConfig.clear();
  if (!settings.hasTimeConfig) engine::Log::Warning("JsonReadLevelConfig: remote setting time_config is missing");
  for (const auto& time : settings.time_config) dictionaryTimeConfig[time.level] = time.time;

  // 4. Gravity and the shared material; without hard_config the engine's values stay.
  physicMaterial = BoardMaterial::Shared();
  if (settings.hasHardConfig) {
    engine::Physics2D::SetGravity({0, settings.hard_config.gravity});
    if (settings.hard_config.gravity >= 0)
      engine::Log::Warning("JsonReadLevelConfig: hard_config.gravity is " +
                           std::to_string(settings.hard_config.gravity) + "; boards will not fall");
    physicMaterial->SetFriction(settings.hard_config.physicmaterial.friction);
    physicMaterial->SetBounciness(settings.hard_config.physicmaterial.bounciness);
  } else {
    engine::Log::Warning("JsonReadLevelConfig: remote setting hard_config is missing; default physics kept");
  }

  // 5. Hidden levels and the +20 switch.
  skippedLevels = settings.hide_levels;
  if (!settings.hasAdd20) engine::Log::Warning("JsonReadLevelConfig: remote setting add_20_firstlevels is missing");
  add_20_firstlevelsbool = settings.add_20_firstlevels.on;
}

int JsonReadLevelConfig::GetPlayableLevel(int desiredLevel) const {
  // Runs before the skip list, whose entries are therefore compared with the shifted number: with
  // the switch off, 298 stays 298 and 299 becomes 319.
  if (desiredLevel >= 299 && !add_20_firstlevelsbool) desiredLevel += 20;
  // Setup replaces the default list {2} with the remote one; when that is absent, no number is
  // skipped.
  if (!skippedLevels) return desiredLevel;
  const std::vector<int>& skipped = *skippedLevels;
  const int original = desiredLevel;
  // Moves past the hidden levels up to the requested one, then past hidden ones it lands on. With
  // {2, 3} hidden, 2 counts one entry, lands on 3 and steps to 4; 3 counts two and gives 5. The
  // count uses the number from before the shift.
  desiredLevel += static_cast<int>(std::count_if(skipped.begin(), skipped.end(), [&](int s) { return s <= original; }));
  while (std::find(skipped.begin(), skipped.end(), desiredLevel) != skipped.end()) ++desiredLevel;
  return desiredLevel;
}

std::string JsonReadLevelConfig::SwapLevel(int level, int difficult) const {
  const int key = difficult == 0 ? 2 * level - 1 : 2 * level;
  auto it = dictionarySwapLevel.find(key);
  if (it == dictionarySwapLevel.end()) return {};
  const int a = it->second;
  if (a <= 0) {
    engine::Log::Warning("JsonReadLevelConfig: swap of stage " + std::to_string(key) + " to stage " +
                         std::to_string(a) + " ignored");
    return {};
  }
  // Reverses the key formula: 7 is odd, so easy level 7 / 2 + 1 = 4; 8 is even, so difficult level
  // 8 / 2 = 4.
  return a % 2 == 1 ? EasyPath(a / 2 + 1) : DifficultPath(a / 2);
}

int JsonReadLevelConfig::GetTimer() const {
  const int stage = StageSource() ? StageSource()() : 0;
  const bool vip = VipSource() ? VipSource()() : false;
  return GetTimer(stage, vip);
}

// Tries the remote time for the stage kind, then step2Time of level 1 in the file (for both
// kinds), then the constants.
int JsonReadLevelConfig::GetTimer(int levelDifficule, bool vip) const {
  const bool difficult = levelDifficule != 0;
  const int key = difficult ? 2 : 1;
  int seconds;
  if (auto it = dictionaryTimeConfig.find(key); it != dictionaryTimeConfig.end()) {
    seconds = it->second;
  } else if (auto level1 = levelConfigDictionary.find(1); level1 != levelConfigDictionary.end()) {
    seconds = level1->second.step2Time;
  } else {
    seconds = difficult ? kFallbackDifficultSeconds : kFallbackEasySeconds;
  }
  // Applied to whichever source gave the time, and before the VIP bonus, so a time of 10 or less,
  // zero and negatives included, counts as 150 and a VIP gets 195.
  if (seconds <= 10) seconds = 150;
  // VIP: 30 percent more, rounded down (exact integer maths: seconds is positive here).
  if (vip) {
    // Worked in 64 bits so that the product cannot overflow; 61 gives 61 + 183 / 10 = 79. The
    // result is capped at the largest int.
    const long long more = static_cast<long long>(seconds) + static_cast<long long>(seconds) * 3 / 10;
    seconds = more > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(more);
  }
  return seconds;
}

std::string JsonReadLevelConfig::EasyPath(int level) { return "Wexo\\Level\\Easy\\data_" + std::to_string(level); }
std::string JsonReadLevelConfig::DifficultPath(int level) {
  return "Wexo\\Level\\Difficult\\" + std::to_string(level) + "_data_super";
}

void JsonReadLevelConfig::SetStageSource(std::function<int()> source) { StageSource() = std::move(source); }
void JsonReadLevelConfig::SetVipSource(std::function<bool()> source) { VipSource() = std::move(source); }

}  // namespace game
