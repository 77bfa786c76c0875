/*
 * Builds the days in order, each from a shape, a spacing, a colouring and a set of colour
 * families. For each day, shape kinds are ranked, a layout with a suitable hole count is searched
 * for and placed, its symmetry orbits are coloured, and distinguishable families are matched to
 * the colour ids. A step that fails returns nothing, and the caller moves on to the next scheme,
 * variant or kind. One random stream feeds the choices, so adding, dropping or reordering a draw
 * changes what follows. Each day also depends on earlier ones through the previous hole count, the
 * kinds used and yesterday's colours.
 */
#include "tools/challengegen/challenge_generator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/random.h"
#include "tools/challengegen/challenge_frame.h"
#include "tools/challengegen/challenge_palette.h"

namespace challengegen {
namespace {

// Whole hundredths let mirror images and positions be compared exactly, which floats would not.
struct Hole {
  int x, y;  // hundredths of a world unit
  int part;
  // Starts as the shape's own value; Place replaces it with an index from 0 to orbitCount - 1,
  // which ColourOrbits uses to index its vectors.
  int orbit;
};

struct Layout {
  std::vector<Hole> holes;
  // True when no point carries an orbit of its own; orbits are then left and right pairs.
  bool mirrored = true;
  int orbitCount = 0;
};

// Layouts start this far apart and close up until they fit the play area, world units.
constexpr float kMaxSpacing = 2.5f;

// lround rounds halves away from zero, so Cents(-v) equals -Cents(v). The mirror check in Place
// relies on that.
int Cents(float v) { return static_cast<int>(std::lround(static_cast<double>(v) * 100.0)); }

// Rounds to hundredths, checks the mirror symmetry survived, moves the layout into the play area and checks it
// fits with its holes far enough apart. Nothing when any of that fails.
std::optional<Layout> Place(const std::vector<ShapePoint>& points, float spacing) {
  Layout layout;
  layout.mirrored = std::all_of(points.begin(), points.end(), [](const ShapePoint& p) { return p.orbit < 0; });
  for (const auto& p : points) {
    int x = Cents(p.x);
    // A hole within a hundredth of the axis is put on it and becomes its own mirror image; left at
    // 1, it would lack a partner at -1.
    if (layout.mirrored && std::abs(x) <= 1) x = 0;
    layout.holes.push_back({x, Cents(p.y), p.part, p.orbit});
  }
  if (layout.holes.empty()) return std::nullopt;
  // Flipping x must give the same set of positions; sorting both lists makes the comparison
  // independent of point order.
  if (layout.mirrored) {
    std::vector<std::pair<int, int>> a, b;
    for (const auto& h : layout.holes) {
      a.push_back({h.x, h.y});
      b.push_back({-h.x, h.y});
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) return std::nullopt;
  }
  int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
  for (const auto& h : layout.holes) {
    minX = std::min(minX, h.x), maxX = std::max(maxX, h.x);
    minY = std::min(minY, h.y), maxY = std::max(maxY, h.y);
  }
  // Mirrored layouts are centred on their box (x is already centred); turning ones on their own centre.
  const int centreY = Cents(ChallengeFrame::kCentreY);
  // The centre is at -50, so a mirrored layout spanning -300 to 500 has its middle at 100, moves
  // by -150 and ends at -450 to 350. A turning layout keeps its origin as pivot, because its box
  // may not be centred on it.
  const int dy = layout.mirrored ? centreY - (minY + maxY) / 2 : centreY;
  for (auto& h : layout.holes) h.y += dy;
  // Inside the play area after rounding too.
  const int loX = static_cast<int>(std::ceil(ChallengeFrame::kMinX * 100.0)), hiX = -loX;
  const int loY = static_cast<int>(std::ceil(ChallengeFrame::kMinY * 100.0));
  const int hiY = static_cast<int>(std::floor(ChallengeFrame::kMaxY * 100.0));
  for (const auto& h : layout.holes)
    if (h.x < loX || h.x > hiX || h.y < loY || h.y > hiY) return std::nullopt;
  // Holes may sit up to 8% closer than the nominal spacing, but not under 1.27 units: spacing 2.5
  // demands 2.30, while 1.3 demands 1.27 instead of 1.196.
  const double minDist = std::max(static_cast<double>(ChallengeFrame::kMinSpacing) + 0.02, spacing * 0.92) * 100.0;
  for (size_t i = 0; i < layout.holes.size(); ++i)
    for (size_t j = i + 1; j < layout.holes.size(); ++j) {
      const double dx = layout.holes[i].x - layout.holes[j].x, dyy = layout.holes[i].y - layout.holes[j].y;
      if (dx * dx + dyy * dyy < minDist * minDist) return std::nullopt;
    }
  // Orbits: mirror pairs, or the shape's own turning orbits.
  std::map<std::pair<int, int>, int> ids;
  for (auto& h : layout.holes) {
    // Holes at (120, 300) and (-120, 300) share the key (120, 300) and so one orbit; a hole on the
    // axis forms an orbit alone. Ids are handed out in order of first appearance, without gaps.
    const std::pair<int, int> key = layout.mirrored ? std::make_pair(std::abs(h.x), h.y) : std::make_pair(h.orbit, 0);
    auto it = ids.find(key);
    if (it == ids.end()) it = ids.emplace(key, static_cast<int>(ids.size())).first;
    h.orbit = it->second;
  }
  layout.orbitCount = static_cast<int>(ids.size());
  return layout;
}

// Schemes worth trying for each kind; the caller shuffles them, so the order is no ranking, though
// changing it alters what a seed produces. ColourOrbits refuses angle and height schemes for
// layouts that are not mirrored, so a kind with such layouts needs RadialBands or PartCycle here.
std::vector<ColourScheme> SchemesFor(ShapeKind kind) {
  using S = ColourScheme;
  switch (kind) {
    case ShapeKind::Rings: return {S::PartCycle, S::RadialBands, S::AngleSectors, S::AngleCycle};
    case ShapeKind::Grid: return {S::HeightBands, S::HeightCycle, S::RadialBands, S::AngleSectors};
    case ShapeKind::Honeycomb: return {S::RadialBands, S::AngleSectors, S::AngleCycle};
    case ShapeKind::Diamond: return {S::HeightBands, S::RadialBands, S::HeightCycle};
    case ShapeKind::Heart: return {S::HeightBands, S::RadialBands, S::AngleSectors};
    case ShapeKind::HeartOutline: return {S::PartCycle, S::AngleSectors, S::AngleCycle, S::HeightBands};
    case ShapeKind::Star: return {S::PartCycle, S::AngleCycle, S::AngleSectors};
    case ShapeKind::Spiral: return {S::RadialBands, S::PartCycle};
    case ShapeKind::Flower: return {S::PartCycle, S::AngleSectors, S::RadialBands};
    case ShapeKind::Triangle: return {S::HeightBands, S::HeightCycle, S::RadialBands};
    case ShapeKind::Cross: return {S::RadialBands, S::HeightBands, S::AngleSectors};
    case ShapeKind::Squares: return {S::PartCycle, S::AngleCycle, S::HeightBands};
    case ShapeKind::Disc: return {S::RadialBands, S::AngleSectors, S::AngleCycle};
  }
  return {S::RadialBands};
}

// Summary of one orbit, used as sort key and weight so that all its holes get the same colour.
struct OrbitInfo {
  int id = 0;
  int size = 0;
  int part = 0;
  double r = 0;      // distance from the layout's centre
  double angle = 0;  // from straight up, 0..pi (mirror images share it)
  int y = 0;         // top of the orbit, hundredths
  int ax = 0;        // |x| of the orbit, hundredths
};

// Colour of every orbit under a scheme, or nothing when the scheme cannot give k balanced colours here.
std::optional<std::vector<int>> ColourOrbits(const Layout& layout, ColourScheme scheme, int k) {
  const int centreY = Cents(ChallengeFrame::kCentreY);
  std::vector<OrbitInfo> orbits(layout.orbitCount);
  // Extreme starting values let the first hole of each orbit win the min and max below.
  for (int i = 0; i < layout.orbitCount; ++i) orbits[i].id = i, orbits[i].part = 1 << 30, orbits[i].y = -(1 << 30);
  for (const auto& h : layout.holes) {
    OrbitInfo& o = orbits[h.orbit];
    o.size++;
    o.part = std::min(o.part, h.part);
    // Overwritten by each hole of the orbit; the two holes of a mirror pair give the same r, angle
    // and ax.
    o.r = std::hypot(h.x / 100.0, (h.y - centreY) / 100.0);
    // The arguments are swapped from the usual atan2(y, x), so 0 is straight up, pi/2 sideways and
    // pi straight down.
    o.angle = std::atan2(std::abs(h.x) / 100.0, (h.y - centreY) / 100.0);
    o.y = std::max(o.y, h.y);
    o.ax = std::abs(h.x);
  }
  if (!layout.mirrored && (scheme == ColourScheme::AngleSectors || scheme == ColourScheme::AngleCycle ||
                           scheme == ColourScheme::HeightBands || scheme == ColourScheme::HeightCycle))
    return std::nullopt;  // only the distance from the centre and the arm position survive a turn
  // Rounds to tenths of a unit so nearly equal distances count as one ring: 2.31 and 2.34 both
  // give 23. Comparing rounded keys, not a tolerance, keeps the sort order consistent.
  auto rkey = [](const OrbitInfo& o) { return std::lround(o.r * 10); };
  std::vector<OrbitInfo> sorted = orbits;
  std::vector<int> colour(layout.orbitCount, -1);
  const int n = static_cast<int>(layout.holes.size());
  // Cuts the sorted orbits into k runs of roughly equal hole count, never splitting an orbit. With
  // 20 holes in pairs and k = 3, the colour advances once 8 and then 14 holes are placed, giving
  // 8, 6 and 6.
  auto contiguous = [&]() {
    int c = 0, acc = 0;
    for (const auto& o : sorted) {
      colour[o.id] = c;
      acc += o.size;
      if (c + 1 < k && acc * k >= (c + 1) * n) ++c;
    }
  };
  // Maps the distinct keys to 0, 1, 2 and so on in ascending order, so parts 0, 2 and 5 become 0,
  // 1 and 2 and cycling skips no colour over gaps.
  auto ranks = [&](auto key) {
    std::map<long, int> rank;
    for (const auto& o : sorted) rank.emplace(key(o), 0);
    int i = 0;
    for (auto& [kk, v] : rank) v = i++;
    return rank;
  };
  switch (scheme) {
    case ColourScheme::RadialBands:
      std::sort(sorted.begin(), sorted.end(), [&](const OrbitInfo& a, const OrbitInfo& b) {
        // Turning layouts are taken part by part first, and only then outwards within a part.
        if (!layout.mirrored && a.part != b.part) return a.part < b.part;
        if (rkey(a) != rkey(b)) return rkey(a) < rkey(b);
        return a.angle < b.angle;
      });
      contiguous();
      break;
    case ColourScheme::HeightBands:
      std::sort(sorted.begin(), sorted.end(), [](const OrbitInfo& a, const OrbitInfo& b) {
        return a.y != b.y ? a.y > b.y : a.ax < b.ax;
      });
      contiguous();
      break;
    case ColourScheme::AngleSectors:
      std::sort(sorted.begin(), sorted.end(), [&](const OrbitInfo& a, const OrbitInfo& b) {
        const long ka = std::lround(a.angle * 1000), kb = std::lround(b.angle * 1000);
        return ka != kb ? ka < kb : rkey(a) < rkey(b);
      });
      contiguous();
      break;
    case ColourScheme::PartCycle: {
      auto rank = ranks([](const OrbitInfo& o) { return static_cast<long>(o.part); });
      // With fewer parts than colours some colour would go unused. Four parts and k = 2 give 0, 1,
      // 0, 1.
      if (static_cast<int>(rank.size()) < k) return std::nullopt;
      for (const auto& o : sorted) colour[o.id] = rank[o.part] % k;
      break;
    }
    case ColourScheme::AngleCycle: {
      // Sorting by part first keeps each part in one run, which the index reset below depends on.
      std::sort(sorted.begin(), sorted.end(), [](const OrbitInfo& a, const OrbitInfo& b) {
        return a.part != b.part ? a.part < b.part : a.angle < b.angle;
      });
      auto rank = ranks([](const OrbitInfo& o) { return static_cast<long>(o.part); });
      int index = 0, lastPart = -(1 << 30);
      for (const auto& o : sorted) {
        if (o.part != lastPart) index = 0, lastPart = o.part;
        // Each part starts one colour later than the one before: with k = 3 the first runs 0, 1, 2
        // and the second 1, 2, 0, so neighbouring parts do not line up.
        colour[o.id] = (index++ + rank[o.part]) % k;
      }
      break;
    }
    case ColourScheme::HeightCycle: {
      // Rows are ranked from the lowest y, so the bottom row gets colour 0.
      auto rank = ranks([](const OrbitInfo& o) { return static_cast<long>(o.y); });
      if (static_cast<int>(rank.size()) < k) return std::nullopt;
      for (const auto& o : sorted) colour[o.id] = rank[o.y] % k;
      break;
    }
  }
  std::vector<int> count(k, 0);
  // Each scheme that gets this far has coloured every orbit, so the initial -1 is never used as an
  // index.
  for (const auto& o : orbits) count[colour[o.id]] += o.size;
  const int lo = *std::min_element(count.begin(), count.end()), hi = *std::max_element(count.begin(), count.end());
  // Each colour needs two holes or more, and the largest may have at most four times the smallest:
  // counts 3, 5, 12 pass, 3, 5, 13 do not. A colour left empty fails here too.
  if (lo < 2 || hi > 4 * lo) return std::nullopt;
  return colour;
}

// k colour families the player can tell apart, in a seeded order. The plainest colours come first so the small
// early days are the easiest to read; at most two of the purples share a day.
std::optional<std::vector<int>> PickFamilies(int k, const std::vector<std::string>& yesterday,
                                             engine::Random::Stream& random) {
  const auto& families = ChallengePalette::Families();
  static const std::vector<std::vector<std::string>> tiers{
      {"red", "yellow", "green", "cyan", "cream"},
      {"pink", "magenta", "grey", "gold", "purple"},
      {"lavender", "violet", "indigo"},
  };
  static const std::vector<std::string> purples{"purple", "lavender", "violet", "indigo"};
  std::vector<int> order;
  for (const auto& tier : tiers) {
    std::vector<int> t;
    for (const auto& name : tier)
      for (size_t i = 0; i < families.size(); ++i)
        if (families[i].name == name) t.push_back(static_cast<int>(i));
    // Fisher-Yates shuffle; it relies on Range leaving out its upper bound.
    for (size_t i = t.size(); i-- > 1;) std::swap(t[i], t[random.Range(0, static_cast<int>(i) + 1)]);
    // Yesterday's colours go to the back of their tier so consecutive days look different.
    std::stable_partition(t.begin(), t.end(), [&](int f) {
      return std::find(yesterday.begin(), yesterday.end(), families[f].name) == yesterday.end();
    });
    order.insert(order.end(), t.begin(), t.end());
  }
  auto isPurple = [&](int f) { return std::find(purples.begin(), purples.end(), families[f].name) != purples.end(); };
  std::vector<int> picked;
  int purpleCount = 0;
  for (int f : order) {
    if (static_cast<int>(picked.size()) == k) break;
    if (isPurple(f) && purpleCount >= 2) continue;
    bool ok = true;
    // Both the hole and the nail colour must differ enough from those of every family already
    // picked; one close pair rules the candidate out.
    for (int p : picked)
      ok = ok && ChallengePalette::DeltaE(families[f].hole, families[p].hole) >= ChallengePalette::kMinDistinctDeltaE &&
           ChallengePalette::DeltaE(families[f].nail, families[p].nail) >= ChallengePalette::kMinDistinctDeltaE;
    if (!ok) continue;
    picked.push_back(f);
    purpleCount += isPurple(f);
  }
  if (static_cast<int>(picked.size()) < k) return std::nullopt;
  // Shuffled again so that low colour ids do not always go to the plainest tier.
  for (size_t i = picked.size(); i-- > 1;) std::swap(picked[i], picked[random.Range(0, static_cast<int>(i) + 1)]);
  return picked;
}

struct Candidate {
  Layout layout;
  float spacing = 0;
};

// The layout of a kind and variant whose hole count lies in [lo, hi] and is nearest the target.
std::optional<Candidate> FindLayout(ShapeKind kind, int variant, float spacing, int lo, int hi, int target) {
  std::optional<Candidate> best;
  lo = std::max(lo, ChallengeShape::MinHoles(kind));
  if (lo > hi) return best;
  for (float s = spacing; s >= ChallengeFrame::kMinSpacing * 1.04f; s *= 0.96f) {
    // Counts grow with the size: find the first coarse size that reaches lo, then walk finely from one step back.
    float size = s * 0.5f;
    const float coarse = s * 0.2f, fine = s * 0.02f;
    while (size < 16.0f && static_cast<int>(ChallengeShape::Build(kind, size, s, variant).size()) < lo) size += coarse;
    // The count can fall again as the size grows, so one result above hi does not end the walk; 30
    // of them at this spacing do.
    int tooBig = 0;
    for (size = std::max(s * 0.5f, size - coarse); size < 16.0f && tooBig < 30; size += fine) {
      auto points = ChallengeShape::Build(kind, size, s, variant);
      const int n = static_cast<int>(points.size());
      if (n > hi) ++tooBig;
      if (n < lo || n > hi) continue;
      // Placing is tried only for a strictly closer count; on a tie the smaller size, found first,
      // stays.
      if (best && std::abs(n - target) >= std::abs(static_cast<int>(best->layout.holes.size()) - target)) continue;
      if (auto layout = Place(points, s)) best = Candidate{std::move(*layout), s};
      if (best && static_cast<int>(best->layout.holes.size()) == target) return best;
    }
    if (best) return best;
  }
  return best;
}

}  // namespace

// Rises from 6 holes on day 1 to 72 on day 31. The exponent above 1 holds the middle slightly
// below a straight line: day 16 has t = 0.5 and gets 37, not 39.
int ChallengeGenerator::TargetHoles(int day) {
  const double t = (std::clamp(day, 1, kDays) - 1) / static_cast<double>(kDays - 1);
  return static_cast<int>(std::lround(6 + 66 * std::pow(t, 1.1)));
}

int ChallengeGenerator::TargetColours(int day) {
  const int d = std::clamp(day, 1, kDays);
  // Integer division makes steps: days 1 to 5 give 2 colours, day 6 gives 2 + 35 / 30 = 3, and day
  // 31 gives 9.
  return std::min(9, 2 + (d - 1) * 7 / (kDays - 1));
}

std::string ChallengeGenerator::SchemeName(ColourScheme scheme) {
  switch (scheme) {
    case ColourScheme::RadialBands: return "radial bands";
    case ColourScheme::HeightBands: return "height bands";
    case ColourScheme::AngleSectors: return "sectors";
    case ColourScheme::PartCycle: return "part cycle";
    case ColourScheme::AngleCycle: return "alternating";
    case ColourScheme::HeightCycle: return "row stripes";
  }
  return "?";
}

std::vector<ChallengeDay> ChallengeGenerator::GenerateMonth(uint64_t seed, int days) {
  engine::Random::Stream random(seed);
  std::vector<ChallengeDay> month;
  std::map<ShapeKind, int> used;
  int previous = 0;
  for (int day = 1; day <= std::min(days, kDays); ++day) {
    const int target = TargetHoles(day), k = TargetColours(day);
    // Starting above the previous count makes each day larger than the last. If day 15 has 38
    // holes, day 16 with target 37 accepts 39 to 41; hi is kept at least 2 above lo so the search
    // has room.
    const int lo = std::max(previous + 1, target - 3), hi = std::max(lo + 2, target + 3);
    // Kinds in a seeded order: unused ones first, none of the last three days' kinds.
    std::vector<std::pair<int, ShapeKind>> order;
    for (ShapeKind kind : ChallengeShape::Kinds()) {
      if (ChallengeShape::MinHoles(kind) > hi) continue;
      bool recent = false;
      for (size_t i = month.size() >= 3 ? month.size() - 3 : 0; i < month.size(); ++i) recent |= month[i].kind == kind;
      // Lowest score goes first. Each earlier use adds 1000, outweighing the random part, so less
      // used kinds lead. The large penalties for recent kinds and for kinds whose minimum exceeds
      // the target put them last without excluding them, leaving a fallback.
      const int score = random.Range(0, 1000) + (used[kind] == 0 ? 0 : 1000 * used[kind]) + (recent ? 100000 : 0) +
                        (ChallengeShape::MinHoles(kind) > target ? 50000 : 0);
      order.push_back({score, kind});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::optional<ChallengeDay> built;
    for (const auto& [score, kind] : order) {
      // Starts at a random variant and wraps through all eight, so 6 is followed by 7, 0, 1.
      const int firstVariant = random.Range(0, 8);
      for (int v = 0; v < 8 && !built; ++v) {
        const int variant = (firstVariant + v) % 8;
        auto candidate = FindLayout(kind, variant, kMaxSpacing, lo, hi, target);
        if (!candidate) continue;
        std::vector<ColourScheme> schemes = SchemesFor(kind);
        for (size_t i = schemes.size(); i-- > 1;) std::swap(schemes[i], schemes[random.Range(0, static_cast<int>(i) + 1)]);
        for (ColourScheme scheme : schemes) {
          auto colours = ColourOrbits(candidate->layout, scheme, k);
          if (!colours) continue;
          auto families = PickFamilies(k, month.empty() ? std::vector<std::string>{} : month.back().colourNames, random);
          if (!families) continue;
          ChallengeDay d;
          d.day = day, d.kind = kind, d.variant = variant, d.scheme = scheme, d.spacing = candidate->spacing;
          // Names and colours are appended together, so both lists are indexed by the colour id
          // that ColourOrbits assigned.
          for (int f : *families) {
            const auto& family = ChallengePalette::Families()[f];
            d.colourNames.push_back(family.name);
            const auto& keys = family.fileKeys;
            d.level.colors.push_back(ChallengePalette::ParseKey(keys[random.Range(0, static_cast<int>(keys.size()))]));
          }
          std::vector<Hole> holes = candidate->layout.holes;
          // Fixes the order of holes in the level: top to bottom, then left to right. Each hole
          // carries its orbit along, so the colour lookup still works after sorting, and no two
          // holes share a position that could make the order ambiguous.
          std::sort(holes.begin(), holes.end(), [](const Hole& a, const Hole& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
          for (const auto& h : holes)
            d.level.holes.push_back({{h.x / 100.0f, h.y / 100.0f, 0.0f}, (*colours)[h.orbit]});
          built = std::move(d);
          break;
        }
      }
      if (built) break;
    }
    if (!built) throw std::runtime_error("challengegen: day " + std::to_string(day) + " could not be laid out with " +
                                         std::to_string(lo) + " to " + std::to_string(hi) + " holes");
    // The kind and hole count are read before the day is moved into the month.
    used[built->kind]++;
    previous = static_cast<int>(built->level.holes.size());
    month.push_back(std::move(*built));
  }
  return month;
}

}  // namespace challengegen
