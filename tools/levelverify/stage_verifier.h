#pragma once
// StageVerifier: plays one stage file in the real game through the tap path a player uses, planning every move
// from the live state, and says whether it was won within the stage clock without boosters.

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/levelgen/stage_model.h"
#include "tools/levelgen/stage_move.h"
#include "tools/levelverify/game_session.h"
#include "tools/levelverify/live_planner.h"
#include "tools/levelverify/live_state.h"

namespace levelverify {

struct StageJob {
  /// Level number of the file (sets the camera framing and the clock the game uses).
  int level = 1;
  /// 0 easy, 1 difficult.
  int stage = 0;
  /// File on disk.
  std::string path;
  /// The stage's known solution (from the manifest), the first plan; empty: the solver makes one.
  std::vector<levelgen::StageMove> plan;
  /// The file the game builds first when it opens the level (its easy stage), before this one is loaded over it;
  /// empty when unknown. It is part of what a verdict depends on.
  std::string openedFirst;
};

struct StageResult {
  StageJob job;
  bool passed = false;
  /// Why it failed (empty when passed).
  std::string reason;
  /// Moves played, by hole id in slot entry order.
  std::vector<levelgen::StageMove> moves;
  /// Moves that did not come from a fresh solver plan.
  int fallbackMoves = 0;
  /// Taps that only worked a little off the centre of the screw or hole.
  int offCentreTaps = 0;
  /// Game time used and the stage clock at the start, seconds.
  double gameSeconds = 0;
  int timeLimit = 0;
  /// Time this machine spent, seconds.
  double wallSeconds = 0;
  /// Of it: waiting for the game's answers (starting a game included), starting a game, and planning (the live
  /// model and the solver), seconds. Where a stage's time goes, for tuning the verifier.
  double gameWaitSeconds = 0;
  double startSeconds = 0;
  double planSeconds = 0;
};

struct VerifyLimits {
  /// Moves tried before a stage is called stuck.
  int maxMoves = 120;
  /// Wall time one stage may take, seconds: only a guard against a runaway game (the stage clock and the tries
  /// are what end a stage normally), generous so that a busy machine does not change a verdict.
  double stageTimeout = 600;
  /// Solver budget per re-plan, states.
  int64_t solverBudget = 20000;
  /// Weight of the solver's search (above 1: faster, plans may be longer than the shortest).
  double solverWeight = 3.0;
  /// See LivePlanner::failFast.
  bool failFast = false;
};

class StageVerifier {
 public:
  /// The last level number the game plays from its own files (past it, it plays random earlier levels).
  static constexpr int kLastCatalogueLevel = 1336;

  StageVerifier(GameSession& session, VerifyLimits limits) : m_session(session), m_limits(limits) {}

  /// Where to write one line per try (null: nowhere).
  std::ostream* trace = nullptr;
  /// Called after every tap the verifier makes (null: nothing), e.g. to picture the screen.
  std::function<void()> afterTap;

  /// Opens the job's level, loads its file over it and plays it.
  StageResult Run(const StageJob& job);
  /// Plays the stage the game shows now (opened by the game's own level flow), `job` naming its file.
  StageResult PlayShown(const StageJob& job);

  /// HUD bands for a level number's camera, world y: holes above `top` or below `bottom` cannot be tapped.
  static void HudBands(int level, double* top, double* bottom);

 private:
  /// Reads and checks the stage file and builds its model; false with `why` for a file that cannot be played.
  static bool ReadStage(const StageJob& job, levelgen::StageModel* fileModel, std::string* why);
  /// Waits out the difficulty support, then plays the open stage move by move to its end.
  StageResult Play(const StageJob& job, const levelgen::StageModel& fileModel, LiveState live, StageResult& r);
  double WallSeconds() const;
  StageResult Finished(StageResult& r) const;
  StageResult Failed(StageResult& r, const std::string& why) const;
  bool Command(const engine::Json& cmd, engine::Json* answer, std::string* error);
  bool ReadState(LiveState* state, std::string* error);
  bool Tap(levelgen::Point2 p, std::string* error);

  GameSession& m_session;
  VerifyLimits m_limits;
  /// Wall time spent in Command, seconds (reset per stage).
  double m_waited = 0;
  std::chrono::steady_clock::time_point m_wallStart;
  LivePlanner m_planner;
};

}  // namespace levelverify
