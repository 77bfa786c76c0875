#pragma once
// BoardCatalogue: the wood of each of the 45 board kinds at scale 1 (world units), as the generator and the
// solver see it.
//
// The sizes here are the generator's side of the contract with the board templates: a template should carry an
// outline and anchor points that give the same solid region (for example "bar" is a 3 × 0.6 rectangle and
// "Circle400_wood" a disc of radius 1). The shape classes decide the kind of region (rectangles, discs, triangle,
// quadrilateral, half disc, moon, ring with bar).

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/levelgen/board_shape.h"

namespace levelgen {

struct BoardKindShape {
  /// Kind name as written after "board:".
  std::string kind;
  /// Wood at scale 1, local units.
  BoardShape shape;
  /// Unchanged by mirroring about the local vertical axis, so a mirrored copy is the same kind at -rotation.
  bool mirrorSymmetric = false;
  /// A plain rectangle that may be stretched (nine-sliced) along x.
  bool stretchable = false;
  /// Unstretched outline size, local units (the nine-sliced size of a stretched board).
  double width = 0;
  double height = 0;
  /// First level number that uses the kind (simple kinds first).
  int firstLevel = 1;
};

class BoardCatalogue {
 public:
  /// Replaces the built-in wood of every kind by the board templates the game loads (one "<kind>.json" per kind
  /// under `directory`: outline pieces, anchor points, extra points, shape class, sprite size), so the model sees
  /// exactly the game's boards. Kinds without a readable template keep the built-in wood; their names are
  /// returned. Call before any generation (not thread-safe).
  static std::vector<std::string> LoadTemplates(const std::string& directory);
  /// Back to the built-in wood (for tests).
  static void ResetBuiltIn();
  /// Builds a kind's wood from template data: outline pieces and the shape class's test over the anchors.
  /// False (and `error`) for an unknown shape class or too few anchors.
  static bool ShapeFromTemplate(const std::string& shapeClass, const std::vector<std::vector<Point2>>& outline,
                                const std::vector<Point2>& anchors, const std::vector<std::pair<std::string, Point2>>& extras,
                                BoardShape& out, std::string* error);
  /// Every kind in the order of the game's kind table.
  static std::span<const BoardKindShape> All();
  /// The entry of a kind, or null.
  static const BoardKindShape* Find(std::string_view kind);
};

}  // namespace levelgen
