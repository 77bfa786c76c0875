#pragma once
// BoardOutline: the shape of a board as closed polygons in board-local world units (y up, origin at the
// board's centre), filled non-zero: polygons running the same way unite, one running the other way cuts a hole.

#include <vector>

#include "engine/raster/point_f.h"

namespace game {

struct BoardOutline {
  /// Closed polygons in board-local units; a polygon running against the one around it is a hole.
  std::vector<std::vector<engine::PointF>> polygons;

  bool Empty() const;
  /// Smallest box holding every point: minX, minY, maxX, maxY (all 0 when empty).
  void Bounds(float& minX, float& minY, float& maxX, float& maxY) const;

  /// A width × height rectangle centred on the origin, corners rounded by `cornerRadius`.
  static BoardOutline Rectangle(float width, float height, float cornerRadius = 0.0f);
  /// A disc of `radius`.
  static BoardOutline Circle(float radius);
  /// A disc with a round hole.
  static BoardOutline Ring(float outerRadius, float innerRadius);
  /// One polygon.
  static BoardOutline FromPolygon(std::vector<engine::PointF> points);
  /// Convex pieces that meet edge to edge (a collider's pieces) joined back into the outline they cut: shared edges
  /// dropped, the rest chained into closed loops (outer loops counter-clockwise, holes clockwise). Pieces that do
  /// not meet edge to edge (the chain breaks or the area changes) come back as they are, each counter-clockwise.
  static BoardOutline Joined(const std::vector<std::vector<engine::PointF>>& convexPieces);
  /// The outline as seen through a scale (sliced boards stretch their outline).
  BoardOutline Scaled(float sx, float sy) const;
  /// Every corner (convex or concave) replaced by a circular fillet of up to `radius`; corners flatter than
  /// about 170° (already smooth, like polygon circles) stay as they are. The radius shrinks where edges are
  /// too short to hold it.
  BoardOutline Filleted(float radius) const;
};

}  // namespace game
