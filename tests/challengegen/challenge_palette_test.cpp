/*
 * Follows a colour from its key in the file through the palette to the hole and nail colours shown
 * in play. Table keys go through the level file's own writer and reader first, because the lookup
 * works on printed digits and a changed last digit would miss its family. The last test measures
 * how far apart the families look.
 */
#include "tools/challengegen/challenge_palette.h"

#include <gtest/gtest.h>

#include "game/challenge/challenge_level_file.h"

namespace challengegen {
namespace {

TEST(ChallengePalette, EveryTableKeySurvivesTheFileRoundTrip) {
  int keys = 0;
  for (size_t f = 0; f < ChallengePalette::Families().size(); ++f) {
    for (const auto& key : ChallengePalette::Families()[f].fileKeys) {
      const game::ColorWexo c = ChallengePalette::ParseKey(key);
      // Written and read back as the game does, the colour still looks up the same hole colour.
      game::ChallengeLevel level;
      level.colors = {c};
      // The level has no holes, so a bare hole entry is appended to the written text by hand; only
      // the colours read back are examined.
      const auto back = game::ChallengeLevelFile::Read(game::ChallengeLevelFile::Write(level) + "{\"id\":0}");
      ASSERT_EQ(back.colors.size(), 1u);
      EXPECT_EQ(game::ChallengeLevelFile::ColorKey(back.colors[0]), key);
      EXPECT_EQ(ChallengePalette::FamilyOfKey(key), static_cast<int>(f)) << key;
      EXPECT_EQ(ChallengePalette::HoleColour(back.colors[0]), ChallengePalette::Families()[f].hole) << key;
      ++keys;
    }
  }
  // Without this count the loops above would also pass on an empty table, or on one that had lost
  // a key.
  EXPECT_EQ(keys, 34);
}

TEST(ChallengePalette, HoleAndNailColours) {
  struct Case {
    const char* key;
    game::ColorWexo hole, nail;
  };
  // Different keys may share a hole: 0.7019608 on all three channels is a grey, yet it gives the
  // same red hole as the first key. The lookup follows the table, not the nearest colour.
  const Case cases[] = {
      {"0.9215687_0.1215686_0.1215686_1", {1, 0, 0, 1}, {1, 0.2f, 0.2f, 1}},
      {"0.7019608_0.7019608_0.7019608_1", {1, 0, 0, 1}, {1, 0.2f, 0.2f, 1}},
      {"1_0.8666667_0_1", {1, 1, 0, 1}, {0.9607843f, 0.90588236f, 0.05882353f, 1}},
      {"0.2392157_0.2156863_0.2196079_1", {0.69411767f, 0.50980395f, 0.98039216f, 1},
       {0.69411767f, 0.50980395f, 0.98039216f, 1}},  // no nail tint listed: the hole colour itself
      {"1_0.8627452_0.09019608_1", {1, 0.92156863f, 0.015686275f, 1}, {1, 0.92156863f, 0.015686275f, 1}},
      {"0.7882354_1_1_1", {0, 1, 1, 1}, {0.32156864f, 0.99215686f, 0.99215686f, 1}},
  };
  // The nail colour is asked for with the hole colour just found, not with the file's colour.
  for (const auto& c : cases) {
    const auto hole = ChallengePalette::HoleColour(ChallengePalette::ParseKey(c.key));
    EXPECT_EQ(hole, c.hole) << c.key;
    EXPECT_EQ(ChallengePalette::NailColour(hole), c.nail) << c.key;
  }
  // A colour outside the table keeps itself.
  const game::ColorWexo odd{0.5f, 0.25f, 0.125f, 1};
  EXPECT_EQ(ChallengePalette::HoleColour(odd), odd);
  EXPECT_FALSE(ChallengePalette::FamilyOfKey("0.5_0.25_0.125_1"));
}

TEST(ChallengePalette, LookalikesAreBelowTheDistinctThreshold) {
  auto family = [](const std::string& name) {
    for (const auto& f : ChallengePalette::Families())
      if (f.name == name) return f;
    // An unknown name fails the test here, but the lambda still has to return a family, so the
    // comparison goes on with a default one.
    ADD_FAILURE() << name;
    return HoleColourFamily{};
  };
  // Yellow and gold holes carry nearly the same nails; violet and purple holes are nearly the same.
  EXPECT_LT(ChallengePalette::DeltaE(family("yellow").nail, family("gold").nail), ChallengePalette::kMinDistinctDeltaE);
  EXPECT_LT(ChallengePalette::DeltaE(family("violet").hole, family("purple").hole), ChallengePalette::kMinDistinctDeltaE);
  EXPECT_GT(ChallengePalette::DeltaE(family("red").hole, family("green").hole), ChallengePalette::kMinDistinctDeltaE);
  EXPECT_NEAR(ChallengePalette::DeltaE({1, 1, 1, 1}, {0, 0, 0, 1}), 100.0, 0.1);
}

}  // namespace
}  // namespace challengegen
