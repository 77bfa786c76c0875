/*
 * Turns a batch of generated stages into the JSON record that describes them. Merge first loads
 * usable entries of the old manifest into a map keyed by level and stage, then lets the new stages
 * overwrite their own keys, and finally dumps the map under a fixed header. The map does the
 * replacing and the sorting at once, so the output order does not depend on the order in which
 * stages were generated.
 */
#include "tools/levelgen/manifest_writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/json/json.h"

namespace levelgen {

// Stage 0 is the easy file and other values give the difficult one: level 7 yields data_7 for
// stage 0 and 7_data_super for stage 1.
std::string ManifestWriter::ResourcePath(int level, int stage) {
  return stage == 0 ? "Wexo\\Level\\Easy\\data_" + std::to_string(level)
                    : "Wexo\\Level\\Difficult\\" + std::to_string(level) + "_data_super";
}

std::string ManifestWriter::Merge(std::string_view existing, const std::vector<GeneratedStage>& stages,
                                  uint64_t baseSeed) {
  // The pair key sorts by level, then easy (0) before difficult (1).
  std::map<std::pair<int, int>, engine::Json> entries;
  if (!existing.empty()) {
    // Text that does not parse, or has no stages array, leaves the map empty, and entries without
    // an integer level and a string stage are dropped.
    engine::JsonResult<engine::Json> old = engine::JsonParse(existing, "manifest");
    if (old.Ok() && old.Value().is_object() && old.Value().contains("stages") && old.Value()["stages"].is_array())
      for (const engine::Json& e : old.Value()["stages"])
        if (e.is_object() && e.contains("level") && e["level"].is_number_integer() && e.contains("stage") &&
            e["stage"].is_string())
          entries[{e["level"].get<int>(), e["stage"].get<std::string>() == "difficult" ? 1 : 0}] = e;
  }
  for (const GeneratedStage& g : stages) {
    // An unchanged file keeps its old entry as it was; without an old entry one is written anyway,
    // so the stage is not lost from the list.
    if (g.fileUnchanged && entries.count({g.recipe.level, g.recipe.stage})) continue;
    engine::Json e = engine::Json::object();
    e["level"] = g.recipe.level;
    e["stage"] = g.recipe.stage ? "difficult" : "easy";
    e["file"] = ResourcePath(g.recipe.level, g.recipe.stage);
    e["seed"] = g.seed;
    e["attempt"] = g.attempt;
    if (g.reroll) e["reroll"] = g.reroll;
    e["boards"] = g.boards;
    e["layers"] = g.layers;
    e["holes"] = g.holes;
    e["nails"] = g.nails;
    e["hiddenNails"] = g.hiddenNails;
    e["locks"] = g.locks;
    e["adHoles"] = g.adHoles;
    e["moveBombs"] = g.moveBombs;
    e["timeBombs"] = g.timeBombs;
    // The slack and margin keys below appear only when the bomb exists. A move bomb of 12 with a
    // 9-move plan gives a slack of 3.
    e["boardBombs"] = g.boardBombs;
    // What the bombs leave the player: spare moves over the plan, seconds over a player's pace.
    if (g.moveBombCount > 0) e["moveBombSlack"] = g.moveBombCount - static_cast<int>(g.solution.size());
    if (g.timeBombSeconds > 0)
      e["timeBombMargin"] = g.timeBombSeconds - static_cast<int>(std::lround(
                                                    DifficultyCurve::kSecondsPerPlannedMove * g.solution.size()));
    // Two decimals are kept: 12.3456 becomes 1234.56, rounds to 1235 and is stored as 12.35.
    e["score"] = std::round(g.score * 100.0) / 100.0;
    e["targetScore"] = std::round(g.recipe.targetScore * 100.0) / 100.0;
    e["breather"] = g.recipe.breather;
    e["eased"] = g.eased;
    e["solverExpanded"] = g.solverExpanded;
    engine::Json moves = engine::Json::array();
    for (const StageMove& m : g.solution) moves.push_back(m.ToText());
    e["moves"] = moves;
    e["verified"] = "model";
    entries[{g.recipe.level, g.recipe.stage}] = e;
  }
  engine::Json root = engine::Json::object();
  root["generator"] = "levelgen";
  root["baseSeed"] = baseSeed;
  root["note"] = "Written by tools/levelgen; not read by the game. moves use hole ids in slot entry order.";
  engine::Json list = engine::Json::array();
  for (auto& [key, e] : entries) list.push_back(e);
  root["stages"] = list;
  return engine::JsonDump(root, 1) + "\n";
}

}  // namespace levelgen
