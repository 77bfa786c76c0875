/*
 * Supplies the levelverify tests with a file side and a live side of the same stage. Fixture texts
 * are read from disk and turned into a StageModel, while TwoBarsJustLoaded gives the game's answer
 * for two_moves_hard.txt as JSON, which a test may edit before it is parsed into a live state.
 */
#pragma once
// Canned inputs for the levelverify tests: the fixture stage texts and game states written as the game writes them.

#include <fstream>
#include <sstream>
#include <string>

#include "engine/json/json.h"
#include "tools/levelgen/stage_frame.h"
#include "tools/levelgen/stage_model_builder.h"
#include "tools/levelgen/stage_text.h"

namespace levelverify::test {

inline std::string FixturePath(const std::string& name) {
  return std::string(SCREWFALL_SOURCE_RESOURCES) + "/../tests/e2e/fixtures/" + name;
}

inline std::string ReadFixture(const std::string& name) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, not an error.
  std::ifstream in(FixturePath(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline levelgen::StageModel FixtureModel(const std::string& name) {
  levelgen::StageDescription d = levelgen::StageText::Read(ReadFixture(name));
  // The frame is that of level 1 whatever the fixture.
  return levelgen::StageModelBuilder::Build(d, levelgen::StageFrame::ForLevel(1));
}

/// The state the game answered right after loading two_moves_hard.txt as the difficult stage: both bars have
/// started to swing about their one screw.
inline engine::Json TwoBarsJustLoaded() {
  // The bars swing opposite ways, by about 5.45 and 5.47 degrees, and each centre is still 1.2
  // from its screw: for the first, the offset (1.195, -0.115) has length 1.2.
  return engine::JsonParse(R"json({"scene":"scn_game","time":0.68,"frame":41,"level":1,"stage":1,"timer":150,
    "paused":false,"wins":0,"losses":0,"lost":false,"boardsGone":0,
    "boards":[{"kind":"bar","position":[-0.0054634734988212585,2.885145425796509],"rotation":354.55322265625,
               "layer":0,"destroyed":false,"pinned":1},
              {"kind":"bar","position":[0.005412928760051727,-1.1133737564086914],"rotation":5.46697998046875,
               "layer":1,"destroyed":false,"pinned":1}],
    "holes":[{"key":"(-1.20, 3.00, 0.00)","position":[-1.2000000476837158,3.0],"hasNail":true,"locked":false,
              "adLocked":false},
             {"key":"(1.20, -1.00, 0.00)","position":[1.2000000476837158,-1.0],"hasNail":true,"locked":false,
              "adLocked":false},
             {"key":"(-2.00, -3.20, 0.00)","position":[-2.0,-3.200000047683716],"hasNail":false,"locked":false,
              "adLocked":false},
             {"key":"(2.00, -3.20, 0.00)","position":[2.0,-3.200000047683716],"hasNail":false,"locked":false,
              "adLocked":false}],
    "screws":[{"key":"(-1.20, 3.00, 0.00)","position":[-1.2000000476837158,3.0],"layer":9,"selected":false,
               "active":true},
              {"key":"(1.20, -1.00, 0.00)","position":[1.2000000476837158,-1.0],"layer":10,"selected":false,
               "active":true}],
    "panels":[],"drawn":0})json")
      .Value();
}

}  // namespace levelverify::test
