/*
 * Lays out hole positions for a set of named shapes. Build picks the builder for a kind, and the
 * builders rely on a few shared helpers: a lattice clipped to a region, points spaced along a
 * mirrored outline, and plain rings. Size sets the shape's reach, spacing the distance the layout
 * works with, and the bits of variant switch options whose meaning differs from kind to kind.
 * Points carry a part number for the ring, row or piece they belong to, and the spiral also
 * numbers its orbits. A builder may return an empty list when the size is too small for its shape.
 */
#include "tools/challengegen/challenge_shape.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace challengegen {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRowHex = 0.8660254f;  // row height of a hexagonal packing, in spacings

using Inside = std::function<bool(float x, float y)>;
struct P2 {
  float x, y;
};

// The orbit stays at -1 unless a builder passes one, which the spiral does to link matching holes
// of its arms.
void Add(std::vector<ShapePoint>& out, float x, float y, int part = 0, int orbit = -1) {
  out.push_back({x, y, part, orbit});
}

// Lattice points inside a mirror-symmetric region. Every row is laid out from the axis outwards so the two halves
// are exact mirror images; hexagonal rows alternate between a hole on the axis and a pair astride it.
void LatticeFill(std::vector<ShapePoint>& out, const Inside& inside, float extent, float s, bool hex, int phase,
                 int part = 0) {
  const float h = hex ? s * kRowHex : s;
  // Bit 2 of phase moves the rows up by half a row, so that two rows straddle y = 0 instead of one
  // lying on it.
  const float rowPhase = (phase & 2) ? 0.5f : 0.0f;
  // The two extra rows make up for the truncated division and the half-row shift; the region test
  // discards what lies outside.
  const int rows = static_cast<int>(extent / h) + 2;
  for (int i = -rows; i <= rows; ++i) {
    const float y = (i + rowPhase) * h;
    float off = (phase & 1) ? 0.5f : 0.0f;
    // Flips the offset on odd rows. With bit 1 clear, even rows have holes at 0, s, 2s and odd
    // rows at 0.5s, 1.5s. Masking with 1 also finds odd rows for negative i.
    if (hex && (i & 1)) off = 0.5f - off;
    for (int k = 0;; ++k) {
      const float x = s * (k + off);
      // The one exit from this loop, so extent has to cover the region's width as well as its
      // height.
      if (x > extent + s) break;
      // Skips rather than stops, because a row can leave the region and enter it again, as it does
      // across the dimple of a heart.
      if (!inside(x, y)) continue;
      Add(out, x, y, part);
      // The region is tested on the right half alone and the point copied to the left. A hole on
      // the axis is its own mirror image and must not be added twice.
      if (x > 0) Add(out, -x, y, part);
    }
  }
}

// Even-odd test: counts the edges crossed by a ray going right from the point. An edge counts when
// exactly one end lies above y, so a shared corner is not counted twice, and horizontal edges drop
// out before the division by their zero height.
bool InPolygon(const std::vector<P2>& poly, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const P2 a = poly[i], b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// `count` points evenly spaced along a closed mirror-symmetric curve given by its right half, a polyline from the
// top point on the axis to the bottom point on the axis.
void SampleMirrored(std::vector<ShapePoint>& out, const std::vector<P2>& half, int count, int part) {
  if (count < 2 || half.size() < 2) return;
  std::vector<float> acc(half.size(), 0.0f);
  for (size_t i = 1; i < half.size(); ++i)
    acc[i] = acc[i - 1] + std::hypot(half[i].x - half[i - 1].x, half[i].y - half[i - 1].y);
  // The half is measured once, so the whole curve is twice its length.
  const float step = 2.0f * acc.back() / count;
  // With 10 points j runs from 0 to 5: the top, four mirrored pairs and the bottom. With 7 it runs
  // to 3: the top and three pairs, leaving the bottom point empty.
  const int last = count / 2;  // even counts end on the bottom point
  size_t seg = 1;
  for (int j = 0; j <= last; ++j) {
    const float d = j * step;
    if (j == last && (count % 2) == 1 && d > acc.back() - step * 0.25f) break;
    while (seg + 1 < half.size() && acc[seg] < d) ++seg;
    // Repeated points in the polyline give a zero span, which would otherwise be divided by.
    const float span = acc[seg] - acc[seg - 1];
    const float t = span > 0 ? std::clamp((d - acc[seg - 1]) / span, 0.0f, 1.0f) : 0.0f;
    float x = half[seg - 1].x + (half[seg].x - half[seg - 1].x) * t;
    const float y = half[seg - 1].y + (half[seg].y - half[seg - 1].y) * t;
    // Pins the end points to the axis. A tiny positive x left by rounding would otherwise become a
    // pair of holes on top of each other.
    if (j == 0 || (j == last && count % 2 == 0)) x = 0;
    Add(out, x, y, part);
    if (x > 0) Add(out, -x, y, part);
  }
}

float HalfLength(const std::vector<P2>& half) {
  float len = 0;
  for (size_t i = 1; i < half.size(); ++i) len += std::hypot(half[i].x - half[i - 1].x, half[i].y - half[i - 1].y);
  return len;
}

// Most holes a circle of radius r holds with neighbours at least s apart.
int RingCapacity(float r, float s) {
  if (r <= s * 0.5f) return 1;
  // Neighbours among n holes are 2r*sin(pi/n) apart, solved here for n. With r = s that is pi /
  // asin(0.5) = 6, and the small addition keeps a rounded 5.99999 from dropping to 5.
  return static_cast<int>(std::floor(kPi / std::asin(std::min(1.0f, s / (2.0f * r))) + 1e-4f));
}

// Goes anticlockwise from startDeg. Starting at 90 or -90 puts a hole on the vertical axis, which
// makes a ring around x = 0 mirror-symmetric.
void Ring(std::vector<ShapePoint>& out, float cx, float cy, float r, int count, float startDeg, int part) {
  for (int i = 0; i < count; ++i) {
    const float a = (startDeg + 360.0f * i / count) * kPi / 180.0f;
    Add(out, cx + r * std::cos(a), cy + r * std::sin(a), part);
  }
}

// Right half of the heart curve, top cusp to bottom tip, scaled to a half-width of `w`.
std::vector<P2> HeartHalf(float w) {
  // The unit curve is computed once and copied for each call. Adding 3.5 moves it up so the origin
  // sits inside the body: the cusp is at 8.5/16 = 0.53 of the half-width and the tip at -13.5/16 =
  // -0.84.
  static const std::vector<P2> unit = [] {
    std::vector<P2> half;
    for (int i = 0; i <= 120; ++i) {
      const float t = kPi * i / 120.0f;
      const float st = std::sin(t);
      const float x = 16 * st * st * st;
      const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      half.push_back({x / 16.0f, (y + 3.5f) / 16.0f});
    }
    return half;
  }();
  std::vector<P2> half = unit;
  for (auto& p : half) p.x *= w, p.y *= w;
  return half;
}

std::vector<P2> Mirrored(const std::vector<P2>& half) {
  std::vector<P2> poly = half;
  // Walks back from the last point but one to the second, so the two axis points are not repeated:
  // 121 points become 240. The half must not be empty, since the index would wrap.
  for (size_t i = half.size() - 1; i-- > 1;) poly.push_back({-half[i].x, half[i].y});
  return poly;
}

// Right half of a five-pointed star outline from the top tip.
std::vector<P2> StarHalf(float outer, float inner) {
  std::vector<P2> half;
  // Steps of 36 degrees alternate between tip and inner corner, from the tip at 90 degrees to the
  // inner corner at -90.
  for (int k = 0; k <= 5; ++k) {
    const float r = (k % 2 == 0) ? outer : inner;
    const float a = (90.0f - 36.0f * k) * kPi / 180.0f;
    half.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // The cosine of -90 degrees is not exactly zero in floats, and this point belongs on the axis.
  half.back().x = 0;
  return half;
}

// Places rings from the outside in. Bit 1 asks for a centre hole, bit 2 widens the gap, and bit 4
// rounds ring counts down to multiples of six, so 13 becomes 12.
std::vector<ShapePoint> BuildRings(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  const float gap = s * ((variant & 2) ? 1.3f : 1.1f);
  const bool centre = variant & 1;
  const bool sixes = variant & 4;
  int part = 0;
  float r = size;
  for (; r >= s * 0.75f; r -= gap, ++part) {
    int m = RingCapacity(r, s);
    if (sixes && m >= 6) m -= m % 6;
    if (m < 3) break;
    Ring(out, 0, 0, r, m, 90.0f, part);
  }
  // The radius has already been reduced once more, so r + gap is the last ring placed. With size 3
  // and s 1 the rings are 3, 1.9 and 0.8, and the centre is left out because 0.8 is too close.
  if (centre && (out.empty() || r + gap >= s * 1.0f)) Add(out, 0, 0, part);
  return out;
}

// Fills a rectangle of half-width size. Bit 4 makes it taller, bit 8 keeps the corners square, and
// the two low bits shift the lattice.
std::vector<ShapePoint> BuildGrid(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  const float aspect = (variant & 4) ? 1.55f : 1.2f;
  const float w = size, h = size * aspect;
  const float rc = (variant & 8) ? 0.0f : std::min(w, h) * 0.4f;
  const float step = s * 1.08f;
  LatticeFill(
      out,
      [&](float x, float y) {
        const float ax = std::fabs(x), ay = std::fabs(y);
        if (ax > w || ay > h) return false;
        if (rc <= 0) return true;
        const float dx = ax - (w - rc), dy = ay - (h - rc);
        // Rounding matters only beyond the corner's centre in both directions. For size 5 the
        // centre is at 3, 4 with radius 2: a hole at 4, 5 stays (1 + 1 <= 4), one at 5, 5 goes (4
        // + 1 > 4).
        return dx <= 0 || dy <= 0 || dx * dx + dy * dy <= rc * rc;
      },
      std::max(w, h), step, false, variant & 3);
  return out;
}

std::vector<ShapePoint> BuildHoneycomb(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  const bool hollow = variant & 1;
  LatticeFill(
      out,
      [&](float x, float y) {
        const float ax = std::fabs(x), ay = std::fabs(y);
        // Phase 0 puts a hole at the origin and its neighbours a full spacing away, so half a
        // spacing removes just the centre.
        if (hollow && ax * ax + ay * ay < s * s * 0.25f) return false;
        // A hexagon with corners left and right.
        return ay <= kRowHex * size + 1e-3f && ax * kRowHex + ay * 0.5f <= kRowHex * size + 1e-3f;
      },
      size, s, true, 0);
  return out;
}

std::vector<ShapePoint> BuildDiamond(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  // Half-width and half-height. The height is the larger of the two, so it can serve as the
  // lattice extent.
  const float a = size * 0.8f, b = size * ((variant & 4) ? 1.5f : 1.2f);
  LatticeFill(
      out, [&](float x, float y) { return std::fabs(x) / a + std::fabs(y) / b <= 1.0f + 1e-3f; }, b, s, true,
      variant & 3);
  return out;
}

std::vector<ShapePoint> BuildHeart(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  const std::vector<P2> poly = Mirrored(HeartHalf(size));
  LatticeFill(out, [&](float x, float y) { return InPolygon(poly, x, y); }, size * 1.3f, s, true, variant & 3);
  return out;
}

std::vector<ShapePoint> BuildHeartOutline(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  auto half = HeartHalf(size);
  // Rounding the count down keeps the distance along the curve at s or more.
  SampleMirrored(out, half, static_cast<int>(std::floor(2 * HalfLength(half) / s)), 0);
  if (variant & 1) {
    const float inner = size - s * 1.45f;
    if (inner > s * 1.2f) {
      auto inHalf = HeartHalf(inner);
      // The inner heart sits a little lower so both cusps keep their distance.
      for (auto& p : inHalf) p.y -= s * 0.25f;
      SampleMirrored(out, inHalf, static_cast<int>(std::floor(2 * HalfLength(inHalf) / s)), 1);
    }
  }
  // Both lobes rise straight up out of the cusp, so the pairs just above it nearly touch and a hole in the dimple
  // looks stray: the dimple stays open.
  std::erase_if(out, [&](const ShapePoint& p) {
    // Twice |x| is the distance within a mirrored pair. The height limits spare the bottom tips:
    // the outer one is below 0, and the inner one, at least 1.2s wide and lowered by 0.25s, ends
    // below -s.
    return 2 * std::fabs(p.x) < s * 0.95f && p.y > (p.part == 0 ? 0.0f : -s);
  });
  return out;
}

std::vector<ShapePoint> BuildStar(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  const float inner = size * ((variant & 1) ? 0.5f : 0.42f);
  auto half = StarHalf(size, inner);
  int count = static_cast<int>(std::floor(2 * HalfLength(half) / s));
  // The outline has ten edges of equal length, so a multiple of ten also puts a hole on each
  // corner: 27 becomes 20, two per edge.
  count -= count % 10;  // the same number of holes on every edge
  if (count < 10) return out;
  SampleMirrored(out, half, count, 0);
  // A pentagon ring inside, pointing at the star's inner corners, and a centre hole.
  const float r = inner * 0.55f;
  // The ring ends up with 5 or 10 holes, so it shares the star's fivefold symmetry; with room for
  // fewer than 5 it is left out.
  int m = std::min(RingCapacity(r, s), 10);
  if (m >= 5) {
    m -= m % 5;
    Ring(out, 0, 0, r, m, -90.0f, 1);
  }
  if ((variant & 2) && r >= s * 1.0f) Add(out, 0, 0, 2);
  return out;
}

std::vector<ShapePoint> BuildSpiral(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  const int arms = (variant & 1) ? 2 : 3;
  // The radius grows by 1.9s * arms in a full turn, which leaves 1.9s between one arm and the
  // next.
  const float pitch = s * 1.9f * arms / (2 * kPi);  // radius gained per radian: clear lanes between the arms
  const float r0 = s * ((arms == 2) ? 0.65f : 0.7f);
  std::vector<float> thetas;
  // Walk the arm by arc length.
  for (float theta = r0 / pitch, last = -1e9f, r = r0; r <= size; theta += 0.002f) {
    r = pitch * theta;
    if (r > size) break;
    if (thetas.empty()) {
      thetas.push_back(theta);
      last = 0;
      continue;
    }
    // Adds the length of a short piece of the spiral, so holes are spaced evenly along the arm and
    // not by angle, which would spread them out as the radius grows.
    last += std::sqrt(r * r + pitch * pitch) * 0.002f;
    if (last >= s * 1.02f) {
      thetas.push_back(theta);
      last = 0;
    }
  }
  const float turn0 = (variant & 2) ? kPi * 0.5f : -kPi * 0.5f;
  for (int a = 0; a < arms; ++a)
    for (size_t i = 0; i < thetas.size(); ++i) {
      const float r = pitch * thetas[i];
      // Subtracting the first angle makes the first arm start exactly at turn0; the other arms are
      // turned copies of it.
      const float ang = thetas[i] - thetas[0] + turn0 + 2 * kPi * a / arms;
      // Holes at the same step of different arms share a part and an orbit, as they map onto each
      // other when the spiral turns.
      Add(out, r * std::cos(ang), r * std::sin(ang), static_cast<int>(i), static_cast<int>(i));
    }
  if (variant & 4) Add(out, 0, 0, -1, 1000000);
  return out;
}

std::vector<ShapePoint> BuildFlower(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  const int petals = (variant & 1) ? 6 : 5;
  const float rc = s * 1.05f;
  // Chosen so that the petals end exactly at size: with s 1 and size 5 it is 1.425, the petal
  // centres lie at 3.575, and 3.575 + 1.425 = 5.
  const float rp = (size - rc - s * 1.1f) * 0.5f;
  if (rp < s * 0.6f) return out;
  const float d = rc + s * 1.1f + rp;
  const int q = RingCapacity(rp, s);
  if (q < 5) return out;  // smaller petals read as triangles, not petals
  if (variant & 2) Add(out, 0, 0, 0);
  Ring(out, 0, 0, rc, (variant & 2) ? 6 : 5, 90.0f, 0);
  for (int p = 0; p < petals; ++p) {
    const float a = 90.0f + 360.0f * p / petals;
    const float ar = a * kPi / 180.0f;
    // With five petals the parts are 1, 2, 3, 3, 2, and part 0 is the core.
    const int part = 1 + std::min(p, petals - p);  // mirrored petals share a part
    Ring(out, d * std::cos(ar), d * std::sin(ar), rp, q, a, part);
  }
  return out;
}

// Rows hang down from y = 0, each one hole longer than the row above, so the result is not centred
// on the origin.
std::vector<ShapePoint> BuildTriangle(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  const int first = 1 + (variant & 3);  // 1 = a pointed pyramid, more = a cut top
  const float h = s * kRowHex;
  // Rows cut from the top are also taken off the count, so the base keeps its width. With s 1 and
  // size 2 a pointed pyramid has rows of 1 to 5 holes, and first = 3 leaves 3, 4 and 5.
  const int rows = static_cast<int>(std::floor(size * 2.0f / h)) + 1 - (first - 1);
  const bool hollow = variant & 4;
  for (int i = 0; i < rows; ++i) {
    const int n = first + i;
    const float y = -i * h;
    for (int j = 0; j < n; ++j) {
      // Keeps the first and last rows whole and just the two end holes of the rows between.
      if (hollow && i > 0 && i < rows - 1 && j > 0 && j < n - 1) continue;
      Add(out, (j - (n - 1) * 0.5f) * s, y, i);
    }
  }
  return out;
}

std::vector<ShapePoint> BuildCross(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  // The lower limit keeps the bars from becoming too thin for the lattice at small sizes.
  const float arm = std::max(s * 0.6f, size * ((variant & 4) ? 0.38f : 0.3f));
  const float tall = size * 1.25f;
  LatticeFill(
      out,
      [&](float x, float y) {
        const float ax = std::fabs(x);
        // The crossbar sits a fifth of the half-height above the middle, which gives a longer
        // lower leg.
        return (ax <= arm && std::fabs(y) <= tall) || (ax <= size && std::fabs(y - tall * 0.2f) <= arm);
      },
      tall, s * 1.05f, false, variant & 3);
  return out;
}

std::vector<ShapePoint> BuildSquares(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  const bool turned = variant & 1;
  const float gap = s * ((variant & 2) ? 1.45f : 1.15f);
  int part = 0;
  float l = size;
  for (; l >= s * 0.5f; l -= gap, ++part) {
    const int per = std::max(1, static_cast<int>(std::floor(2 * l / (s * (turned ? 0.7071f : 1.0f)))));
    for (int side = 0; side < 4; ++side)
      for (int j = 0; j < per; ++j) {
        // A side starts on its corner and stops before the next one, which the following side
        // supplies, so corners are not doubled. With l = 1 and two holes per side, t is -1 and 0.
        const float t = -l + 2 * l * j / per;
        float x = 0, y = 0;
        switch (side) {
          case 0: x = t, y = l; break;
          case 1: x = l, y = -t; break;
          case 2: x = -t, y = -l; break;
          default: x = -l, y = t; break;
        }
        if (turned) {
          // Turns the square by 45 degrees into a diamond, whose corners then reach 1.414 times l.
          const float rx = (x - y) * 0.7071068f, ry = (x + y) * 0.7071068f;
          x = rx, y = ry;
        }
        Add(out, x, y, part);
      }
  }
  if ((variant & 4) && l + gap >= s * 1.1f) Add(out, 0, 0, part);
  return out;
}

std::vector<ShapePoint> BuildDisc(float size, float s, int variant) {
  std::vector<ShapePoint> out;
  // A circle clipped from the hexagonal lattice, with a small margin for holes lying right on the
  // rim.
  LatticeFill(out, [&](float x, float y) { return x * x + y * y <= size * size + 1e-3f; }, size, s, true,
              variant & 3);
  return out;
}

}  // namespace

const std::vector<ShapeKind>& ChallengeShape::Kinds() {
  static const std::vector<ShapeKind> kinds{ShapeKind::Rings,   ShapeKind::Grid,     ShapeKind::Honeycomb,
                                            ShapeKind::Diamond, ShapeKind::Heart,    ShapeKind::HeartOutline,
                                            ShapeKind::Star,    ShapeKind::Spiral,   ShapeKind::Flower,
                                            ShapeKind::Triangle, ShapeKind::Cross,   ShapeKind::Squares,
                                            ShapeKind::Disc};
  return kinds;
}

// There is no default case, so a compiler can warn when a new kind lacks a name; a value outside
// the enum gives "?".
std::string ChallengeShape::Name(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Rings: return "rings";
    case ShapeKind::Grid: return "grid";
    case ShapeKind::Honeycomb: return "honeycomb";
    case ShapeKind::Diamond: return "diamond";
    case ShapeKind::Heart: return "heart";
    case ShapeKind::HeartOutline: return "heart-outline";
    case ShapeKind::Star: return "star";
    case ShapeKind::Spiral: return "spiral";
    case ShapeKind::Flower: return "flower";
    case ShapeKind::Triangle: return "triangle";
    case ShapeKind::Cross: return "cross";
    case ShapeKind::Squares: return "squares";
    case ShapeKind::Disc: return "disc";
  }
  return "?";
}

// Build does not apply these minimums; comparing them with the number of points it returns is left
// to the caller.
int ChallengeShape::MinHoles(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Rings: return 6;
    case ShapeKind::Grid: return 6;
    case ShapeKind::Honeycomb: return 7;
    case ShapeKind::Diamond: return 9;
    case ShapeKind::Triangle: return 10;
    case ShapeKind::Squares: return 12;
    case ShapeKind::Disc: return 12;
    case ShapeKind::Cross: return 13;
    case ShapeKind::HeartOutline: return 14;
    case ShapeKind::Star: return 20;
    case ShapeKind::Spiral: return 16;
    case ShapeKind::Heart: return 20;
    case ShapeKind::Flower: return 26;
  }
  return 6;
}

// Spacing must be above zero: the ring and square loops shrink by a multiple of it and would not
// end otherwise.
std::vector<ShapePoint> ChallengeShape::Build(ShapeKind kind, float size, float spacing, int variant) {
  switch (kind) {
    case ShapeKind::Rings: return BuildRings(size, spacing, variant);
    case ShapeKind::Grid: return BuildGrid(size, spacing, variant);
    case ShapeKind::Honeycomb: return BuildHoneycomb(size, spacing, variant);
    case ShapeKind::Diamond: return BuildDiamond(size, spacing, variant);
    case ShapeKind::Heart: return BuildHeart(size, spacing, variant);
    case ShapeKind::HeartOutline: return BuildHeartOutline(size, spacing, variant);
    case ShapeKind::Star: return BuildStar(size, spacing, variant);
    case ShapeKind::Spiral: return BuildSpiral(size, spacing, variant);
    case ShapeKind::Flower: return BuildFlower(size, spacing, variant);
    case ShapeKind::Triangle: return BuildTriangle(size, spacing, variant);
    case ShapeKind::Cross: return BuildCross(size, spacing, variant);
    case ShapeKind::Squares: return BuildSquares(size, spacing, variant);
    case ShapeKind::Disc: return BuildDisc(size, spacing, variant);
  }
  return {};
}

}  // namespace challengegen
