#pragma once
// ChallengeGenerator: the 31 challenge days of a month from one seed — a layout kind per day, sized along the
// month's curve (day 1 small, day 31 the biggest), placed in the challenge camera's play area, coloured by whole
// symmetry orbits with colours the player can tell apart. The same seed gives the same files byte for byte.

#include <cstdint>
#include <string>
#include <vector>

#include "game/challenge/challenge_level_file.h"
#include "tools/challengegen/challenge_shape.h"

namespace challengegen {

/// How colours are laid on a layout.
enum class ColourScheme {
  RadialBands,   ///< centre outwards, a colour per band
  HeightBands,   ///< top to bottom, a colour per band
  AngleSectors,  ///< fan sectors from the top, mirrored left and right
  PartCycle,     ///< each part (ring, petal, outline) one colour, colours repeating
  AngleCycle,    ///< colours repeating around each part
  HeightCycle,   ///< colours repeating row by row
};

struct ChallengeDay {
  int day = 0;
  ShapeKind kind = ShapeKind::Rings;
  int variant = 0;
  ColourScheme scheme = ColourScheme::RadialBands;
  /// Hole spacing the layout was built with, world units.
  float spacing = 0;
  /// Names of the colour families, by colour id.
  std::vector<std::string> colourNames;
  game::ChallengeLevel level;
};

class ChallengeGenerator {
 public:
  static constexpr int kDays = 31;
  static constexpr uint64_t kDefaultSeed = 20261201;

  /// Holes wanted on a day (1..31).
  static int TargetHoles(int day);
  /// Colours on a day (1..31).
  static int TargetColours(int day);

  /// The month's first `days` days (the whole month by default); each day depends on the days before it. Throws
  /// std::runtime_error when a day cannot be built (it names the day).
  static std::vector<ChallengeDay> GenerateMonth(uint64_t seed, int days = kDays);

  static std::string SchemeName(ColourScheme scheme);
};

}  // namespace challengegen
