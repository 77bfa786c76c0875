// Position keys: world positions as text with two decimals per coordinate.

#include "game/level_format/position_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_format/position_map.h"

namespace {

TEST(PositionKey, Table) {
  struct Case {
    engine::Vector3 p;
    std::string key;
  };
  const std::vector<Case> cases = {
      {{1.25f, -3, 0}, "(1.25, -3.00, 0.00)"},
      {{1.004f, 2, 0}, "(1.00, 2.00, 0.00)"},
      {{0.996f, 2, 0}, "(1.00, 2.00, 0.00)"},
      {{-0.996f, -2.004f, 0}, "(-1.00, -2.00, 0.00)"},
      {{0, 0, 0}, "(0.00, 0.00, 0.00)"},
      {{-0.0f, -0.001f, 0.004f}, "(0.00, 0.00, 0.00)"},  // no "-0.00": these are the same place as 0
      {{0.125f, -0.125f, 0.375f}, "(0.13, -0.13, 0.38)"},  // exact halves go away from zero
      {{2.675f, 0.015f, 0}, "(2.67, 0.01, 0.00)"},         // the float lies just below the half
      {{12.5f, -7.25f, 10}, "(12.50, -7.25, 10.00)"},
      {{1000000, -250000.5f, 0.1f}, "(1000000.00, -250000.50, 0.10)"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::PositionKey(c.p), c.key);
}

TEST(PositionKey, FromRecords) {
  EXPECT_EQ(game::PositionKey(game::XYZ{3.333f, -1.666f, 0}), "(3.33, -1.67, 0.00)");
}

TEST(PositionMap, KeepsInsertionOrderAndReportsReplaced) {
  int a = 1, b = 2, c = 3;
  game::PositionMap<int> map;
  EXPECT_EQ(map.Set("(1.00, 0.00, 0.00)", &a), nullptr);
  EXPECT_EQ(map.Set("(0.00, 0.00, 0.00)", &b), nullptr);
  EXPECT_EQ(map.Set("(1.00, 0.00, 0.00)", &c), &a);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.Values(), (std::vector<int*>{&c, &b}));
  EXPECT_EQ(map.Erase("(1.00, 0.00, 0.00)"), &c);
  EXPECT_EQ(map.Find("(0.00, 0.00, 0.00)"), &b);
  EXPECT_EQ(map.Find("(1.00, 0.00, 0.00)"), nullptr);
}

}  // namespace
