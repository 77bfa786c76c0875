#pragma once
// ChallengeValidator: checks a challenge day file against what the colour sort needs — it reads with the game's
// reader, every entry is whole and in range, colours come from the hole colour table and can be told apart, holes
// lie in the camera's play area without touching, and every deal can be sorted through taps well within the five
// minutes. A folder check also wants all 31 days and a month that grows.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/challenge/challenge_level_file.h"

namespace challengegen {

struct ChallengeIssue {
  /// File name ("LevelHolderNew7.txt").
  std::string file;
  /// Entry ("hole 12", "colour 2", "colour table", "day 14"); empty for the file as a whole.
  std::string entry;
  std::string message;
  /// False for a remark that does not fail the check.
  bool error = true;

  std::string Text() const;
};

struct ChallengeReport {
  std::vector<ChallengeIssue> issues;
  /// Holes of each checked file, by file name.
  std::vector<std::pair<std::string, int>> holeCounts;
  bool Ok() const;
  /// Worst case over the deals played: moves needed by the greedy player.
  int worstMoves = 0;
};

class ChallengeValidator {
 public:
  /// Seconds a player takes per move (two taps and the two animations) when the time limit is judged.
  static constexpr float kSecondsPerMove = 2.0f;
  /// Share of the five minutes the worst deal may need.
  static constexpr float kTimeShare = 0.8f;
  /// Seconds of a challenge round.
  static constexpr float kRoundSeconds = 300.0f;

  /// Checks one file's text; issues are named after `fileName`.
  static void CheckText(std::string_view text, const std::string& fileName, ChallengeReport& report);
  /// Checks a parsed level (geometry, colours, play); used by CheckText and by the generator's tests. Holes are
  /// named by their entry in the file: `entries[i]` for the level's hole i when given (entries the reader skipped
  /// shift the rest), else i.
  static void CheckLevel(const game::ChallengeLevel& level, const std::string& fileName, ChallengeReport& report,
                         const std::vector<size_t>& entries = {});
  /// Checks the 31 day files in a folder (LevelHolderNew1.txt ... LevelHolderNew31.txt) and the month's growth.
  static ChallengeReport CheckFolder(const std::filesystem::path& dir);
};

}  // namespace challengegen
