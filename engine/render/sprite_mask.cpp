/*
 * Turns a mask's sprite alpha, or a circle, into screen triangles for the shape or for everything
 * around it, and answers point tests against the same shape. Sprite masks go through a cached
 * grid: RebuildCells samples the texture into horizontal runs of solid cells, and LocalQuad places
 * that grid around the pivot. The drawing and hit-test methods refresh the cache themselves, so
 * callers need no set-up call. Enabled masks register in a shared list of raw pointers, which the
 * disable and destroy hooks must keep free of dead entries.
 */
#include "engine/render/sprite_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

constexpr int kMaxCells = 64;
constexpr int kCircleSegments = 48;

std::vector<SpriteMask*>& Enabled() {
  static std::vector<SpriteMask*> v;
  return v;
}

// Corners must run around the perimeter, since the quad is split along the diagonal from q[0] to
// q[2]. Indices are offset by the vertices already present, so several shapes can share one
// buffer.
void AddQuad(std::vector<Vector2>& pos, std::vector<int>& idx, const Vector2 q[4]) {
  int base = static_cast<int>(pos.size());
  for (int i = 0; i < 4; ++i) pos.push_back(q[i]);
  for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
}

// The outside of a convex screen polygon, as one strip beyond each edge. Cutting is idempotent, so the strips may
// overlap; together they cover everything in `box` that is not inside the polygon.
void ComplementStrips(const std::vector<Vector2>& polygon, const ScreenRect& box, std::vector<Vector2>& pos,
                      std::vector<int>& idx) {
  size_t n = polygon.size();
  float area = 0;
  // Twice the signed area: positive when the corners run counter-clockwise with y up. A mirrored
  // transform flips the sign, and the outward normal below flips with it.
  for (size_t i = 0; i < n; ++i) area += Vector2::Cross(polygon[i], polygon[(i + 1) % n]);
  // A polygon with no area has no inside, so the whole box counts as outside.
  if (n < 3 || std::fabs(area) < 1e-6f) {
    Vector2 q[4] = {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
    AddQuad(pos, idx, q);
    return;
  }
  // Longer than the box's diagonal, so a strip starting at a polygon touching the box reaches past
  // its far side.
  float far = (box.width() + box.height()) * 2.0f + 10.0f;
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = polygon[i], b = polygon[(i + 1) % n];
    Vector2 e = (b - a).Normalized();
    Vector2 out = area > 0 ? Vector2{e.y, -e.x} : Vector2{-e.y, e.x};
    Vector2 a0 = a - e * far, b0 = b + e * far;
    Vector2 q[4] = {a0, b0, b0 + out * far, a0 + out * far};
    AddQuad(pos, idx, q);
  }
}

}  // namespace

const std::vector<SpriteMask*>& SpriteMask::enabledMasks() { return Enabled(); }

void SpriteMask::OnEnable() {
  // The search keeps a mask from being listed twice if it is enabled again while already present.
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void SpriteMask::OnDisable() { std::erase(Enabled(), this); }
void SpriteMask::OnDestroy() { std::erase(Enabled(), this); }

void SpriteMask::SetSprite(const Sprite& sprite) {
  m_sprite = sprite;
  m_builtVersion = 0;
}

void SpriteMask::SetSprite(const std::string& name) { SetSprite(SpriteLibrary::Get(name)); }

// Puts the pivot at the local origin: a 2 by 1 unit sprite with pivot (0.5, 0.5) spans (-1, -0.5)
// to (1, 0.5). Without a valid sprite it is the square around the circle.
void SpriteMask::LocalQuad(Vector2& min, Vector2& max) const {
  if (m_sprite.valid()) {
    Vector2 s = m_sprite.size();
    min = {-m_sprite.pivot.x * s.x, -m_sprite.pivot.y * s.y};
    max = min + s;
  } else {
    min = {-circleRadius, -circleRadius};
    max = {circleRadius, circleRadius};
  }
}

void SpriteMask::RebuildCells() const {
  uint64_t version = TextureCache::Version(m_sprite.texture);
  // The runs depend on the texture's contents, the cutoff and the sprite, so a change in any of
  // them forces a new sampling.
  if (version == m_builtVersion && m_builtCutoff == alphaCutoff && m_builtSprite == m_sprite) return;
  m_builtVersion = version;
  m_builtCutoff = alphaCutoff;
  m_builtSprite = m_sprite;
  m_runs.clear();
  m_cellsX = m_cellsY = 0;
  const std::vector<uint8_t>* px = TextureCache::Pixels(m_sprite.texture);
  int tw = 0, th = 0;
  if (!px || !TextureCache::Size(m_sprite.texture, tw, th)) return;
  const PixelRect& r = m_sprite.rect;
  m_cellsX = std::clamp(r.width, 1, kMaxCells);
  m_cellsY = std::clamp(r.height, 1, kMaxCells);
  // Rounds up so that a byte passes only at or above the cutoff: 0.5 gives 127.5, hence 128. The
  // test below uses at least 1, so fully transparent pixels stay out even with a cutoff of 0.
  int cutoff = static_cast<int>(std::ceil(std::clamp(alphaCutoff, 0.0f, 1.0f) * 255.0f));
  for (int cy = 0; cy < m_cellsY; ++cy) {
    // cy counts from the bottom; texture rows from the top.
    int sy = r.y + r.height - 1 - static_cast<int>((cy + 0.5f) * r.height / m_cellsY);
    int start = -1;
    // Goes one step past the last column, where solid stays false, to close a run that touches the
    // right edge.
    for (int cx = 0; cx <= m_cellsX; ++cx) {
      bool solid = false;
      if (cx < m_cellsX) {
        // Samples the cell's centre: with a width of 256 and 64 cells, cell 0 reads column 2 of
        // the region.
        int sx = r.x + static_cast<int>((cx + 0.5f) * r.width / m_cellsX);
        if (sx >= 0 && sy >= 0 && sx < tw && sy < th)
          solid = (*px)[(static_cast<size_t>(sy) * tw + sx) * 4 + 3] >= std::max(cutoff, 1);
      }
      if (solid && start < 0) start = cx;
      if (!solid && start >= 0) {
        // The end column is exclusive. Rows are appended in rising order, which
        // ShapeComplementTriangles relies on.
        m_runs.insert(m_runs.end(), {start, cx, cy});
        start = -1;
      }
    }
  }
}

void SpriteMask::ShapeTriangles(const DrawSpace& space, std::vector<Vector2>& positions,
                                std::vector<int>& indices) const {
  const Transform* t = transform();
  auto toScreen = [&](Vector2 local) { return space.ToScreen(t->TransformPoint(Vector3{local.x, local.y, 0})); };
  if (!m_sprite.valid()) {
    // The circle is a triangle fan around this centre vertex; the modulo below joins the last rim
    // point back to the first.
    int base = static_cast<int>(positions.size());
    positions.push_back(toScreen({0, 0}));
    for (int i = 0; i < kCircleSegments; ++i) {
      float a = 2.0f * kPi * i / kCircleSegments;
      positions.push_back(toScreen({std::cos(a) * circleRadius, std::sin(a) * circleRadius}));
    }
    for (int i = 0; i < kCircleSegments; ++i) {
      indices.push_back(base);
      indices.push_back(base + 1 + i);
      indices.push_back(base + 1 + (i + 1) % kCircleSegments);
    }
    return;
  }
  RebuildCells();
  Vector2 min, max;
  LocalQuad(min, max);
  // The lower limit of 1 avoids dividing by zero when no pixels were available and the grid is
  // empty.
  float cw = (max.x - min.x) / std::max(1, m_cellsX), chh = (max.y - min.y) / std::max(1, m_cellsY);
  for (size_t i = 0; i + 2 < m_runs.size(); i += 3) {
    float x0 = min.x + m_runs[i] * cw, x1 = min.x + m_runs[i + 1] * cw;
    float y0 = min.y + m_runs[i + 2] * chh, y1 = y0 + chh;
    Vector2 q[4] = {toScreen({x0, y0}), toScreen({x1, y0}), toScreen({x1, y1}), toScreen({x0, y1})};
    AddQuad(positions, indices, q);
  }
}

// Covers the area beyond the outline with strips first, then, for a sprite, fills the holes within
// its quad row by row.
void SpriteMask::ShapeComplementTriangles(const DrawSpace& space, const ScreenRect& box,
                                          std::vector<Vector2>& positions, std::vector<int>& indices) const {
  const Transform* t = transform();
  auto toScreen = [&](Vector2 local) { return space.ToScreen(t->TransformPoint(Vector3{local.x, local.y, 0})); };
  std::vector<Vector2> outline;
  if (!m_sprite.valid()) {
    for (int i = 0; i < kCircleSegments; ++i) {
      float a = 2.0f * kPi * i / kCircleSegments;
      outline.push_back(toScreen({std::cos(a) * circleRadius, std::sin(a) * circleRadius}));
    }
    ComplementStrips(outline, box, positions, indices);
    return;
  }
  RebuildCells();
  Vector2 min, max;
  LocalQuad(min, max);
  outline = {toScreen(min), toScreen({max.x, min.y}), toScreen(max), toScreen({min.x, max.y})};
  ComplementStrips(outline, box, positions, indices);
  // Inside the quad: the gaps between the solid runs of each row.
  float cw = (max.x - min.x) / std::max(1, m_cellsX), chh = (max.y - min.y) / std::max(1, m_cellsY);
  // Advances through the runs once across all rows, so each row starts where the previous one
  // stopped.
  size_t i = 0;
  for (int cy = 0; cy < m_cellsY; ++cy) {
    int x = 0;
    auto gap = [&](int from, int to) {
      if (to <= from) return;
      float x0 = min.x + from * cw, x1 = min.x + to * cw, y0 = min.y + cy * chh, y1 = y0 + chh;
      Vector2 q[4] = {toScreen({x0, y0}), toScreen({x1, y0}), toScreen({x1, y1}), toScreen({x0, y1})};
      AddQuad(positions, indices, q);
    };
    // In a row of 8 cells with one run from 2 to 5, this emits the gap 0 to 2 and the call after
    // the loop emits 5 to 8. A row without runs becomes one full-width gap.
    while (i + 2 < m_runs.size() && m_runs[i + 2] == cy) {
      gap(x, m_runs[i]);
      x = m_runs[i + 1];
      i += 3;
    }
    gap(x, m_cellsX);
  }
}

// Transforms all four corners rather than just min and max, because rotation can make any of them
// the extreme.
ScreenRect SpriteMask::ScreenBounds(const DrawSpace& space) const {
  Vector2 min, max;
  LocalQuad(min, max);
  const Transform* t = transform();
  Vector2 c[4];
  Vector2 local[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  for (int i = 0; i < 4; ++i) c[i] = space.ToScreen(t->TransformPoint(Vector3{local[i].x, local[i].y, 0}));
  return ScreenRect::Around(c, 4);
}

bool SpriteMask::ContainsWorldPoint(Vector2 world) const {
  Vector3 l = transform()->InverseTransformPoint(Vector3{world.x, world.y, 0});
  // Tests the exact circle, whereas the drawn shape is a polygon with kCircleSegments sides lying
  // just inside it.
  if (!m_sprite.valid()) return l.x * l.x + l.y * l.y <= circleRadius * circleRadius;
  RebuildCells();
  Vector2 min, max;
  LocalQuad(min, max);
  // The upper edges are exclusive, matching the half-open runs, so a point on the right or top
  // border is outside.
  if (l.x < min.x || l.y < min.y || l.x >= max.x || l.y >= max.y) return false;
  int cx = static_cast<int>((l.x - min.x) / (max.x - min.x) * m_cellsX);
  int cy = static_cast<int>((l.y - min.y) / (max.y - min.y) * m_cellsY);
  for (size_t i = 0; i + 2 < m_runs.size(); i += 3)
    if (m_runs[i + 2] == cy && cx >= m_runs[i] && cx < m_runs[i + 1]) return true;
  return false;
}

}  // namespace engine
