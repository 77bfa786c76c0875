#include "fuzz/fuzz_targets.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/key_value_store.h"
#include "game/challenge/challenge_level_file.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/puzzle/level_remote_settings.h"
#include "game/level_format/level_text.h"
#include "game/profile/data_save_module.h"
#include "game/profile/date_time.h"
#include "game/profile/game_manager.h"
#include "game/services/lum_analytics.h"

namespace fuzz {
namespace {

std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A broken invariant is a finding: abort so libFuzzer and the replay driver both keep the input.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz: invariant broken: %s\n", what);
  std::abort();
}

// The last shipped level, and a little past it (the catalogue maps late numbers onto earlier files).
constexpr int kLevelsAsked = 1500;

}  // namespace

void FuzzTargets::Init() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  game::LumAnalytics::SetService(nullptr);  // events of the fuzzed game go nowhere
}

int FuzzTargets::LevelText(const uint8_t* data, size_t size) {
  Init();
  const std::string_view text = Text(data, size);
  const std::vector<game::LevelEntry> entries = game::LevelText::Decode(text, "fuzz");
  Check(entries.size() <= game::LevelText::SplitEntries(text).size(), "more entries decoded than pieces split");
  game::LevelText::Validate(text);
  return 0;
}

int FuzzTargets::ChallengeFile(const uint8_t* data, size_t size) {
  Init();
  const game::ChallengeLevel first = game::ChallengeLevelFile::Read(Text(data, size));
  // What the writer makes of a day must read back as the same day.
  const game::ChallengeLevel again = game::ChallengeLevelFile::Read(game::ChallengeLevelFile::Write(first));
  Check(again.colors.size() == first.colors.size(), "challenge colours lost in a write/read round trip");
  Check(again.holes.size() == first.holes.size(), "challenge holes lost in a write/read round trip");
  return 0;
}

int FuzzTargets::SaveRecord(const uint8_t* data, size_t size) {
  Init();
  const std::string text(Text(data, size));
  engine::JsonResult<game::DataSaveModule> read = engine::JsonRead<game::DataSaveModule>(text, "fuzz save");
  if (read.Ok()) {
    // Whatever the game writes must read cleanly: a save that cannot be read back loses the player's progress.
    const std::string written = engine::JsonWrite(read.Value());
    engine::JsonResult<game::DataSaveModule> back = engine::JsonRead<game::DataSaveModule>(written, "fuzz save");
    Check(back.Ok() && !back.HasProblems(), "a record read from a save does not read back after writing");
  }

  // The game's own start: the text stands under "Data" in a store, is loaded, the new-day step runs and saves.
  engine::KeyValueStore store;
  store.SetString(game::GameManager::kDataKey, text);
  game::GameManager::ResetForTests();
  game::GameManager::SetStore(&store);
  const game::DateTime now = game::DateTime::FromParts(2027, 3, 15, 10, 30);
  game::GameManager::SetClock([now] { return now; });
  game::GameManager::LoadSaveData();
  game::GameManager::ForceSaveData();
  const std::string stored = store.GetString(game::GameManager::kDataKey);
  engine::JsonResult<game::DataSaveModule> after = engine::JsonRead<game::DataSaveModule>(stored, "fuzz save");
  Check(after.Ok(), "the save the game wrote after loading does not read");
  // A member that did not read is written back as it stood (a default is never saved over it), so it may still not
  // read; anything else must.
  for (const std::string& problem : after.Problems())
    Check(read.Ok() && std::find(read.Problems().begin(), read.Problems().end(), problem) != read.Problems().end(),
          "the save the game wrote after loading has a member that did not read before");
  game::GameManager::SetStore(nullptr);
  game::GameManager::SetClock({});
  game::GameManager::ResetForTests();
  return 0;
}

int FuzzTargets::RemoteConfig(const uint8_t* data, size_t size) {
  Init();
  const std::string text(Text(data, size));
  // One text stands for both files: the general configuration's keys and "levelConfig" never collide.
  const game::LevelRemoteSettings settings = game::LevelRemoteSettings::Parse(text, "fuzz");
  game::JsonReadLevelConfig catalogue;
  catalogue.Setup(text, settings);
  for (int level = 1; level <= kLevelsAsked; ++level) {
    const int playable = catalogue.GetPlayableLevel(level);
    Check(playable >= level, "the catalogue maps a level onto an earlier number");
    catalogue.SwapLevel(level, 0);
    catalogue.SwapLevel(level, 1);
  }
  for (int stage = 0; stage < 2; ++stage)
    for (bool vip : {false, true}) Check(catalogue.GetTimer(stage, vip) > 0, "a stage clock that is not positive");
  return 0;
}

const std::vector<FuzzTargets::Target>& FuzzTargets::All() {
  static const std::vector<Target> all = {
      {"level_text", &FuzzTargets::LevelText},
      {"challenge_file", &FuzzTargets::ChallengeFile},
      {"save_record", &FuzzTargets::SaveRecord},
      {"remote_config", &FuzzTargets::RemoteConfig},
  };
  return all;
}

FuzzTargets::Function FuzzTargets::Find(std::string_view name) {
  for (const Target& t : All())
    if (t.name == name) return t.function;
  return nullptr;
}

}  // namespace fuzz
