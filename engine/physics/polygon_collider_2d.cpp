/*
 * Keeps the outlines as given and turns them into convex pieces only when asked. Every edit ends
 * in Changed(), which makes the cached pieces stale and marks the shapes dirty; BuildShapes then
 * gets fresh pieces through convexPieces().
 */
#include "engine/physics/polygon_collider_2d.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/convex_decomposition.h"

namespace engine {

void PolygonCollider2D::SetPathCount(int count) {
  if (count < 0) count = 0;
  if (count == pathCount()) return;
  m_paths.resize(static_cast<size_t>(count));
  Changed();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) return {};
  return m_paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  // An index equal to the count is allowed and appends: with 2 paths, index 2 adds a third and
  // index 3 is refused.
  if (index < 0 || index > pathCount()) {
    Log::Warning("PolygonCollider2D::SetPath: index " + std::to_string(index) + " out of range (" +
                 std::to_string(pathCount()) + " paths); ignored");
    return;
  }
  if (index == pathCount()) m_paths.emplace_back();
  m_paths[static_cast<size_t>(index)] = std::move(points);
  Changed();
}

const std::vector<Vector2>& PolygonCollider2D::points() const {
  // Gives the returned reference something lasting to point at when there are no paths.
  static const std::vector<Vector2> kEmpty;
  return m_paths.empty() ? kEmpty : m_paths[0];
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  m_paths.clear();
  m_paths.push_back(std::move(points));
  Changed();
}

int PolygonCollider2D::GetTotalPointCount() const {
  int n = 0;
  for (auto& p : m_paths) n += static_cast<int>(p.size());
  return n;
}

void PolygonCollider2D::Changed() {
  m_piecesDirty = true;
  MarkShapesDirty();
}

const std::vector<Collider2D::LocalShape>& PolygonCollider2D::convexPieces() const {
  // The offset is compared too because it is baked into the pieces, so a new offset rebuilds them
  // even if no path changed.
  if (!m_piecesDirty && m_piecesOffset == offset()) return m_pieces;
  // Cleared before the work, so a bad path is logged once per rebuild and not on every call.
  m_piecesDirty = false;
  m_piecesOffset = offset();
  m_pieces.clear();
  std::vector<std::vector<Vector2>> pieces;
  for (size_t i = 0; i < m_paths.size(); ++i) {
    if (m_paths[i].empty()) continue;
    std::string error;
    if (!ConvexDecomposition::Decompose(m_paths[i], pieces, &error)) {
      Log::Warning("PolygonCollider2D on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                   "': path " + std::to_string(i) + " skipped: " + error);
      continue;
    }
    for (auto& p : pieces) {
      // A vertex (1, 0) with offset (0, 2) is stored as (1, 2); m_paths itself stays free of the
      // offset.
      for (Vector2& v : p) v += m_piecesOffset;
      m_pieces.push_back({0, std::move(p)});
    }
  }
  return m_pieces;
}

void PolygonCollider2D::BuildShapes(std::vector<LocalShape>& out) const {
  const auto& pieces = convexPieces();
  // Copied, not moved, since the cache must survive for the next call.
  out.insert(out.end(), pieces.begin(), pieces.end());
}

}  // namespace engine
