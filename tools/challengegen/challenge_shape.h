#pragma once
// ChallengeShape: the hole layouts of the challenge days — rings, grids, honeycombs, diamonds, hearts, stars,
// spirals, flowers and more — as points in world units around the origin, each point tagged with the symmetry
// orbit it belongs to so colours can be laid on whole orbits and the picture stays symmetric.

#include <string>
#include <vector>

namespace challengegen {

enum class ShapeKind {
  Rings,         ///< concentric circles of holes
  Grid,          ///< rows and columns with rounded corners
  Honeycomb,     ///< a hexagon of hexagonally packed holes
  Diamond,       ///< a tall rhombus, hexagonally packed
  Heart,         ///< a filled heart
  HeartOutline,  ///< one or two heart outlines
  Star,          ///< a five-pointed star outline around a ring
  Spiral,        ///< three spiral arms around a centre
  Flower,        ///< petals of small rings around a centre ring
  Triangle,      ///< a pyramid of rows
  Cross,         ///< a plus sign
  Squares,       ///< nested square outlines
  Disc,          ///< a filled circle
};

struct ShapePoint {
  /// World units, before the layout is moved into the play area.
  float x = 0;
  float y = 0;
  /// Structural part (ring number, petal, arm position...); colour bands follow it.
  int part = 0;
  /// Rotation orbit set by shapes whose symmetry is a turn rather than a mirror; -1 = use the mirror pair.
  int orbit = -1;
};

class ChallengeShape {
 public:
  /// All kinds, in a fixed order.
  static const std::vector<ShapeKind>& Kinds();
  static std::string Name(ShapeKind kind);
  /// Fewest holes at which the kind still reads as itself.
  static int MinHoles(ShapeKind kind);

  /// The kind's points for an overall size (world units, roughly the outer radius), with neighbours `spacing`
  /// apart; `variant` picks among a kind's looks (centre hole or not, proportions, lattice phase).
  static std::vector<ShapePoint> Build(ShapeKind kind, float size, float spacing, int variant);
};

}  // namespace challengegen
