#pragma once
// BoardPalette: the tint of each board kind. Colour kinds carry their colour in the name ("redrec",
// "darkblue", "magenta0"); plain shape kinds get a colour of their own so a level reads as a set of distinct
// pieces; "_wood" kinds keep natural wood tones; unknown names fall back to colour words, then to wood.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/raster/rgba.h"

namespace game {

class BoardPalette {
 public:
  /// Tint for a board kind (case-sensitive table first, then colour words in the name, then default wood).
  static engine::Rgba TintForKind(std::string_view kind);
  /// Whether the kind is one of the game's board kinds.
  static bool IsKnownKind(std::string_view kind);
  /// The game's board kinds in their table order.
  static const std::vector<std::string_view>& Kinds();
  /// A colour named inside a text ("dark_blue_board" → dark blue), case-insensitive; none when no word fits.
  static std::optional<engine::Rgba> ColorFromName(std::string_view name);
  /// The pleasant honey wood used when nothing else decides.
  static engine::Rgba DefaultWood();
};

}  // namespace game
