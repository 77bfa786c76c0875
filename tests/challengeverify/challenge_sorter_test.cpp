// The sorting planner: from any deal the rules allow it reaches the win, never makes more than 2n moves, and a deal
// that lands sorted still gets the one move the game needs to declare the win.

#include "tools/challengeverify/challenge_sorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace challengeverify {
namespace {

// Plays the planner on the game's counting rules; returns the moves, or -1 when it stalls.
int Solve(SortPicture p, bool wonAtStart) {
  bool won = wonAtStart;
  for (int moves = 0; moves <= 2 * static_cast<int>(p.screws.size()) + 2; ++moves) {
    std::optional<SortMove> m = ChallengeSorter::Next(p, won);
    if (!m) return won ? moves : -1;
    EXPECT_EQ(p.screws[static_cast<size_t>(m->to)], -1);
    EXPECT_GE(p.screws[static_cast<size_t>(m->from)], 0);
    ChallengeSorter::Apply(p, *m);
    won = ChallengeSorter::Misplaced(p) == 0;
  }
  return -1;
}

TEST(ChallengeSorter, SortsEveryRandomDealInFewerThanTwoMovesPerScrew) {
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    const int colours = 2 + round % 5, holes = colours * (2 + round % 4) + round % 3;
    SortPicture p;
    for (int i = 0; i < holes; ++i) p.holeColours.push_back(i % colours);
    std::vector<int> deck = p.holeColours;
    std::shuffle(deck.begin(), deck.end(), rng);
    const int empty = static_cast<int>(rng() % static_cast<unsigned>(holes));
    deck[static_cast<size_t>(empty)] = -1;
    p.screws = deck;
    std::string why;
    ASSERT_TRUE(ChallengeSorter::ValidDeal(p, &why)) << why;
    const bool sortedAtStart = ChallengeSorter::Misplaced(p) == 0;
    const int moves = Solve(p, false);
    if (sortedAtStart) {
      EXPECT_EQ(moves, 1) << "round " << round;
    }
    ASSERT_GE(moves, 1) << "round " << round;
    EXPECT_LE(moves, 2 * holes) << "round " << round;
  }
}

TEST(ChallengeSorter, ASortedDealStillMakesTheWinningMove) {
  // Two red holes (0), one green (1); the empty hole is red, the other red screw moves into it and wins at once.
  SortPicture p{{0, 0, 1}, {-1, 0, 1}};
  std::optional<SortMove> m = ChallengeSorter::Next(p, false);
  ASSERT_TRUE(m);
  EXPECT_EQ(*m, (SortMove{1, 0}));
  EXPECT_FALSE(ChallengeSorter::Next(p, true));
}

TEST(ChallengeSorter, RefusesDealsTheRulesCannotMake) {
  struct Case {
    SortPicture picture;
    const char* reason;
  };
  const Case cases[] = {
      {{{0, 1, 1}, {0, 1, 1}}, "no empty hole"},
      {{{0, 1, 1}, {-1, -1, 1}}, "two empty holes"},
      {{{0, 1, 1}, {-1, 0, 0}}, "two screws of a colour with one hole"},
      {{{0, 1}, {-1}}, "screws and holes differ"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ChallengeSorter::ValidDeal(c.picture, &why)) << c.reason;
    EXPECT_FALSE(why.empty()) << c.reason;
  }
}

}  // namespace
}  // namespace challengeverify
