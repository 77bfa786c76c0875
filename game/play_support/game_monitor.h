#pragma once
// GameMonitor: watches the level in play — the seconds it has been played (for the win screen), the stuck player
// (no usable hole ten seconds after the last move: say so once), and the difficulty-support flag, a running count
// of wins since the last loss on time, kept in the key-value store.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/routine/routines.h"
#include "game/profile/date_time.h"

namespace game {

class GameMonitor : public engine::Component {
 public:
  /// Seconds after the last move before the holes are looked at.
  static constexpr float kCheckSeconds = 10.0f;
  static constexpr const char* PlayerPrefs_FlagDifficultSupport = "PlayerPrefs_FlagDifficultSupport";

  /// Clock time the easy stage was loaded or the app last came back.
  DateTime start_match_utc;
  /// Whole seconds played before the app last went to the background, since the last stage was loaded.
  int TimeTotalSpendBeforePause = 0;

  /// The scene's monitor; without one a detached monitor (the flag and the time still work, no stuck check).
  static GameMonitor& Instance();
  /// Raised when a showing "out_of_move" notice must go at once.
  static engine::Event<>& EventHideNotice();

  /// -1 after a loss on time, +1 per win; stored at once.
  int flagDifficultSupport() const;
  void set_flagDifficultSupport(int value);

  /// Restarts the ten-second wait.
  void StartMonitor();
  /// Stops the wait and hides a notice it showed.
  void StopMonitor();
  /// Seconds played in the current level.
  int TimeMatchAll() const;
  /// A stuck check is waiting or has spoken.
  bool monitoring() const { return m_check != 0 || m_spoke; }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  /// An object made inactive and never woken is freed without OnDestroy: the cached instance is dropped here too.
  ~GameMonitor() override;
  std::string TypeName() const override { return "GameMonitor"; }

 private:
  engine::Routine Check();
  static bool AnyUsableHole();
  static inline GameMonitor* s_instance = nullptr;
  engine::RoutineHandle m_check = 0;
  bool m_spoke = false;
  engine::EventHandle m_move = 0, m_start = 0;
};

}  // namespace game
