#pragma once
// BoardShape: one kind's wood as convex pieces (each minus an optional convex cut), with signed distances.
//
// Pieces are convex polygons in the board's local frame at scale 1; a disc is a 32-gon. The signed distance of
// a point is negative inside the wood. A piece with a cut is max(d(piece), -d(cut)) and the shape is the minimum
// over its pieces: exact outside, a slight under-estimate of the depth inside, which is the safe side for the
// clearance margins the generator keeps.

#include <string>
#include <vector>

#include "tools/levelgen/point2.h"

namespace levelgen {

/// A convex polygon (counter-clockwise) with an optional convex polygon removed from it.
struct ShapePiece {
  std::vector<Point2> polygon;
  std::vector<Point2> cut;
  /// Bounding circle of `polygon` (reach < 0 until computed), so far pieces are skipped cheaply.
  Point2 centre;
  double reach = -1;
};

class BoardShape {
 public:
  /// Pieces whose points accept a nail (the kind's shape test).
  std::vector<ShapePiece> solid;
  /// Pieces of the collider outline; empty means the same as `solid`.
  std::vector<ShapePiece> outline;

  /// Signed distance to the solid wood, local units.
  double SolidDistance(Point2 local) const { return Distance(solid, local); }
  /// Signed distance to the collider outline, local units.
  double OutlineDistance(Point2 local) const { return Distance(outline.empty() ? solid : outline, local); }
  /// The outline pieces (solid when no separate outline is given).
  const std::vector<ShapePiece>& OutlinePieces() const { return outline.empty() ? solid : outline; }

  /// Fills the pieces' bounding circles (done by Scaled and the builders).
  void ComputeBounds();
  /// A copy stretched by (sx, sy) about the local origin.
  BoardShape Scaled(double sx, double sy) const;
  /// Largest distance of an outline vertex from the local origin.
  double Radius() const;
  /// Area centre of the outline (pieces sampled on a fine grid, so overlaps count once).
  Point2 Centroid() const;
  /// Area of the outline, local units squared, and its area centre (the same grid as Centroid, one pass).
  void AreaAndCentroid(double* area, Point2* centroid) const;
  /// True when the collider outline shares area with a convex counter-clockwise polygon (local units): what a
  /// physics box query at that spot would report for this board.
  bool OutlineOverlaps(const std::vector<Point2>& convex) const;

  /// Signed distance of a point to a convex counter-clockwise polygon.
  static double PolygonDistance(const std::vector<Point2>& polygon, Point2 p);
  static double Distance(const std::vector<ShapePiece>& pieces, Point2 p);
  /// The part of `subject` inside the convex counter-clockwise polygon `clip` (empty when they do not meet).
  static std::vector<Point2> Clip(const std::vector<Point2>& subject, const std::vector<Point2>& clip);

  // Piece builders (local units, degrees).
  static ShapePiece Rect(double cx, double cy, double w, double h, double degrees = 0);
  static ShapePiece Disc(double cx, double cy, double r);
  static ShapePiece Ring(double cx, double cy, double outer, double inner);
  static ShapePiece DiscMinusDisc(double cx, double cy, double r, double cutX, double cutY, double cutR);
  static ShapePiece HalfDisc(double cx, double cy, double r);
  static ShapePiece Polygon(std::vector<Point2> points);
};

}  // namespace levelgen
