#include "tools/challengegen/challenge_play_model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace challengegen {
namespace {

TEST(ChallengePlayModel, TenHolesDealNineNailsFromTheHolesOwnColours) {
  const std::vector<int> holes{0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
  for (int empty = 0; empty < 10; ++empty) {
    ChallengePlayModel m(holes);
    m.Deal(empty, 1234 + empty);
    EXPECT_EQ(m.Nails()[empty], -1);
    EXPECT_EQ(std::count(m.Nails().begin(), m.Nails().end(), -1), 1);
    for (int c = 0; c < 3; ++c) {
      const auto nails = std::count(m.Nails().begin(), m.Nails().end(), c);
      const auto slots = std::count(holes.begin(), holes.end(), c);
      EXPECT_LE(nails, slots);
      EXPECT_GE(nails, slots - 1);
    }
    int matching = 0;
    for (int i = 0; i < 10; ++i) matching += m.Nails()[i] == holes[i];
    EXPECT_EQ(m.NumberNotDestroy(), 9 - matching);
    EXPECT_EQ(m.NumberNotDestroy(), m.CountMisplaced());
  }
}

TEST(ChallengePlayModel, TapRules) {
  // Holes: colours 0 0 1 1; nails: 0 in hole 0 (matching), 1 in hole 1, 0 in hole 2, hole 3 empty.
  ChallengePlayModel m({0, 0, 1, 1});
  m.DealExact({0, 1, 0, -1});
  EXPECT_EQ(m.NumberNotDestroy(), 2);
  m.Tap(3);  // empty hole, nothing lifted: nothing happens
  EXPECT_EQ(m.Lifted(), -1);
  EXPECT_EQ(m.Moves(), 0);
  m.Tap(0);
  EXPECT_EQ(m.Lifted(), 0);
  m.Tap(0);  // the lifted nail again drops it
  EXPECT_EQ(m.Lifted(), -1);
  m.Tap(0);
  m.Tap(1);  // another nail switches the selection
  EXPECT_EQ(m.Lifted(), 1);
  m.Tap(3);  // colour-1 nail from a wrong hole into a colour-1 hole: one fewer misplaced
  EXPECT_EQ(m.Moves(), 1);
  EXPECT_EQ(m.NumberNotDestroy(), 1);
  m.Tap(0);
  m.Tap(1);  // matching nail into a matching hole: count unchanged
  EXPECT_EQ(m.NumberNotDestroy(), 1);
  m.Tap(1);
  m.Tap(0);  // and back
  EXPECT_FALSE(m.Won());
  m.Tap(2);
  m.Tap(1);  // the last misplaced nail home: won
  EXPECT_EQ(m.Moves(), 4);
  EXPECT_EQ(m.NumberNotDestroy(), 0);
  EXPECT_TRUE(m.Won());
}

TEST(ChallengePlayModel, MatchingToWrongRaisesTheCount) {
  ChallengePlayModel m({0, 1, 1});
  m.DealExact({0, 1, -1});
  EXPECT_EQ(m.NumberNotDestroy(), 0);
  EXPECT_FALSE(m.Won());  // all matching at the deal is not a win: only a move is tested
  m.Tap(0);
  m.Tap(2);
  EXPECT_EQ(m.NumberNotDestroy(), 1);
  EXPECT_FALSE(m.Won());
  m.Tap(2);
  m.Tap(0);
  EXPECT_TRUE(m.Won());
}

TEST(ChallengePlayModel, GreedySortsEveryDealOfABigDay) {
  std::vector<int> holes;
  for (int i = 0; i < 72; ++i) holes.push_back(i % 9);
  for (uint64_t seed = 0; seed < 40; ++seed) {
    ChallengePlayModel m(holes);
    m.Deal(static_cast<int>(seed % 72), seed);
    ASSERT_TRUE(m.SolveGreedy(300)) << seed;
    EXPECT_TRUE(m.Won());
    EXPECT_EQ(m.CountMisplaced(), 0);
    EXPECT_LE(m.Moves(), 72 + 72 / 2) << seed;
    EXPECT_EQ(m.Taps(), 2 * m.Moves());
  }
}

TEST(ChallengePlayModel, AlreadySortedDealStillNeedsAMove) {
  ChallengePlayModel a({0, 0, 1});
  a.DealExact({-1, 0, 1});
  ASSERT_TRUE(a.SolveGreedy(10));
  EXPECT_EQ(a.Moves(), 1);  // a sorted nail of the empty hole's colour moves across
  ChallengePlayModel b({0, 1});
  b.DealExact({0, -1});
  ASSERT_TRUE(b.SolveGreedy(10));
  EXPECT_EQ(b.Moves(), 2);  // out and back
  ChallengePlayModel one({0});
  one.DealExact({-1});
  EXPECT_FALSE(one.SolveGreedy(10));  // a single hole can never be won
}

}  // namespace
}  // namespace challengegen
