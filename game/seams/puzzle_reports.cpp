/*
 * Appends each report to one list, which Count and Last then search by kind. Every kind goes
 * through Keep, which also logs the report and bounds the list.
 */
#include "game/seams/puzzle_reports.h"

#include "engine/core/log.h"

namespace game {

PuzzleReports& PuzzleReports::Instance() {
  static PuzzleReports s;
  return s;
}

namespace {
void Keep(std::vector<PuzzleReports::Report>& list, PuzzleReports::Report r) {
  // Logged before the push, because the move leaves r without its texts.
  engine::Log::Diagnostic("report " + r.kind + " level " + std::to_string(r.level) + " " + r.reason);
  list.push_back(std::move(r));
  // Bounds the memory: the 4097th report drops the oldest 2048 and leaves 2049. Count and Last
  // therefore cover recent reports, and a pointer from Last must not be held across a new report.
  if (list.size() > 4096) list.erase(list.begin(), list.begin() + 2048);
}
}  // namespace

void PuzzleReports::LevelStart(int level, const std::string& mode) { Keep(reports, {"level_start", level, mode, false, "", ""}); }

void PuzzleReports::LevelEnd(int level, const std::string& mode, bool success, const std::string& reason) {
  Keep(reports, {"level_end", level, mode, success, reason, ""});
}

void PuzzleReports::ResourceSpend(int level, const std::string& mode, const std::string& resource,
                                  const std::string& /*amount*/, const std::string& /*balance*/,
                                  const std::string& /*item*/, const std::string& itemType) {
  // A spend has no end reason, so the item type takes that field; amount, balance and item are not
  // kept.
  Keep(reports, {"resource_spend", level, mode, false, itemType, resource});
}

void PuzzleReports::AchievedLevel(int level) { Keep(reports, {"achieved_level", level, "", true, "", ""}); }

int PuzzleReports::Count(const std::string& kind) const {
  int n = 0;
  for (const Report& r : reports) n += r.kind == kind;
  return n;
}

const PuzzleReports::Report* PuzzleReports::Last(const std::string& kind) const {
  // Walks from the newest report back, so the first match is the latest one.
  for (auto it = reports.rbegin(); it != reports.rend(); ++it)
    if (it->kind == kind) return &*it;
  return nullptr;
}

}  // namespace game
