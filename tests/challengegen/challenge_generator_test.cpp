/*
 * Checks the month generator through what it returns: the written text of the days, their size
 * curve, and the levels themselves run through the validator. Seeds are compared by file text, so
 * a difference counts only if it would reach the file. The last test leaves the generator and asks
 * the shape builder directly for a usable layout of each kind.
 */
#include "tools/challengegen/challenge_generator.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/challengegen/challenge_frame.h"
#include "tools/challengegen/challenge_palette.h"
#include "tools/challengegen/challenge_validator.h"

namespace challengegen {
namespace {

std::vector<std::string> Texts(const std::vector<ChallengeDay>& days) {
  std::vector<std::string> out;
  for (const auto& d : days) out.push_back(game::ChallengeLevelFile::Write(d.level));
  return out;
}

TEST(ChallengeGenerator, SameSeedSameBytesOtherSeedOtherDays) {
  const auto a = Texts(ChallengeGenerator::GenerateMonth(77, 12));
  const auto b = Texts(ChallengeGenerator::GenerateMonth(77, 12));
  const auto c = Texts(ChallengeGenerator::GenerateMonth(78, 12));
  ASSERT_EQ(a.size(), 12u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ChallengeGenerator, CurveGrowsOverTheMonth) {
  EXPECT_EQ(ChallengeGenerator::TargetHoles(1), 6);
  EXPECT_EQ(ChallengeGenerator::TargetHoles(31), 72);
  EXPECT_EQ(ChallengeGenerator::TargetColours(1), 2);
  EXPECT_EQ(ChallengeGenerator::TargetColours(31), 9);
  for (int d = 2; d <= 31; ++d) {
    // Holes must grow strictly, but colours may repeat: going from 2 to 9 is seven steps spread
    // over thirty day changes, so equal neighbours cannot be avoided.
    EXPECT_GT(ChallengeGenerator::TargetHoles(d), ChallengeGenerator::TargetHoles(d - 1)) << d;
    EXPECT_GE(ChallengeGenerator::TargetColours(d), ChallengeGenerator::TargetColours(d - 1)) << d;
  }
}

TEST(ChallengeGenerator, FirstDaysAreSymmetricDistinctAndValid) {
  const auto month = ChallengeGenerator::GenerateMonth(5, 12);
  std::set<ShapeKind> kinds;
  for (const auto& d : month) {
    kinds.insert(d.kind);
    ChallengeReport r;
    ChallengeValidator::CheckLevel(d.level, "day " + std::to_string(d.day), r);
    EXPECT_TRUE(r.Ok()) << (r.issues.empty() ? "" : r.issues[0].Text());
    EXPECT_EQ(static_cast<int>(d.level.colors.size()), ChallengeGenerator::TargetColours(d.day));
    // Mirror layouts hold each hole's mirror image with the same colour (turning layouts are checked by eye).
    if (d.kind == ShapeKind::Spiral) continue;
    // The comparison is exact, so a mirrored x has to be the negated value to the last bit. A hole
    // at x = 0 is its own mirror image, since -0 equals 0.
    for (const auto& h : d.level.holes) {
      bool found = false;
      for (const auto& m : d.level.holes) found |= m.pos.x == -h.pos.x && m.pos.y == h.pos.y && m.id == h.id;
      EXPECT_TRUE(found) << "day " << d.day << " hole at " << h.pos.x << ", " << h.pos.y;
    }
  }
  EXPECT_GE(kinds.size(), 8u);  // twelve days, no kind thrice
}

TEST(ChallengeGenerator, EveryKindBuildsAtFullScreenSize) {
  for (ShapeKind kind : ChallengeShape::Kinds()) {
    bool any = false;
    // A single variant that reaches the kind's minimum is enough, and the loop stops there; a kind
    // fails only when all eight fall short.
    for (int variant = 0; variant < 8 && !any; ++variant) {
      const auto points = ChallengeShape::Build(kind, 7.0f, 1.6f, variant);
      any = static_cast<int>(points.size()) >= ChallengeShape::MinHoles(kind);
    }
    EXPECT_TRUE(any) << ChallengeShape::Name(kind);
  }
}

}  // namespace
}  // namespace challengegen
