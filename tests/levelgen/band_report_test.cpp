// The band table: means per band, bomb shares over all stages, slack and margin only over the stages with that
// bomb, and what one stage file is measured as.
#include "tools/levelgen/band_report.h"

#include <gtest/gtest.h>

#include "tests/levelgen/model_fixtures.h"

namespace levelgen {
namespace {

// Builds one measured stage. The bomb flags follow from the budgets: a stage has a move or time
// bomb exactly when a slack or margin is given, so the two cannot disagree.
StageStats Stage(int level, int boards, int freeHoles, std::optional<int> slack, std::optional<int> margin,
                 int eased = 0) {
  StageStats s;
  s.level = level;
  s.boards = boards;
  s.layers = 2;
  s.freeHoles = freeHoles;
  s.moveBomb = slack.has_value();
  s.timeBomb = margin.has_value();
  s.moveBombSlack = slack;
  s.timeBombMargin = margin;
  s.eased = eased;
  // Only level 5 counts as not verified, which gives the 5-8 band a count of 0 while the others
  // equal their stage totals.
  s.verifiedInGame = level != 5;
  return s;
}

TEST(BandReportTest, RowsAverageEachBandAndBombBudgetsOnlyOverTheirStages) {
  // Levels 6 to 8 have no stage, so bands of two levels from 1 to 12 leave 7-8 and 11-12 empty,
  // and four of the six remain.
  const std::vector<StageStats> stages = {Stage(1, 4, 3, 4, std::nullopt), Stage(2, 6, 2, 2, 30, 1),
                                          Stage(3, 8, 1, std::nullopt, 10), Stage(4, 6, 2, std::nullopt, std::nullopt),
                                          Stage(5, 10, 2, std::nullopt, std::nullopt, 2), Stage(9, 9, 3, 3, std::nullopt)};
  // Bands of four levels from 1 to 9. The last would run to 12 but is cut at the upper bound and
  // becomes 9-9.
  const std::vector<BandRow> rows = BandReport::Rows(stages, 1, 9, 4);
  ASSERT_EQ(rows.size(), 3u);
  struct Want {
    int from, to, stages;
    double boards, freeHoles, moveShare, timeShare;
    std::optional<double> slack, margin;
    int eased, won;
  };
  // For levels 1 to 4, boards are (4 + 6 + 8 + 6) / 4 = 6, while the slack is (4 + 2) / 2 = 3 and
  // the margin (30 + 10) / 2 = 20, over the two stages that have them. Eased counts stages, not
  // steps: level 5 was eased by 2 and adds 1.
  const Want want[] = {{1, 4, 4, 6.0, 2.0, 0.5, 0.5, 3.0, 20.0, 1, 4},
                       {5, 8, 1, 10.0, 2.0, 0, 0, std::nullopt, std::nullopt, 1, 0},
                       {9, 9, 1, 9.0, 3.0, 1, 0, 3.0, std::nullopt, 0, 1}};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const BandRow& r = rows[i];
    const Want& w = want[i];
    EXPECT_EQ(r.from, w.from);
    EXPECT_EQ(r.to, w.to);
    EXPECT_EQ(r.stages, w.stages);
    EXPECT_DOUBLE_EQ(r.boards, w.boards);
    EXPECT_DOUBLE_EQ(r.layers, 2.0);
    EXPECT_DOUBLE_EQ(r.freeHoles, w.freeHoles);
    EXPECT_DOUBLE_EQ(r.moveBombShare, w.moveShare);
    EXPECT_DOUBLE_EQ(r.timeBombShare, w.timeShare);
    // Both sides are optional, so a band without such a bomb must have no mean at all; a 0 would
    // not match.
    EXPECT_EQ(r.meanMoveBombSlack, w.slack);
    EXPECT_EQ(r.meanTimeBombMargin, w.margin);
    EXPECT_EQ(r.eased, w.eased);
    EXPECT_EQ(r.verifiedInGame, w.won);
  }
  // A band with no stage is left out rather than shown as zeros.
  EXPECT_EQ(BandReport::Rows(stages, 1, 12, 2).size(), 4u);
  // Shares are printed as whole percentages, the slack with two decimals and the margin with one.
  // A missing mean becomes "-", so it cannot be read as a budget of zero.
  const std::string table = BandReport::Table(rows);
  EXPECT_NE(table.find("| 1-4 | 4 | 6.00 | 2.00 | 2.00 | 0.00 | 50% | 50% | 0% | 3.00 | 20.0 | 1 | 4 |"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("| 5-8 | 1 | 10.00 | 2.00 | 2.00 | 0.00 | 0% | 0% | 0% | - | - | 1 | 0 |"), std::string::npos)
      << table;
}

TEST(BandReportTest, MeasuresAStageFromItsFileAndPlan) {
  StageDescription d;
  // Layer 1 is left out on purpose: the result must be 2, the number of different layers in use,
  // and not 3 from the highest index.
  for (int layer : {0, 2, 2}) {
    StageBoard b;
    b.kind = "square";
    b.record.layer = layer;
    d.boards.push_back(b);
  }
  d.boards[1].record.bomb = 1;
  game::Slot locked;
  locked.hasLock = true;
  d.slots = {game::Slot{}, locked};
  game::Boom move, timer, laterMove;
  move.type = "Move";
  move.Alive = 7;
  laterMove.type = "Move";
  laterMove.Alive = 9;
  timer.type = "Timer";
  timer.TimeDeath = 40;
  // The later bomb comes first in the list, so taking the first move bomb would give 9 - 4 = 5
  // spare moves and not the 7 - 4 = 3 expected below.
  d.booms = {laterMove, move, timer};
  // One square on h0 and a free hole h1 beside it.
  const StageModel model = test::OneSquare();
  const StageStats s = BandReport::Measure(700, 1, d, model, 4);
  EXPECT_EQ(s.level, 700);
  EXPECT_EQ(s.stage, 1);
  EXPECT_EQ(s.boards, 3);
  EXPECT_EQ(s.layers, 2);
  EXPECT_EQ(s.locks, 1);
  EXPECT_EQ(s.freeHoles, 1);
  EXPECT_TRUE(s.moveBomb && s.timeBomb && s.boardBomb);
  EXPECT_EQ(s.moveBombSlack, 3) << "the bomb that goes off first counts";
  EXPECT_EQ(s.timeBombMargin, 28);  // 40 s against 4 moves at 3 s
  // A stage without bombs has no budgets, even though a plan length of 3 is passed in.
  const StageStats none = BandReport::Measure(2, 0, StageDescription{}, test::OneSquare(false), 3);
  EXPECT_EQ(none.freeHoles, 0);
  EXPECT_FALSE(none.moveBombSlack.has_value());
  EXPECT_FALSE(none.timeBombMargin.has_value());
}

}  // namespace
}  // namespace levelgen
