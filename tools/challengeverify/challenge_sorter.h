#pragma once
// ChallengeSorter: plans the colour sort from what the game shows — which screw to move into the empty hole next.
// A screw of the empty hole's colour that sits elsewhere goes home first; when there is none, a misplaced screw is
// parked there, chosen so the hole it leaves can be filled right after. That is at most one park per cycle of
// misplaced screws, so a deal of n screws takes fewer than 2n moves.

#include <optional>
#include <string>
#include <vector>

namespace challengeverify {

struct SortPicture {
  /// Colour id of each hole.
  std::vector<int> holeColours;
  /// Colour id of the screw in each hole, -1 for the empty hole.
  std::vector<int> screws;
};

struct SortMove {
  int from = -1;
  int to = -1;
  bool operator==(const SortMove&) const = default;
};

class ChallengeSorter {
 public:
  /// Screws not in a hole of their colour.
  static int Misplaced(const SortPicture& p);
  /// The deal is one the game can make: exactly one empty hole, every screw colour among the holes' and the
  /// screws' colours the holes' colours less one occurrence. False with a reason otherwise.
  static bool ValidDeal(const SortPicture& p, std::string* why);
  /// The next move, or none when the picture has no single empty hole or is sorted and `won`. A deal that lands
  /// sorted is not won until a move is made, so then a screw of the empty hole's colour moves into it (the count
  /// stays 0 and the move wins) or, when there is none, any screw does and the sort goes on.
  static std::optional<SortMove> Next(const SortPicture& p, bool won = true);
  /// Applies a move to a picture.
  static void Apply(SortPicture& p, SortMove m);
};

}  // namespace challengeverify
