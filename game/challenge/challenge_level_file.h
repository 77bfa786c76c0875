#pragma once
// ChallengeLevelFile: reads and writes the colour-sort day files ("%%" between colours and holes, "||" between holes).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/challenge/base_hole.h"
#include "game/challenge/color_data_array.h"

namespace game {

struct ChallengeLevel {
  std::vector<ColorWexo> colors;
  std::vector<BaseHole> holes;
};

class ChallengeLevelFile {
 public:
  /// Resource path of a day's file: "Wexo\LevelChallenge\LevelHolderNew{day}".
  static std::string ResourcePath(int day);

  /// Parses a day file. Pieces that are not valid JSON are skipped with a log line; a text without a colour
  /// section gives an empty level. Hole ids are not checked against the colour table.
  static ChallengeLevel Read(std::string_view text);
  /// Loads and parses the day's resource; nothing when the file is missing.
  static std::optional<ChallengeLevel> Load(int day);

  /// The file text for a level, byte for byte as the editing tool writes it.
  static std::string Write(const ChallengeLevel& level);

  /// A float in general form with at most 7 significant digits and no trailing zeros ("0.9215687", "1", "-2.35").
  static std::string FormatFloat(float value);
  /// A colour as the hole colour table keys it: the four components joined by "_" ("1_0.8666667_0_1").
  static std::string ColorKey(const ColorWexo& color);

  /// Day number from a holder object's name: the largest run of digits; the smallest int when there is none.
  static int DayNumberFromName(std::string_view name);
};

}  // namespace game
