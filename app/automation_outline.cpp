/*
 * Reports board and camera geometry as JSON for the automation state. A board's collider paths are
 * shifted by the collider's offset, joined into loops and sorted while still in the board's own
 * space; only then is each point taken to the world, so the answer follows the board's transform
 * at the time of the call.
 */
#include "app/automation_outline.h"

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "game/art/board_outline.h"
#include "game/puzzle/board_item.h"

namespace app {
namespace {

// Shoelace sum: positive for a counter-clockwise loop, negative for a clockwise one. The square
// (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1; reversed it gives -1.
double SignedArea(const std::vector<engine::PointF>& loop) {
  double a = 0;
  for (size_t i = 0, n = loop.size(); i < n; ++i)
    a += static_cast<double>(loop[i].x) * loop[(i + 1) % n].y - static_cast<double>(loop[(i + 1) % n].x) * loop[i].y;
  return a * 0.5;
}

}  // namespace

engine::Json BoardOutlineLoops(const game::Board_Item& board) {
  engine::Json loops = engine::Json::array();
  const engine::PolygonCollider2D* collider = board.outline();
  if (!collider) return loops;
  std::vector<std::vector<engine::PointF>> pieces;
  for (int i = 0; i < collider->pathCount(); ++i) {
    std::vector<engine::PointF> piece;
    for (const engine::Vector2& p : collider->GetPath(i))
      piece.push_back({p.x + collider->offset().x, p.y + collider->offset().y});
    pieces.push_back(std::move(piece));
  }
  std::vector<std::vector<engine::PointF>> joined = game::BoardOutline::Joined(pieces).polygons;
  // Outer loops (positive area) before holes, each group by size, so the first loop is the board's rim.
  std::stable_sort(joined.begin(), joined.end(), [](const auto& a, const auto& b) {
    const double sa = SignedArea(a), sb = SignedArea(b);
    // Areas 4, -1 and 9 come out as 9, 4, -1. BoardState relies on this when it takes the first
    // loop as the outline.
    if ((sa > 0) != (sb > 0)) return sa > 0;
    return std::abs(sa) > std::abs(sb);
  });
  const engine::Transform* t = board.transform();
  for (const auto& loop : joined) {
    engine::Json points = engine::Json::array();
    for (const engine::PointF& p : loop) {
      const engine::Vector3 w = t->TransformPoint(engine::Vector3{p.x, p.y, 0});
      points.push_back(engine::Json::array({w.x, w.y}));
    }
    loops.push_back(std::move(points));
  }
  return loops;
}

engine::Json CameraState() {
  const engine::Camera* camera = engine::Camera::main();
  // Becomes JSON null, which CurrentState tests for before it reads the fields.
  if (!camera) return nullptr;
  const engine::Vector3 p = camera->transform()->position();
  return engine::Json{{"position", engine::Json::array({p.x, p.y})}, {"pixelsPerUnit", camera->pixelsPerUnit()}};
}

}  // namespace app
