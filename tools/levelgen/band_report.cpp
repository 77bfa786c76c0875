/*
 * Turns stages into a Markdown table in three steps. Measure reduces one stage's description,
 * model and plan length to numbers, Rows averages those numbers over bands of level numbers, and
 * Table prints the bands. Measure leaves the eased and verifiedInGame fields at their defaults, so
 * they have to be set before Rows for those two columns to count anything. No state is kept
 * between calls.
 */
#include "tools/levelgen/band_report.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "tools/levelgen/difficulty_curve.h"

namespace levelgen {

StageStats BandReport::Measure(int level, int stage, const StageDescription& description, const StageModel& model,
                               int planMoves) {
  StageStats s;
  s.level = level;
  s.stage = stage;
  s.boards = static_cast<int>(description.boards.size());
  // A set, so boards sharing a layer count once: layers 1, 1, 3 give 2.
  std::set<int> layers;
  for (const StageBoard& b : description.boards) {
    layers.insert(b.record.layer);
    if (b.record.bomb == 1) s.boardBomb = true;
  }
  s.layers = static_cast<int>(layers.size());
  for (const game::Slot& slot : description.slots)
    if (slot.hasLock) ++s.locks;
  const StageState start = model.Initial();
  for (int h = 0; h < static_cast<int>(model.holes.size()); ++h)
    if (model.CanReceive(start, h)) ++s.freeHoles;
  for (const game::Boom& b : description.booms) {
    if (b.type == "Move") {
      s.moveBomb = true;
      // Two move bombs: the first to go off is the one that counts.
      int slack = b.Alive - planMoves;
      s.moveBombSlack = s.moveBombSlack ? std::min(*s.moveBombSlack, slack) : slack;
    } else if (b.type == "Timer") {
      s.timeBomb = true;
      // The pace is rounded to whole seconds before subtracting. A negative margin means the plan
      // takes longer than the bomb allows.
      int margin = b.TimeDeath - static_cast<int>(std::lround(DifficultyCurve::kSecondsPerPlannedMove * planMoves));
      s.timeBombMargin = s.timeBombMargin ? std::min(*s.timeBombMargin, margin) : margin;
    }
  }
  return s;
}

std::vector<BandRow> BandReport::Rows(const std::vector<StageStats>& stages, int from, int to, int bandSize) {
  std::vector<BandRow> rows;
  if (bandSize < 1 || from > to) return rows;
  // With levels 1 to 25 and a band size of 10 the bands are 1-10, 11-20 and 21-25; the last is cut
  // at `to`.
  for (int start = from; start <= to; start += bandSize) {
    BandRow r;
    r.from = start;
    r.to = std::min(to, start + bandSize - 1);
    int slackCount = 0, marginCount = 0;
    double slack = 0, margin = 0;
    // Each band scans the whole list, so the stages may come in any order.
    for (const StageStats& s : stages) {
      if (s.level < r.from || s.level > r.to) continue;
      ++r.stages;
      r.boards += s.boards;
      r.layers += s.layers;
      r.freeHoles += s.freeHoles;
      r.locks += s.locks;
      // A bool adds 0 or 1, so dividing by the stage count below gives a share: 3 of 4 stages is
      // 0.75, printed as 75%.
      r.moveBombShare += s.moveBomb;
      r.timeBombShare += s.timeBomb;
      r.boardBombShare += s.boardBomb;
      if (s.moveBombSlack) {
        slack += *s.moveBombSlack;
        ++slackCount;
      }
      if (s.timeBombMargin) {
        margin += *s.timeBombMargin;
        ++marginCount;
      }
      // Counts stages that were eased at all, not the steps they were eased by.
      if (s.eased) ++r.eased;
      if (s.verifiedInGame) ++r.verifiedInGame;
    }
    // Dropping the empty band here also keeps the divisions below from dividing by zero.
    if (r.stages == 0) continue;
    const double n = r.stages;
    r.boards /= n;
    r.layers /= n;
    r.freeHoles /= n;
    r.locks /= n;
    r.moveBombShare /= n;
    r.timeBombShare /= n;
    r.boardBombShare /= n;
    // Divided by the stages that have the bomb, not by n, so stages without one do not pull the
    // mean towards zero.
    if (slackCount) r.meanMoveBombSlack = slack / slackCount;
    if (marginCount) r.meanTimeBombMargin = margin / marginCount;
    rows.push_back(r);
  }
  return rows;
}

std::string BandReport::Table(const std::vector<BandRow>& rows) {
  std::string out =
      "| levels | stages | boards | layers | free holes | locks | move bomb | time bomb | board bomb | slack | "
      "margin s | eased | won in game |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  char line[256];
  for (const BandRow& r : rows) {
    // A dash stays in the cell when no stage of the band has that bomb, which keeps it apart from
    // a mean of 0.
    char slack[16] = "-", margin[16] = "-";
    if (r.meanMoveBombSlack) std::snprintf(slack, sizeof slack, "%.2f", *r.meanMoveBombSlack);
    if (r.meanTimeBombMargin) std::snprintf(margin, sizeof margin, "%.1f", *r.meanTimeBombMargin);
    std::snprintf(line, sizeof line,
                  "| %d-%d | %d | %.2f | %.2f | %.2f | %.2f | %.0f%% | %.0f%% | %.0f%% | %s | %s | %d | %d |\n", r.from,
                  r.to, r.stages, r.boards, r.layers, r.freeHoles, r.locks, 100 * r.moveBombShare,
                  100 * r.timeBombShare, 100 * r.boardBombShare, slack, margin, r.eased, r.verifiedInGame);
    out += line;
  }
  return out;
}

}  // namespace levelgen
