/*
 * Checks both directions between a StageMove and its "h3 -> h12" text, alone and in comma-joined
 * lists.
 */
#include "tools/levelgen/stage_move.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

TEST(StageMoveTest, TextRoundTrips) {
  StageMove m{3, 12};
  EXPECT_EQ(m.ToText(), "h3 -> h12");
  EXPECT_EQ(StageMove::Parse("h3 -> h12"), m);
  // Spaces around the arrow are optional when reading, though ToText writes them.
  EXPECT_EQ(StageMove::Parse("h3->h12"), m);
  std::vector<StageMove> list = {{0, 1}, {2, 0}};
  EXPECT_EQ(StageMove::ListText(list), "h0 -> h1, h2 -> h0");
  EXPECT_EQ(StageMove::ParseList("h0 -> h1, h2 -> h0"), list);
  // An empty list is a valid plan of no moves.
  EXPECT_EQ(StageMove::ParseList("")->size(), 0u);
}

TEST(StageMoveTest, MalformedTextIsRefused) {
  for (const char* bad : {"", "h3", "3 -> 4", "h3 -> h3", "h-1 -> h2", "h1 -> hx", "h1 -> h2 extra"})
    EXPECT_FALSE(StageMove::Parse(bad).has_value()) << bad;
  EXPECT_FALSE(StageMove::ParseList("h0 -> h1,, h2 -> h3").has_value());
}

}  // namespace
}  // namespace levelgen
