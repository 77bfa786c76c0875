/*
 * Checks that an outline is split into convex pieces that are small enough and together keep its
 * area, and that a broken outline is refused with a reason. A table of outlines, some listed by
 * hand and some built by Star and Circle, runs through one shared set of checks.
 */
#include "engine/physics/convex_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Outline {
  const char* name;
  std::vector<Vector2> points;
  // A range, not an exact count, since a shape can be split in more than one valid way.
  size_t minPieces, maxPieces;
};

std::vector<Vector2> Star(int tips, float outer, float inner) {
  std::vector<Vector2> out;
  for (int i = 0; i < tips * 2; ++i) {
    // Tips and inner corners alternate: five tips give ten points, 36 degrees apart, starting with
    // a tip on the x axis.
    float a = kPi * static_cast<float>(i) / static_cast<float>(tips);
    float r = i % 2 == 0 ? outer : inner;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

std::vector<Vector2> Circle(int n) {
  std::vector<Vector2> out;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({std::cos(a), std::sin(a)});
  }
  return out;
}

TEST(ConvexDecompositionTest, PiecesAreConvexSmallAndCoverTheOutline) {
  const Outline cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
      {"square with a point on an edge and a repeat", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
      {"ell", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2, 2},
      {"sixteen-gon", Circle(16), 2, 3},
      {"five-point star", Star(5, 2, 0.8f), 5, 6},
      {"cross", {{1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 3}, {1, 3}, {1, 2}, {0, 2}, {0, 1}, {1, 1}}, 3, 5},
  };
  for (const Outline& c : cases) {
    std::vector<std::vector<Vector2>> pieces;
    std::string error;
    ASSERT_TRUE(ConvexDecomposition::Decompose(c.points, pieces, &error)) << c.name << ": " << error;
    EXPECT_GE(pieces.size(), c.minPieces) << c.name;
    EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
    float area = 0;
    for (const auto& p : pieces) {
      EXPECT_TRUE(ConvexDecomposition::IsConvex(p)) << c.name;
      EXPECT_LE(p.size(), static_cast<size_t>(ConvexDecomposition::kMaxVertices)) << c.name;
      // The signs are kept, so a piece wound clockwise would lower the sum; only the input's area,
      // below, is made positive, as one outline is clockwise. Both sides use the same measure.
      area += ConvexDecomposition::SignedArea2(p);
    }
    EXPECT_NEAR(area, std::fabs(ConvexDecomposition::SignedArea2(c.points)), 1e-4f) << c.name;
  }
}

TEST(ConvexDecompositionTest, BrokenOutlinesAreRefusedWithAReason) {
  const std::vector<std::vector<Vector2>> broken = {
      {},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 1}, {2, 2}},                    // all on one line
      {{0, 0}, {1, 1}, {1, 0}, {0, 1}},            // bow tie
      {{0, 0}, {1, 0}, {NAN, 1}, {0, 1}},          // not a number
      {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}},    // touches itself
  };
  for (size_t i = 0; i < broken.size(); ++i) {
    // Starts non-empty, so the check below shows that a failed call clears old pieces.
    std::vector<std::vector<Vector2>> pieces{{{9, 9}}};
    std::string error;
    EXPECT_FALSE(ConvexDecomposition::Decompose(broken[i], pieces, &error)) << i;
    EXPECT_TRUE(pieces.empty()) << i;
    EXPECT_FALSE(error.empty()) << i;
  }
}

}  // namespace
}  // namespace engine
