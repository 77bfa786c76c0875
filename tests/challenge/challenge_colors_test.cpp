// The hole and nail colour tables: listed colours map as the tables say, any other colour stays itself.

#include "game/challenge/challenge_colors.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using game::ChallengeColors;

void ExpectNear(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-6);
  EXPECT_NEAR(a.g, b.g, 1e-6);
  EXPECT_NEAR(a.b, b.b, 1e-6);
  EXPECT_NEAR(a.a, b.a, 1e-6);
}

TEST(ChallengeColors, FileColoursMapToTheirHoleColours) {
  struct Case {
    game::ColorWexo file;
    Color hole;
  };
  const Case cases[] = {
      {{1, 0.8666667f, 0, 1}, {1, 1, 0, 1}},
      {{0.9215687f, 0.1215686f, 0.1215686f, 1}, {1, 0, 0, 1}},
      {{0.2941177f, 0.4470589f, 0.6588235f, 1}, {1, 0.972549f, 0.80784315f, 1}},
      {{0.08627451f, 0.02745098f, 0.1803922f, 1}, {0.20392157f, 0.07058824f, 0.41568628f, 1}},
      {{0.7882354f, 1, 1, 1}, {0, 1, 1, 1}},
      // Not in the table: the file colour itself.
      {{0.5f, 0.25f, 0.125f, 1}, {0.5f, 0.25f, 0.125f, 1}},
  };
  for (const Case& c : cases) ExpectNear(ChallengeColors::HoleColor(c.file), c.hole);
}

TEST(ChallengeColors, HoleColoursTintTheirNails) {
  struct Case {
    Color hole, nail;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, {1, 0.2f, 0.2f, 1}},
      {{0, 1, 0.42745098f, 1}, {0.16078432f, 0.9137255f, 0.48235294f, 1}},
      {{1, 1, 0, 1}, {0.9607843f, 0.90588236f, 0.05882353f, 1}},
      {{0.6117647f, 0.6117647f, 0.6117647f, 1}, {0.45882353f, 0.45882353f, 0.45882353f, 1}},
      // Within a hair of a listed colour still counts; further away the hole colour is used as it is.
      {{1, 0, 0.000001f, 1}, {1, 0.2f, 0.2f, 1}},
      {{0.9f, 0, 0, 1}, {0.9f, 0, 0, 1}},
  };
  for (const Case& c : cases) ExpectNear(ChallengeColors::NailColor(c.hole), c.nail);
}

}  // namespace
