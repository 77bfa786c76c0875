#pragma once
// PolygonCollider2D: one or more closed outlines in local space; concave outlines are split into convex pieces.

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

/// Each path is a solid outline of its own (paths are united, not cut as holes). Paths need 3 or more points in
/// either winding; self-intersecting or zero-area paths are logged and skipped.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;

  int pathCount() const { return static_cast<int>(m_paths.size()); }
  /// Grows with empty paths or drops the last ones.
  void SetPathCount(int count);
  /// Points of one path in local units (empty for an index out of range).
  std::vector<Vector2> GetPath(int index) const;
  /// Replaces one path (grows the path list when index == pathCount()); the shapes are rebuilt.
  void SetPath(int index, std::vector<Vector2> points);
  /// Path 0 (the usual single outline).
  const std::vector<Vector2>& points() const;
  /// Replaces everything with one path.
  void SetPoints(std::vector<Vector2> points);
  int GetTotalPointCount() const;
  /// Convex pieces of the current paths in local space (offset applied): what the simulation uses.
  const std::vector<LocalShape>& convexPieces() const;

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  void Changed();
  std::vector<std::vector<Vector2>> m_paths;
  mutable std::vector<LocalShape> m_pieces;
  mutable bool m_piecesDirty = true;
  mutable Vector2 m_piecesOffset{};
};

}  // namespace engine
