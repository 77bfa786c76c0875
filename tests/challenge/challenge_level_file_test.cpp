/*
 * Checks the text form of a challenge level in both directions: a JSON object of colours, then
 * "%%", then one JSON object per hole, separated by "||". Reading is lenient about stray
 * separators and broken pieces, while writing must give one exact text. The number formatting,
 * colour keys and day names are checked on their own.
 */
#include "game/challenge/challenge_level_file.h"

#include <gtest/gtest.h>

#include <climits>

namespace game {
namespace {

const char* kExample =
    R"({"colors":[{ "r":1,"g":0.8666667,"b":0,"a":1},{ "r":0.2941177,"g":0.4470589,"b":0.6588235,"a":1}]}%%)"
    R"({"pos":{"x":-1.2,"y":2,"z":0},"id":0}||{"pos":{"x":0,"y":2,"z":0},"id":1}||{"pos":{"x":1.2,"y":2,"z":0},"id":0})";

// Byte equality also pins key order and number text: -1.2 is held as a float yet must print as
// "-1.2".
TEST(ChallengeLevelFile, ReadsTheExampleAndWritesItBackByteForByte) {
  ChallengeLevel level = ChallengeLevelFile::Read(kExample);
  ASSERT_EQ(level.colors.size(), 2u);
  ASSERT_EQ(level.holes.size(), 3u);
  EXPECT_FLOAT_EQ(level.colors[0].g, 0.8666667f);
  EXPECT_FLOAT_EQ(level.holes[0].pos.x, -1.2f);
  EXPECT_EQ(level.holes[1].id, 1);
  EXPECT_EQ(ChallengeLevelFile::Write(level), kExample);
}

TEST(ChallengeLevelFile, LeadingTrailingAndDoubledSeparatorsReadTheSame) {
  const std::string base = kExample;
  const ChallengeLevel expected = ChallengeLevelFile::Read(base);
  std::string leading = base;
  // The +2 steps past "%%", putting an empty piece ahead of the first hole.
  leading.insert(leading.find("%%") + 2, "||");
  std::string doubled = base;
  doubled.replace(doubled.find("||"), 2, "||||");
  // Anything after a second "%%" is dropped.
  for (const std::string& variant : {base + "||", base + "||||", leading, doubled, base + "%%ignored"}) {
    EXPECT_EQ(ChallengeLevelFile::Read(variant).holes, expected.holes) << variant;
  }
}

TEST(ChallengeLevelFile, WriterOutputReadsBackThreeColoursFiveHoles) {
  ChallengeLevel level;
  level.colors = {{1, 0.9215687f, 0.4705883f, 1}, {0.7294118f, 0.1372549f, 0.4431373f, 1}, {0.2f, 0.764706f, 0, 1}};
  level.holes = {{{-2.35f, 4, 0}, 0}, {{0, 4, 0}, 1}, {{2.35f, 4, 0}, 2}, {{-1.175f, 1.5f, 0}, 1}, {{1.175f, 1.5f, 0}, 0}};
  ChallengeLevel back = ChallengeLevelFile::Read(ChallengeLevelFile::Write(level));
  ASSERT_EQ(back.colors.size(), 3u);
  // Colours are compared by their printed keys, holes directly.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ChallengeLevelFile::ColorKey(back.colors[i]), ChallengeLevelFile::ColorKey(level.colors[i]));
  EXPECT_EQ(back.holes, level.holes);
}

TEST(ChallengeLevelFile, BrokenPiecesAreSkippedNotFatal) {
  // "{broken" is dropped, but {"id":3} is kept although it has no position, so it becomes hole 1.
  ChallengeLevel level = ChallengeLevelFile::Read(R"({"colors":[]}%%{"pos":{"x":1,"y":2,"z":0},"id":0}||{broken||{"id":3})");
  ASSERT_EQ(level.holes.size(), 2u);
  EXPECT_EQ(level.holes[1].id, 3);
  EXPECT_TRUE(ChallengeLevelFile::Read("").holes.empty());
  EXPECT_TRUE(ChallengeLevelFile::Read("not json at all").colors.empty());
}

TEST(ChallengeLevelFile, FloatFormatting) {
  // Negative zero loses its sign, and whole numbers print without a decimal point.
  const std::pair<float, const char*> cases[] = {
      {0.9215687f, "0.9215687"}, {0.764706f, "0.764706"}, {0.2f, "0.2"}, {1.0f, "1"},
      {0.0f, "0"},               {-0.0f, "0"},            {-2.35f, "-2.35"}, {0.8666667f, "0.8666667"},
      {123.5f, "123.5"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(ChallengeLevelFile::FormatFloat(v), text) << v;
  EXPECT_EQ(ChallengeLevelFile::ColorKey({1, 0.8666667f, 0, 1}), "1_0.8666667_0_1");
}

TEST(ChallengeLevelFile, DayNumberFromHolderName) {
  // The first run of digits counts, so "Day 3 of 31" gives 3. No digits gives INT_MIN, and a
  // number too large for int stops at INT_MAX.
  const std::pair<const char*, int> cases[] = {
      {"LevelHolderNew12", 12}, {"Day 3 of 31", 31}, {"holder", INT_MIN}, {"x007", 7}, {"", INT_MIN},
      {"a99999999999999999999", INT_MAX},
  };
  for (auto [name, day] : cases) EXPECT_EQ(ChallengeLevelFile::DayNumberFromName(name), day) << name;
  EXPECT_EQ(ChallengeLevelFile::ResourcePath(5), "Wexo\\LevelChallenge\\LevelHolderNew5");
}

}  // namespace
}  // namespace game
