#pragma once
// ChallengeVerifier: plays challenge days in the real game, headless, through the automation protocol — the same
// taps a player makes — with the sorting planner, and proves each is won inside the five minutes. One game process
// per deal seed plays every asked day in turn, each in a fresh challenge scene with a fresh deal.

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "game/automation_state/automation_state.h"
#include "tools/challengeverify/challenge_sorter.h"

namespace challengeverify {

using ChallengeState = game::AutomationState<std::array<double, 2>>::Challenge;

struct VerifyOptions {
  std::string binary;
  int firstDay = 1, lastDay = 31;
  std::vector<int> seeds{1, 2, 3};
  int jobs = 1;
  /// Game seconds each lift and each drop is given to play out (the animations take 0.25 s).
  double tapSeconds = 0.25;
};

struct DayResult {
  int day = 0;
  int seed = 0;
  bool won = false;
  int moves = 0;
  int holes = 0;
  /// Seconds left on the clock at the win.
  int secondsLeft = 0;
  std::string error;
};

class ChallengeVerifier {
 public:
  /// Parses the command line (--binary, --days A-B, --seeds 1,2,3, -j N); false with a message on bad input.
  static bool ParseArgs(const std::vector<std::string>& args, VerifyOptions& out, std::string* error);
  /// The picture the planner needs, from the game's challenge state.
  static SortPicture PictureOf(const ChallengeState& state);
  /// Plays every day for one seed in one game process.
  static std::vector<DayResult> PlaySeed(const VerifyOptions& options, int seed);
  /// Plays everything asked and prints a line per day and seed and a summary; the exit status (0: all won).
  static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace challengeverify
