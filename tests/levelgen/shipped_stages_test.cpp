// The stages shipped in resources/: each one validates, and the plan in the manifest clears it in the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/json/json.h"
#include "tools/levelgen/board_catalogue.h"
#include "tools/levelgen/stage_model_builder.h"
#include "tools/levelgen/stage_solver.h"
#include "tools/levelgen/stage_text.h"
#include "tools/levelgen/stage_validator.h"

namespace levelgen {
namespace {

namespace fs = std::filesystem;

// Gives the bytes unchanged. A missing file would read as an empty string, so callers check that
// the file exists first.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ShippedStagesTest, EveryManifestPlanClearsItsStage) {
  const fs::path root = SCREWFALL_SOURCE_RESOURCES;
  const fs::path manifestPath = root / "levels" / "manifest.json";
  if (!fs::exists(manifestPath)) GTEST_SKIP() << "no manifest shipped yet";
  // An empty result means the templates loaded. The catalogue is shared by the whole process, so
  // it is filled before the threads start and reset after they have been joined.
  ASSERT_TRUE(BoardCatalogue::LoadTemplates((root / "Wexo" / "BoardTemplates").string()).empty());
  engine::JsonResult<engine::Json> manifest = engine::JsonParse(Read(manifestPath), "manifest");
  ASSERT_TRUE(manifest.Ok());
  const engine::Json& stages = manifest.Value()["stages"];
  // Pointers into the manifest give the threads access by index. They stay valid because the
  // manifest is not changed and outlives the joins below.
  std::vector<const engine::Json*> entries;
  for (const engine::Json& e : stages) entries.push_back(&e);
  // 2,800 stages in a debug build: shared out over the cores (the model is read-only once built).
  std::atomic<size_t> next{0};
  std::atomic<int> checked{0};
  auto work = [&] {
    // The atomic increment hands each index to one thread only. With 3 entries and 2 threads, the
    // claims 0, 1 and 2 are worked on, and the claims 3 and 4 end the two loops.
    for (size_t i = next++; i < entries.size(); i = next++) {
      const engine::Json& e = *entries[i];
      int level = e["level"].get<int>();
      bool hard = e["stage"].get<std::string>() == "difficult";
      fs::path file = hard ? root / "Wexo" / "Level" / "Difficult" / (std::to_string(level) + "_data_super.txt")
                           : root / "Wexo" / "Level" / "Easy" / ("data_" + std::to_string(level) + ".txt");
      SCOPED_TRACE(file.string());
      // Failures in this loop are non-fatal and followed by continue. An ASSERT would return from
      // the lambda and end this thread's share of the work.
      if (!fs::exists(file)) {
        ADD_FAILURE() << "missing";
        continue;
      }
      std::string text = Read(file);
      StageFrame frame = StageFrame::ForLevel(level);
      ValidationReport report = StageValidator::CheckText(text, frame);
      EXPECT_TRUE(report.Ok()) << (report.errors.empty() ? "" : report.errors.front());
      std::vector<StageMove> moves;
      for (const engine::Json& m : e["moves"]) moves.push_back(*StageMove::Parse(m.get<std::string>()));
      StageModel model = StageModelBuilder::Build(StageText::Read(text), frame);
      model.boardBombs = false;  // the generator's plans never count on a board bomb
      StageState end;
      std::string error;
      if (!StageSolver(model).Replay(moves, &end, &error)) {
        ADD_FAILURE() << error;
        continue;
      }
      EXPECT_TRUE(model.Won(end));
      // A limit of 0 means there is none. The comparison is strict: with a limit of 10 the plan
      // may take 9 moves at most.
      if (model.moveLimit > 0) {
        EXPECT_LT(static_cast<int>(moves.size()), model.moveLimit);
      }
      ++checked;
    }
  };
  std::vector<std::thread> pool;
  // hardware_concurrency may return 0 when the count is unknown; the max keeps at least one
  // worker.
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  // Without this, a manifest with an empty stage list would pass with nothing checked.
  EXPECT_GT(checked.load(), 0);
  // Puts the built-in shapes back for tests that run later in the same process.
  BoardCatalogue::ResetBuiltIn();
}

TEST(ShippedStagesTest, TheRerollsFileMakesExactlyTheShippedStagesAndEveryOneWasWonInTheGame) {
  // generate reads resources/levels/rerolls.json: each stage's count there must be the reroll it was made with,
  // or making the levels again would not give the shipped files.
  const fs::path root = SCREWFALL_SOURCE_RESOURCES;
  const fs::path manifestPath = root / "levels" / "manifest.json";
  if (!fs::exists(manifestPath)) GTEST_SKIP() << "no manifest shipped yet";
  engine::JsonResult<engine::Json> manifest = engine::JsonParse(Read(manifestPath), "manifest");
  ASSERT_TRUE(manifest.Ok());
  // Stays empty when there is no rerolls file; each count is then 0, and each stage must be on its
  // first layout.
  engine::Json rerolls = engine::Json::object();
  if (fs::exists(root / "levels" / "rerolls.json")) {
    engine::JsonResult<engine::Json> r = engine::JsonParse(Read(root / "levels" / "rerolls.json"), "rerolls");
    ASSERT_TRUE(r.Ok()) << r.Error();
    rerolls = r.Value()["rerolls"];
  }
  for (const engine::Json& e : manifest.Value()["stages"]) {
    const std::string level = std::to_string(e["level"].get<int>());
    const int stage = e["stage"].get<std::string>() == "difficult" ? 1 : 0;
    // Keys are level numbers as text, and each value lists the easy count at 0 and the difficult
    // count at 1. For an entry "2": [1, 0], the manifest must give reroll 1 for the easy stage of
    // level 2 and 0, or no field, for the difficult one.
    const int counted = rerolls.contains(level) ? rerolls[level][static_cast<size_t>(stage)].get<int>() : 0;
    EXPECT_EQ(e.value("reroll", 0), counted) << "level " << level << " stage " << stage;
    EXPECT_EQ(e.value("verified", std::string()), "game") << "level " << level << " stage " << stage;
  }
}

}  // namespace
}  // namespace levelgen
