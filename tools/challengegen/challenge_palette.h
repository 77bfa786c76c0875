#pragma once
// ChallengePalette: the colours a challenge day may use — the file colours the game recolours, the hole and nail
// colours the player then sees, and the families of file colours that end up looking the same.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level_format/color_wexo.h"

namespace challengegen {

/// One colour the player sees on a hole, with the file colours that produce it and the nail tint that goes with it.
struct HoleColourFamily {
  /// Short name for logs and previews ("red", "cream").
  std::string name;
  /// Colour of the hole picture.
  game::ColorWexo hole;
  /// Colour of a nail of this family.
  game::ColorWexo nail;
  /// File colour texts (components joined by "_") that give this hole colour.
  std::vector<std::string> fileKeys;
};

class ChallengePalette {
 public:
  /// Every family, in a fixed order.
  static const std::vector<HoleColourFamily>& Families();
  /// Index into Families() of the family a file colour text belongs to; nothing when the text is not in the table.
  static std::optional<int> FamilyOfKey(std::string_view fileKey);
  /// The hole colour the game shows for a file colour: the table's colour, or the file colour itself.
  static game::ColorWexo HoleColour(const game::ColorWexo& fileColour);
  /// The nail tint for a hole colour: the nail table's colour, or the hole colour itself.
  static game::ColorWexo NailColour(const game::ColorWexo& holeColour);
  /// The file colour a key stands for ("1_0.8666667_0_1" -> 1, 0.8666667, 0, 1).
  static game::ColorWexo ParseKey(std::string_view fileKey);

  /// Perceptual distance between two colours: CIE76 delta E on sRGB (alpha ignored); about 2.3 is just noticeable.
  static double DeltaE(const game::ColorWexo& a, const game::ColorWexo& b);
  /// Below this distance two holes (or two nails) of different ids cannot be told apart at a glance.
  static constexpr double kMinDistinctDeltaE = 40.0;
};

}  // namespace challengegen
