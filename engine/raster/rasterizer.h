#pragma once
// Rasterizer: anti-aliased coverage of shapes into a Mask, in pixel coordinates (x right, y down,
// pixel (i, j) covers [i, i+1) × [j, j+1)).
//
// Polygons are scan-converted with 16 sub-scanlines per pixel row and exact horizontal span coverage, so an
// edge pixel holds the fraction of it that the shape covers (to 1/16 vertically). Round shapes (circles,
// rings, capsules, rounded boxes, arcs) use their exact signed distance: coverage = clamp(0.5 − d, 0, 1).

#include <vector>

#include "engine/raster/mask.h"
#include "engine/raster/point_f.h"

namespace engine {

enum class FillRule { EvenOdd, NonZero };

class Rasterizer {
 public:
  using Polygon = std::vector<PointF>;

  /// Fills a set of closed polygons together (holes are inner polygons under EvenOdd, or
  /// reversed inner polygons under NonZero).
  static void FillPolygons(Mask& mask, const std::vector<Polygon>& polygons, FillRule rule = FillRule::EvenOdd,
                           CoverOp op = CoverOp::Union);
  static void FillPolygon(Mask& mask, const Polygon& polygon, FillRule rule = FillRule::NonZero,
                          CoverOp op = CoverOp::Union);
  static void FillCircle(Mask& mask, PointF centre, float radius, CoverOp op = CoverOp::Union);
  /// Axis-aligned ellipse with radii rx, ry rotated by `angle` radians (clockwise on screen).
  static void FillEllipse(Mask& mask, PointF centre, float rx, float ry, float angle = 0.0f,
                          CoverOp op = CoverOp::Union);
  /// The band between two concentric circles.
  static void FillRing(Mask& mask, PointF centre, float outerRadius, float innerRadius, CoverOp op = CoverOp::Union);
  /// Axis-aligned rectangle [x0, x1] × [y0, y1] with rounded corners of `radius`.
  static void FillRoundedRect(Mask& mask, float x0, float y0, float x1, float y1, float radius,
                              CoverOp op = CoverOp::Union);
  /// A box of half size (hx, hy) around `centre`, corners rounded by `radius`, rotated by `angle` radians.
  static void FillRoundedBox(Mask& mask, PointF centre, float hx, float hy, float radius, float angle,
                             CoverOp op = CoverOp::Union);
  /// A line from a to b of width 2 × halfWidth with round caps.
  static void FillCapsule(Mask& mask, PointF a, PointF b, float halfWidth, CoverOp op = CoverOp::Union);
  /// Capsules along consecutive points (and back to the first when `closed`).
  static void StrokePolyline(Mask& mask, const Polygon& points, float halfWidth, bool closed,
                             CoverOp op = CoverOp::Union);
  /// A stroked circular arc of `radius` from angle a0 to a1 (radians, 0 = +x, growing clockwise on screen,
  /// a1 > a0), width 2 × halfWidth, with round caps when `roundCaps` (else flat cut ends).
  static void FillArc(Mask& mask, PointF centre, float radius, float halfWidth, float a0, float a1, bool roundCaps,
                      CoverOp op = CoverOp::Union);

  /// Points of a regular polygon or star helper: `count` points on a circle starting at angle `start`.
  static Polygon RegularPolygon(PointF centre, float radius, int count, float start = 0.0f);
  /// A star with `points` tips alternating between outer and inner radius, first tip at angle `start`.
  static Polygon Star(PointF centre, float outerRadius, float innerRadius, int points, float start);
};

}  // namespace engine
