#pragma once
// GameManager: owns the player's save record for the whole run — loading, saving, the game clock, new days.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "game/profile/data_save_module.h"
#include "game/profile/date_time.h"
#include "game/profile/singleton.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class GameManager : public Singleton<GameManager> {
 public:
  /// Key of the save record in the key-value store.
  static constexpr const char* kDataKey = "Data";
  /// The record as it was before the latest save; restored when "Data" cannot be read.
  static constexpr const char* kPreviousDataKey = "Data_Previous";
  /// Unreadable or partly unreadable "Data" texts are kept under this prefix + "_" + the local date and time.
  static constexpr const char* kUnreadableDataKeyPrefix = "Data_Unreadable";

  /// The live record; every feature changes it in place and then calls SaveData.
  static DataSaveModule& dataSave();
  /// Replaces the record (loading only).
  static void SetDataSave(DataSaveModule record);
  /// True once the record has been loaded or created this run.
  static bool IsLoaded();
  /// Grows each time the record is replaced (lets caches of pointers into it notice).
  static uint64_t RecordGeneration();

  /// The device's local date and time: the one clock of the meta game.
  static DateTime Now();
  /// Replaces the clock (tests, automation); an empty function restores the device clock.
  using Clock = std::function<DateTime()>;
  static void SetClock(Clock clock);

  /// Writes the whole record under "Data" and the text it replaces under kPreviousDataKey, both in one durable
  /// transaction. Does nothing before the record is loaded, so a default record never overwrites progress.
  static void SaveData();
  /// Holds back every SaveData until CommitHeldSaves, so a group of changes (a purchase's grant) reaches the store
  /// in one transaction with what belongs to it. Holds nest.
  static void HoldSaves();
  /// Ends one hold; the outermost writes the record and every `extra` (key, text) pair given in one durable
  /// transaction. False when the write failed (nothing changed in the store).
  static bool CommitHeldSaves(const std::vector<std::pair<std::string, std::string>>& extra);
  /// SaveData, then folds the store's journal into its file at once.
  static void ForceSaveData();
  /// Raised once the record is loaded or created and the language applied, before the new-day check.
  static engine::Event<> OnLoadSaveDataComplete;

  /// The store the record lives in; the process-wide store unless replaced (tests pass their own). Null restores.
  static void SetStore(engine::KeyValueStore* store);
  static engine::KeyValueStore& Store();

  /// Loads (or creates) the record, applies the language, raises OnLoadSaveDataComplete and runs the new-day check.
  /// Called once from Awake; public for tests and tools that run without a scene.
  static void LoadSaveData();
  /// Forgets the record, the clock and the store (tests).
  static void ResetForTests();

  /// Sets the target frame rate, survives scene loads and loads the record.
  void Awake() override;
  /// Going to the background: ForceSaveData, since the system may end a background app without warning.
  void OnApplicationPause(bool paused) override;
  /// Quitting: ForceSaveData, so a change made in place without a save is not lost.
  void OnApplicationQuit() override;

 private:
  static bool WriteRecord(const std::vector<std::pair<std::string, std::string>>& extra);
  static void BuildFreshRecord();
  static bool RestorePrevious();
  static void KeepUnreadable(const std::string& text, const std::string& why);
  /// Members of the stored text that do not read are taken from the previous copy where they read there; the rest
  /// are remembered so that saves keep their stored value until the game has one of its own.
  static void RecoverMembers(const std::string& text);
  static void CheckNewDay();
  static void NewMonthStep();
  static void NewDayStep();
};

}  // namespace game
