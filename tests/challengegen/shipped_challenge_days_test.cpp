// The challenge days in resources/: they load through the game's resource path and reader, pass every rule, grow
// over the month, and are exactly what the generator makes from its default seed.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/resources.h"
#include "game/challenge/challenge_level_file.h"
#include "tools/challengegen/challenge_frame.h"
#include "tools/challengegen/challenge_generator.h"
#include "tools/challengegen/challenge_palette.h"
#include "tools/challengegen/challenge_validator.h"

namespace challengegen {
namespace {

// Holds the stored level files to three outside measures: the validator's rules, a geometric
// symmetry test and a fresh run of the generator. The fixture sets the engine's shared resource
// root to the source tree before each test and clears it after, and the per-day loads depend on
// that. The folder check takes its own path instead. A change to the generator, its default seed
// or the file writer has to come with regenerated files, or the last test fails.
class ShippedChallengeDays : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::SetRoot(SCREWFALL_SOURCE_RESOURCES); }
  void TearDown() override { engine::Resources::SetRoot({}); }
};

TEST_F(ShippedChallengeDays, EveryDayLoadsAndPassesTheRules) {
  // Starting from 0 means day 1 needs at least one hole, and the strict comparison below makes two
  // days with equal counts fail.
  int previous = 0, biggest = 0;
  for (int day = 1; day <= ChallengeGenerator::kDays; ++day) {
    // The raw text is loaded beside the parsed level because the validator reads text, while the
    // hole and colour checks need the parsed form.
    auto text = engine::Resources::LoadText(game::ChallengeLevelFile::ResourcePath(day));
    ASSERT_TRUE(text) << "day " << day;
    auto level = game::ChallengeLevelFile::Load(day);
    ASSERT_TRUE(level) << "day " << day;
    ChallengeReport r;
    ChallengeValidator::CheckText(*text, "day " + std::to_string(day), r);
    // Only issues marked as errors fail the test; other issues in the report are let through.
    for (const auto& i : r.issues) EXPECT_FALSE(i.error) << i.Text();
    const int holes = static_cast<int>(level->holes.size());
    EXPECT_GT(holes, previous) << "day " << day;
    for (const auto& c : level->colors)
      EXPECT_TRUE(ChallengePalette::FamilyOfKey(game::ChallengeLevelFile::ColorKey(c))) << "day " << day;
    previous = holes;
    biggest = std::max(biggest, holes);
  }
  EXPECT_LE(game::ChallengeLevelFile::Load(1)->holes.size(), 10u);
  EXPECT_EQ(previous, biggest);
  EXPECT_FALSE(game::ChallengeLevelFile::Load(32));  // no day 32
}

// True when turning (or mirroring) every hole maps it onto a hole of the same colour.
bool Symmetric(const game::ChallengeLevel& level, bool mirror, float turnDegrees) {
  // Heights are measured from the frame's centre, so turns go round that point; x is used as it
  // stands, with its axis at 0. A turn of 120 degrees becomes about 2.094 radians.
  const float cy = ChallengeFrame::kCentreY, a = turnDegrees * 3.14159265f / 180.0f;
  for (const auto& h : level.holes) {
    float x = h.pos.x, y = h.pos.y - cy;
    if (mirror) {
      x = -x;
    } else {
      const float rx = x * std::cos(a) - y * std::sin(a), ry = x * std::sin(a) + y * std::cos(a);
      x = rx, y = ry;
    }
    bool found = false;
    // A partner needs the same id and must lie within 0.03 on each axis, which absorbs rounding. A
    // hole may be its own partner, such as one on the mirror axis.
    for (const auto& m : level.holes)
      found |= m.id == h.id && std::fabs(m.pos.x - x) < 0.03f && std::fabs(m.pos.y - cy - y) < 0.03f;
    if (!found) return false;
  }
  return true;
}

TEST_F(ShippedChallengeDays, EveryLayoutAndItsColoursAreSymmetric) {
  for (int day = 1; day <= ChallengeGenerator::kDays; ++day) {
    auto level = game::ChallengeLevelFile::Load(day);
    ASSERT_TRUE(level);
    // One kind of symmetry is enough: left-right mirror, half turn or third of a turn.
    EXPECT_TRUE(Symmetric(*level, true, 0) || Symmetric(*level, false, 180) || Symmetric(*level, false, 120))
        << "day " << day;
  }
}

TEST_F(ShippedChallengeDays, FolderCheckPasses) {
  const auto report = ChallengeValidator::CheckFolder(std::filesystem::path(SCREWFALL_SOURCE_RESOURCES) / "Wexo" /
                                                      "LevelChallenge");
  for (const auto& i : report.issues) EXPECT_FALSE(i.error) << i.Text();
  EXPECT_EQ(report.holeCounts.size(), 31u);
}

TEST_F(ShippedChallengeDays, AreTheDefaultSeedsOutputByteForByte) {
  const auto month = ChallengeGenerator::GenerateMonth(ChallengeGenerator::kDefaultSeed);
  ASSERT_EQ(month.size(), 31u);
  for (const auto& d : month) {
    auto text = engine::Resources::LoadText(game::ChallengeLevelFile::ResourcePath(d.day));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, game::ChallengeLevelFile::Write(d.level)) << "day " << d.day;
  }
}

}  // namespace
}  // namespace challengegen
