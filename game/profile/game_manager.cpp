#include "game/profile/game_manager.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/json/json.h"
#include "engine/storage/key_value_store.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/item_name.h"
#include "game/profile/save_text_writer.h"
#include "game/profile/vip_manager.h"
#include "game/services/localize_manager.h"

namespace game {
namespace {

struct State {
  DataSaveModule record;
  bool loaded = false;
  uint64_t generation = 0;
  GameManager::Clock clock;
  engine::KeyValueStore* store = nullptr;
  // The text of the last successful save (or of the load): what "Data" holds now, known to be readable.
  std::string lastGoodText;
  // Members of the stored record that could not be read (nor taken from the previous copy): their stored JSON,
  // and what the game made of them at load. While the game leaves such a member as it was made, a save writes
  // the stored value back instead, so a value that was merely unreadable is never replaced by a default.
  std::map<std::string, std::pair<engine::Json, engine::Json>> unreadable;
  // Saves are held back until the outermost CommitHeldSaves (one transaction for a group of changes), which also
  // writes the extra entries every inner commit gave.
  int holding = 0;
  std::vector<std::pair<std::string, std::string>> heldExtra;
};

// True when the one member `key` of a save record reads without a problem (read alone, quietly).
bool MemberReads(const std::string& key, const engine::Json& value) {
  engine::Json alone = engine::Json::object();
  alone[key] = value;
  std::vector<std::string> problems;
  DataSaveModule probe;
  engine::JsonReader reader(alone, std::string(), problems);
  reader.Read(alone, probe, std::string());
  return problems.empty();
}

// The members of a stored record object that do not read.
std::vector<std::string> BadMembers(const engine::Json& object) {
  std::vector<std::string> bad;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (!MemberReads(it.key(), it.value())) bad.push_back(it.key());
  return bad;
}

State& S() {
  static State state;
  return state;
}

}  // namespace

engine::Event<> GameManager::OnLoadSaveDataComplete;

DataSaveModule& GameManager::dataSave() { return S().record; }

void GameManager::SetDataSave(DataSaveModule record) {
  State& s = S();
  s.record = std::move(record);
  s.loaded = true;
  ++s.generation;
}

bool GameManager::IsLoaded() { return S().loaded; }

uint64_t GameManager::RecordGeneration() { return S().generation; }

DateTime GameManager::Now() {
  const State& s = S();
  return s.clock ? s.clock() : DateTime::LocalNow();
}

void GameManager::SetClock(Clock clock) { S().clock = std::move(clock); }

void GameManager::SetStore(engine::KeyValueStore* store) { S().store = store; }

engine::KeyValueStore& GameManager::Store() {
  State& s = S();
  return s.store != nullptr ? *s.store : engine::KeyValueStore::Default();
}

void GameManager::SaveData() {
  if (S().holding > 0) return;  // written by CommitHeldSaves
  WriteRecord({});
}

void GameManager::HoldSaves() { ++S().holding; }

bool GameManager::CommitHeldSaves(const std::vector<std::pair<std::string, std::string>>& extra) {
  State& s = S();
  s.heldExtra.insert(s.heldExtra.end(), extra.begin(), extra.end());
  if (s.holding > 0 && --s.holding > 0) return true;  // the outermost commit writes
  std::vector<std::pair<std::string, std::string>> entries;
  entries.swap(s.heldExtra);
  return WriteRecord(entries);
}

bool GameManager::WriteRecord(const std::vector<std::pair<std::string, std::string>>& extra) {
  State& s = S();
  if (!s.loaded) {
    engine::Log::Warning("GameManager: save asked for before the record was loaded; nothing written");
    return false;
  }
  std::string text = SaveTextWriter::Write(s.record);
  if (!s.unreadable.empty()) {
    engine::Json out = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (out.is_object()) {
      for (auto it = s.unreadable.begin(); it != s.unreadable.end();) {
        if (out.contains(it->first) && out[it->first] == it->second.second) {
          out[it->first] = it->second.first;
          ++it;
        } else {
          it = s.unreadable.erase(it);  // the game has a value of its own for it now
        }
      }
      text = out.dump();
    }
  }
  engine::KeyValueStore& store = Store();
  // The text being replaced was readable when written; it stays one save behind as the fall-back copy. Every key
  // changes in one transaction, so a crash never leaves them out of step.
  const bool keepPrevious = !s.lastGoodText.empty() && s.lastGoodText != text;
  std::vector<std::pair<std::string, std::string>> entries;
  if (keepPrevious) entries.emplace_back(kPreviousDataKey, s.lastGoodText);
  entries.emplace_back(kDataKey, text);
  entries.insert(entries.end(), extra.begin(), extra.end());
  const bool written = entries.size() == 1 ? store.SetString(kDataKey, text) : store.SetStrings(entries);
  if (written) s.lastGoodText = std::move(text);
  return written;
}

void GameManager::ForceSaveData() {
  SaveData();
  Store().Flush();
}

void GameManager::Awake() {
  Singleton<GameManager>::Awake();
  engine::Loop::SetTargetFrameRate(60);
  gameObject()->DontDestroyOnLoad();
  if (IsLoaded()) {
    // The record is loaded once per run; a second manager uses the live one.
    engine::Log::Info("GameManager: save record already loaded");
    return;
  }
  LoadSaveData();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused && IsLoaded()) ForceSaveData();
}

void GameManager::OnApplicationQuit() {
  if (IsLoaded()) ForceSaveData();
}

void GameManager::KeepUnreadable(const std::string& text, const std::string& why) {
  engine::KeyValueStore& store = Store();
  std::string stamp = Now().ToString();
  for (char& c : stamp)
    if (c == ' ') c = '_';
  std::string key = std::string(kUnreadableDataKeyPrefix) + "_" + stamp;
  for (int n = 2; store.HasKey(key); ++n) key = std::string(kUnreadableDataKeyPrefix) + "_" + stamp + "_" + std::to_string(n);
  if (store.SetString(key, text)) {
    engine::Log::Error("GameManager: the stored save record " + why + "; its text is kept under \"" + key + "\"");
  } else {
    engine::Log::Error("GameManager: the stored save record " + why + "; keeping its text under \"" + key +
                       "\" failed as well");
  }
}

bool GameManager::RestorePrevious() {
  State& s = S();
  engine::KeyValueStore& store = Store();
  const std::string text = store.GetString(kPreviousDataKey);
  if (text.empty()) {
    engine::Log::Error("GameManager: no previous copy of the save record; starting a fresh record");
    return false;
  }
  engine::JsonResult<DataSaveModule> read = engine::JsonRead<DataSaveModule>(text, "Previous save record");
  if (!read.Ok()) {
    KeepUnreadable(text, "copy taken before the latest save cannot be read either (" + read.Error() + ")");
    engine::Log::Error("GameManager: starting a fresh record");
    return false;
  }
  SetDataSave(std::move(read).Value());
  s.lastGoodText = text;
  engine::Log::Warning("GameManager: save record restored from the copy taken before its latest save");
  SaveData();  // "Data" is readable again from now on
  return true;
}

void GameManager::BuildFreshRecord() {
  State& s = S();
  DataSaveModule fresh;
  fresh.Items.clear();
  fresh.currentLanguage = LocalizeManager::SetDefaultLanguage();
  fresh.isMusicOn = fresh.isSoundOn = fresh.isFirstStart = true;
  SetDataSave(std::move(fresh));
  s.lastGoodText.clear();
  DataSaveModule& d = s.record;
  std::vector<ItemSaveModule> items;
  for (ItemName name : kAllItemNames) {
    items.push_back(ItemSaveModule{name, 0, {}});
    engine::Log::Info("Thêm type " + ItemNameText(name) + "vào data");
  }
  d.Items = std::move(items);
  engine::Log::Info("Số item trong data save là " + std::to_string(d.Items.size()));
  const DateTime today = Now().Date();
  d.timeStartBattlePassEvent = today.Ticks();
  engine::Log::Info("Time bắt đầu event là " + today.ToString());
  SaveData();
}

void GameManager::LoadSaveData() {
  State& s = S();
  engine::KeyValueStore& store = Store();
  const std::string text = store.GetString(kDataKey);
  bool haveRecord = false;
  if (!text.empty()) {
    engine::JsonResult<DataSaveModule> read = engine::JsonRead<DataSaveModule>(text, "Save record");
    if (read.Ok()) {
      const bool partly = read.HasProblems();
      SetDataSave(std::move(read).Value());
      haveRecord = true;
      if (partly) {
        // Members of the wrong type read as fresh values; the original text is kept so nothing is lost, and it
        // does not become the fall-back copy.
        KeepUnreadable(text, "has " + std::to_string(read.Problems().size()) + " members of the wrong type");
        s.lastGoodText.clear();
        RecoverMembers(text);
      } else {
        s.lastGoodText = text;
      }
    } else {
      KeepUnreadable(text, "cannot be read (" + read.Error() + ")");
      haveRecord = RestorePrevious();
    }
  } else if (store.HasKey(kDataKey)) {
    // An empty text or a value that is not a text at all: nothing usable, but a number is still worth keeping.
    const int number = store.GetInt(kDataKey, INT_MIN);
    if (number != INT_MIN) {
      KeepUnreadable(std::to_string(number), "is a number, not a save text");
    } else {
      engine::Log::Error("GameManager: the stored save record is empty");
    }
    haveRecord = RestorePrevious();
  }
  if (!haveRecord) BuildFreshRecord();

  DataSaveModule& d = s.record;
  if (LocalizeManager::instance() != nullptr && !LocalizeManager::HasLanguage(d.currentLanguage)) {
    // A code the texts do not have would show every key; the device language (or English) is used instead.
    engine::Log::Warning("GameManager: saved language " + LanguageCodeName(d.currentLanguage) +
                         " has no texts; choosing the default language");
    d.currentLanguage = LocalizeManager::SetDefaultLanguage();
    SaveData();
  }
  LocalizeManager::SetLanguage(d.currentLanguage);
  OnLoadSaveDataComplete.Raise();
  if (!s.unreadable.empty()) {
    const engine::Json made = engine::Json::parse(SaveTextWriter::Write(d), nullptr, false);
    for (auto& [key, values] : s.unreadable) values.second = made.is_object() && made.contains(key) ? made[key] : engine::Json();
  }
  CheckNewDay();
}

void GameManager::RecoverMembers(const std::string& text) {
  State& s = S();
  s.unreadable.clear();
  const engine::Json stored = engine::Json::parse(text, nullptr, false);
  if (!stored.is_object()) return;
  const std::vector<std::string> bad = BadMembers(stored);
  if (bad.empty()) return;
  const engine::Json previous = engine::Json::parse(Store().GetString(kPreviousDataKey), nullptr, false);
  engine::Json merged = stored;
  bool tookAny = false;
  for (const std::string& key : bad) {
    if (previous.is_object() && previous.contains(key) && MemberReads(key, previous[key])) {
      merged[key] = previous[key];
      tookAny = true;
      engine::Log::Warning("GameManager: save member \"" + key + "\" cannot be read; taken from the copy before the "
                           "latest save");
    } else {
      s.unreadable[key] = {stored[key], engine::Json()};
      engine::Log::Error("GameManager: save member \"" + key + "\" cannot be read and has no good copy; the game "
                         "starts it afresh and keeps the stored value until it has one of its own");
    }
  }
  if (!tookAny) return;
  std::vector<std::string> problems;
  DataSaveModule record;
  engine::JsonReader reader(merged, std::string(), problems);
  reader.Read(merged, record, std::string());
  SetDataSave(std::move(record));
}

void GameManager::CheckNewDay() {
  DataSaveModule& d = dataSave();
  const DateTime last = DateTime::FromTicks(d.lastDay);
  const DateTime today = Now().Date();
  const int64_t span = today - last;
  // Only month numbers are compared, so the same month a year later is caught by the 32-day test.
  if (today.Month() != last.Month() || span >= 32 * DateTime::kTicksPerDay) {
    engine::Log::Info("Tháng mới");
    NewMonthStep();
  }
  if (span >= DateTime::kTicksPerDay) {
    d.lastDay = today.Ticks();
    NewDayStep();
    SaveData();
  }
}

void GameManager::NewMonthStep() {
  DataSaveModule& d = dataSave();
  const DateTime now = Now();
  const size_t days = static_cast<size_t>(DateTime::DaysInMonth(now.Year(), now.Month()));
  d.allDailyChallengeRewardStatus.assign(days, false);
  d.allDailyChallengeStatus.assign(days, false);
}

void GameManager::NewDayStep() {
  DataSaveModule& d = dataSave();
  if (d.currentDailyDay < 0 || d.currentDailyDay > 6) {
    // A damaged save: the reward week has seven days, so the day is brought back into it (and never overflows).
    engine::Log::Warning("GameManager: currentDailyDay " + std::to_string(d.currentDailyDay) + " is outside 0..6; " +
                         std::to_string(std::clamp(d.currentDailyDay, 0, 6)) + " used");
    d.currentDailyDay = std::clamp(d.currentDailyDay, 0, 6);
  }
  if (d.claimToday) {
    d.currentDailyDay += 1;
    if (d.currentDailyDay > 6) {
      d.currentDailyDay = 0;
      d.isResetDaily = true;
    }
  }
  d.claimExtraToday = false;
  d.claimToday = false;
  VIPManager::ResetAllDailyClaimed();
  DailyQuestManager::CreateTodayQuest();
}

void GameManager::ResetForTests() {
  State& s = S();
  s.record = DataSaveModule{};
  s.loaded = false;
  ++s.generation;
  s.clock = nullptr;
  s.store = nullptr;
  s.lastGoodText.clear();
  s.unreadable.clear();
  s.holding = 0;
  s.heldExtra.clear();
}

}  // namespace game
