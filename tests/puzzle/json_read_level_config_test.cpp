// The level catalogue: playable numbers, swapped stages, stage times, physics tuning and the remote settings.

#include "game/puzzle/json_read_level_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "game/profile/game_manager.h"
#include "game/profile/vip_manager.h"
#include "game/puzzle/board_material.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/level_remote_settings.h"
#include "game/puzzle/resource_text.h"
#include "engine/storage/key_value_store.h"
#include "game/services/lum_remote_config.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::JsonReadLevelConfig;
using game::LevelRemoteSettings;

// Feeds the level catalogue small settings and file texts and checks what it makes of them: which
// level number is played, which stage file replaces another, how many seconds a stage gets, and
// how boards fall. Most tests go through Make, which adds the component and then calls Setup with
// the case's own data. The singleton test skips Setup, so its values come from the installed
// loader and the remote configuration. Sources, gravity and the material are shared by the whole
// process, so they have to be put back between tests.
constexpr const char* kBaseSettings =
    R"({"swap_config":[],"time_config":[],"hard_config":{"gravity":-9.81,"physicmaterial":{"friction":0.4,"bounciness":0}},)"
    R"("add_20_firstlevels":{"on":true})";

// The base text lacks its closing brace, so extra must be empty or start with a comma. An extra
// such as swap_config repeats a name the base already has, and the tests rely on the later one
// counting.
std::string Settings(const std::string& extra) { return std::string(kBaseSettings) + extra + "}"; }

// Fixture that gives each test a catalogue built from literal texts, with no shipped data left in
// it after Setup.
class CatalogueTest : public enginetest::EngineTest {
 protected:
  // The sources are static and outlive a test. GetTimerReadsTheStageInPlayAndTheVipState installs
  // lambdas that refer to its own locals, so they must not stay for a later test to call.
  void ResetEngine() override {
    EngineTest::ResetEngine();
    engine::Physics2D::Reset();
    game::ResourceText::SetLoader({});
    LevelRemoteSettings::SetSource({});
    JsonReadLevelConfig::SetStageSource({});
    JsonReadLevelConfig::SetVipSource({});
  }
  // Passing nullopt as the file stands for a missing one. The first living instance stays and a
  // later one is removed, so a test that calls Make again clears the World first; the reference
  // returned earlier is dead from then on.
  JsonReadLevelConfig& Make(const std::string& settings, const std::optional<std::string>& file = R"({"levelConfig":[]})") {
    auto* g = engine::GameObject::Create("catalogue");
    // Awake reads the default sources; Setup below replaces everything with the case's data.
    m_config = g->AddComponent<JsonReadLevelConfig>();
    m_config->Setup(file, LevelRemoteSettings::Parse(settings));
    return *m_config;
  }
  JsonReadLevelConfig* m_config = nullptr;
};

TEST_F(CatalogueTest, PlayableLevelWithHiddenLevels) {
  struct Case {
    std::string extra;
    int desired, playable;
  };
  // The desired number counts visible levels only. With 5 and 6 hidden, the visible ones run 1, 2,
  // 3, 4, 7, 8, so the fifth is 7 and the sixth is 8.
  const std::vector<Case> cases = {
      {R"(,"hide_levels":[2])", 1, 1},     {R"(,"hide_levels":[2])", 2, 3},
      {R"(,"hide_levels":[2])", 3, 4},     {R"(,"hide_levels":[2])", 5, 6},
      {R"(,"hide_levels":[5,6])", 4, 4},   {R"(,"hide_levels":[5,6])", 5, 7},
      {R"(,"hide_levels":[5,6])", 6, 8},   {R"(,"hide_levels":[])", 7, 7},
      {"", 40, 40},  // no hide_levels: no skipped list at all
  };
  for (const Case& c : cases) {
    enginetest::LogCapture quiet;
    JsonReadLevelConfig& cat = Make(Settings(c.extra));
    EXPECT_EQ(cat.GetPlayableLevel(c.desired), c.playable) << c.extra << " " << c.desired;
    engine::World::Instance().Clear();
  }
}

TEST_F(CatalogueTest, LateLevelsShiftByTwentyWhenTheSwitchIsOff) {
  const std::string off =
      R"({"swap_config":[],"time_config":[],"hard_config":{"gravity":-9.81,"physicmaterial":{}},"add_20_firstlevels":{"on":false},"hide_levels":[]})";
  JsonReadLevelConfig& cat = Make(off);
  // The shift starts at 299: 298 stays as it is, while 299 becomes 319. The hidden list is empty,
  // so nothing else moves the number.
  EXPECT_EQ(cat.GetPlayableLevel(298), 298);
  EXPECT_EQ(cat.GetPlayableLevel(299), 319);
  EXPECT_EQ(cat.GetPlayableLevel(400), 420);
  engine::World::Instance().Clear();
  JsonReadLevelConfig& on = Make(Settings(R"(,"hide_levels":[])"));
  EXPECT_EQ(on.GetPlayableLevel(299), 299);
}

TEST_F(CatalogueTest, LevelsHiddenAfterTheShiftAreSkippedToo) {
  // One hidden number lies below the wanted 299, the other is reached only through the shift: 299
  // becomes 319, passing 2 makes it 320, and as 320 is hidden too the result is 321.
  const std::string off =
      R"({"swap_config":[],"time_config":[],"hard_config":{"gravity":-9.81,"physicmaterial":{}},"add_20_firstlevels":{"on":false},"hide_levels":[2,320]})";
  JsonReadLevelConfig& cat = Make(off);
  // 299 + 20 = 319; two hidden numbers are at or below it → 321; not hidden.
  EXPECT_EQ(cat.GetPlayableLevel(299), 321);
}

TEST_F(CatalogueTest, SwapsExchangeWholeStagesBothWays) {
  // Stages are numbered through all levels, two to a level: the easy one is 2 * level - 1 and the
  // difficult one 2 * level. So level 2 easy is 3, and level 4 difficult is 8.
  JsonReadLevelConfig& cat = Make(Settings(R"(,"swap_config":[{"level":3,"position":8},{"level":5,"position":5}])"));
  // Easy stage of level 2 is index 3 → plays index 8, the difficult file of level 4.
  EXPECT_EQ(cat.SwapLevel(2, 0), "Wexo\\Level\\Difficult\\4_data_super");
  // Difficult stage of level 4 is index 8 → plays index 3, the easy file of level 2.
  EXPECT_EQ(cat.SwapLevel(4, 1), "Wexo\\Level\\Easy\\data_2");
  EXPECT_EQ(cat.SwapLevel(3, 0), "Wexo\\Level\\Easy\\data_3");  // index 5 swapped with itself
  // Level 2's difficult stage is index 4, which no entry names. An empty path means there is no
  // swap, unlike index 5 above, which is swapped with itself and still gets a path.
  EXPECT_EQ(cat.SwapLevel(2, 1), "");
  EXPECT_EQ(cat.SwapLevel(1, 0), "");
  // Each entry is stored in both directions, 3 to 8 and 8 to 3, but 5 to 5 takes a single key,
  // which makes three.
  EXPECT_EQ(cat.dictionarySwapLevel.size(), 3u);
}

TEST_F(CatalogueTest, LaterSwapEntriesOverwriteEarlierOnes) {
  // The first entry writes 1 to 4 and 4 to 1, the second 1 to 6 and 6 to 1. Only key 1 is
  // overwritten, so 4 still leads to 1 and stages 4 and 6 both play stage 1.
  JsonReadLevelConfig& cat = Make(Settings(R"(,"swap_config":[{"level":1,"position":4},{"level":1,"position":6}])"));
  EXPECT_EQ(cat.dictionarySwapLevel.at(1), 6);
  EXPECT_EQ(cat.dictionarySwapLevel.at(4), 1);
  EXPECT_EQ(cat.dictionarySwapLevel.at(6), 1);
  EXPECT_EQ(cat.SwapLevel(1, 0), "Wexo\\Level\\Difficult\\3_data_super");
}

TEST_F(CatalogueTest, StageTimes) {
  struct Case {
    std::string extra;
    std::string file;
    int difficule;
    bool vip;
    int seconds;
  };
  // Here the file knows only level 2. Its 77 seconds are not expected in any case, which shows
  // that another level's entry is not borrowed.
  const std::string noLevel1 = R"({"levelConfig":[{"level":2,"step2Time":77}]})";
  const std::string level1 = R"({"levelConfig":[{"level":1,"step2Time":120},{"level":2,"step2Time":77}]})";
  const std::string level1Short = R"({"levelConfig":[{"level":1,"step2Time":9}]})";
  // A time_config entry for the stage (key 1 for difficule 0, key 2 for 1) goes before the file's
  // step2Time. Either one must be above 10 seconds, or 150 is used: 10 gives 150, but 11 stands.
  // With neither, the easy stage gets 60 and the difficult one 150. VIP then adds 30 percent and
  // drops the fraction, so 11 becomes 14.3 and then 14.
  const std::vector<Case> cases = {
      {R"(,"time_config":[{"level":1,"time":5}])", noLevel1, 0, false, 150},
      {R"(,"time_config":[{"level":1,"time":5}])", noLevel1, 0, true, 195},
      {R"(,"time_config":[{"level":1,"time":5}])", noLevel1, 1, false, 150},  // no key 2: fallback 150
      {R"(,"time_config":[{"level":1,"time":90},{"level":2,"time":200}])", noLevel1, 0, false, 90},
      {R"(,"time_config":[{"level":1,"time":90},{"level":2,"time":200}])", noLevel1, 1, true, 260},
      {R"(,"time_config":[{"level":1,"time":11}])", noLevel1, 0, true, 14},
      {R"(,"time_config":[{"level":1,"time":10}])", noLevel1, 0, false, 150},
      {"", noLevel1, 0, false, 60},
      {"", noLevel1, 1, false, 150},
      {"", noLevel1, 0, true, 78},
      {"", noLevel1, 1, true, 195},
      {"", level1, 0, false, 120},
      {"", level1, 1, true, 156},
      {"", level1Short, 0, false, 150},
      {R"(,"time_config":[{"level":2,"time":45}])", level1, 0, false, 120},
  };
  for (const Case& c : cases) {
    JsonReadLevelConfig& cat = Make(Settings(c.extra), c.file);
    EXPECT_EQ(cat.GetTimer(c.difficule, c.vip), c.seconds) << c.extra << " " << c.file << " " << c.difficule;
    // Clears the catalogue so that the next case's instance is again the first.
    engine::World::Instance().Clear();
  }
}

TEST_F(CatalogueTest, GetTimerReadsTheStageInPlayAndTheVipState) {
  JsonReadLevelConfig& cat = Make(Settings(R"(,"time_config":[{"level":1,"time":100},{"level":2,"time":200}])"));
  // With no sources installed, GetTimer takes the easy stage without the VIP bonus.
  EXPECT_EQ(cat.GetTimer(), 100);
  int stage = 1;
  bool vip = false;
  // The lambdas refer to the locals, so changing stage or vip below changes the next result.
  // GetTimer has to ask its sources on each call rather than keep their first answer.
  JsonReadLevelConfig::SetStageSource([&] { return stage; });
  JsonReadLevelConfig::SetVipSource([&] { return vip; });
  EXPECT_EQ(cat.GetTimer(), 200);
  vip = true;
  EXPECT_EQ(cat.GetTimer(), 260);
  stage = 0;
  EXPECT_EQ(cat.GetTimer(), 130);
}

TEST_F(CatalogueTest, TheLevelFlowGivesTheVipBonusWhileAVipKindRuns) {
  engine::KeyValueStore store;
  game::GameManager::ResetForTests();
  game::GameManager::SetStore(&store);
  const game::DateTime now = game::DateTime::FromParts(2027, 5, 1, 12);
  game::GameManager::SetClock([now] { return now; });
  game::GameManager::SetDataSave(game::DataSaveModule{});
  JsonReadLevelConfig& cat = Make(Settings(R"(,"time_config":[{"level":1,"time":100},{"level":2,"time":200}])"));
  // The test installs no VIP source of its own; the level controller is in place before the bonus
  // is checked.
  engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
  EXPECT_EQ(cat.GetTimer(), 100);
  game::VIPManager::AddVIP(game::VipType::VIP3);
  EXPECT_EQ(cat.GetTimer(), 130);
  // The catalogue is not rebuilt here. Only the clock moves, so the bonus has to end through the
  // pass's own expiry: 130 falls back to 100.
  game::GameManager::SetClock([now] { return now.AddDays(3); });  // the pass has run out
  EXPECT_EQ(cat.GetTimer(), 100);
  // The clock is static, so the fixed date would otherwise reach later tests.
  game::GameManager::SetClock({});
  game::GameManager::ResetForTests();
}

TEST_F(CatalogueTest, GravityAndTheSharedMaterialComeFromTheSettings) {
  JsonReadLevelConfig& cat = Make(
      R"({"swap_config":[],"time_config":[],"hard_config":{"gravity":-20,"physicmaterial":{"friction":0.7,"bounciness":0.25}},"add_20_firstlevels":{"on":true}})");
  EXPECT_FLOAT_EQ(engine::Physics2D::gravity().x, 0);
  EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -20);
  ASSERT_TRUE(cat.physicMaterial);
  // The very same object, not an equal copy, so whatever uses the shared board material gets the
  // new friction and bounciness as well.
  EXPECT_EQ(cat.physicMaterial, game::BoardMaterial::Shared());
  EXPECT_FLOAT_EQ(cat.physicMaterial->friction(), 0.7f);
  EXPECT_FLOAT_EQ(cat.physicMaterial->bounciness(), 0.25f);
}

TEST_F(CatalogueTest, ConfigurationFileByLevelAndRepeatedLevelsLogged) {
  enginetest::LogCapture log;
  JsonReadLevelConfig& cat =
      Make(Settings(""), R"({"levelConfig":[{"level":1,"step2Time":80},{"level":1,"step2Time":99},{"level":3}]})");
  // Three entries but two levels: the first entry for level 1 keeps its 80 seconds and the repeat
  // is only logged. Level 3 gets its place although it has no step2Time.
  EXPECT_EQ(cat.levelConfigDictionary.size(), 2u);
  EXPECT_EQ(cat.levelConfigDictionary.at(1).step2Time, 80);
  EXPECT_TRUE(log.Contains("level 1 is listed twice"));
}

TEST_F(CatalogueTest, BrokenInputsAreLoggedAndFallBack) {
  enginetest::LogCapture log;
  JsonReadLevelConfig& missing = Make(Settings(""), std::nullopt);
  EXPECT_TRUE(log.Contains("is missing"));
  // Without a file and without a time_config entry, the easy stage falls back to 60 seconds.
  EXPECT_EQ(missing.GetTimer(0, false), 60);
  engine::World::Instance().Clear();
  JsonReadLevelConfig& broken = Make("{not json", R"({"levelConfig": 5})");
  EXPECT_TRUE(broken.levelConfigDictionary.empty());
  // Unreadable settings leave no skipped list at all, which is not the same as an empty one.
  // GetPlayableLevel must cope with that and return the number unchanged.
  EXPECT_FALSE(broken.skippedLevels.has_value());
  EXPECT_EQ(broken.GetPlayableLevel(2), 2);
  EXPECT_EQ(broken.GetTimer(1, false), 150);
  EXPECT_EQ(broken.SwapLevel(1, 0), "");
}

TEST_F(CatalogueTest, SwapToANonPositiveStageIsIgnored) {
  enginetest::LogCapture log;
  // Stage numbers start at 1, so position 0 names no stage and level 1 keeps its own file.
  JsonReadLevelConfig& cat = Make(Settings(R"(,"swap_config":[{"level":1,"position":0}])"));
  EXPECT_EQ(cat.SwapLevel(1, 0), "");
}

// The level configuration file and the remote configuration's general value in force.
TEST_F(CatalogueTest, FirstInstanceStaysAndReadsTheShippedFiles) {
  // Only the level configuration path gets an answer; any other text counts as missing.
  game::ResourceText::SetLoader([](std::string_view path) -> std::optional<std::string> {
    if (path == "Wexo\\LevelConfig\\Level_Config") return R"({"levelConfig":[{"level":1,"step2Time":70}]})";
    return std::nullopt;
  });
  engine::KeyValueStore store;
  game::LumRemoteConfig::SetStore(&store);
  auto* remote = engine::GameObject::Create("remote")->AddComponent<game::LumRemoteConfig>();
  // The remote value must be in place before the catalogue is added, because Awake reads it and no
  // Setup call follows in this test.
  remote->RemoteDict["general_config"] =
      R"({"swap_config":[{"level":1,"position":2}],"time_config":[],"hard_config":{"gravity":-5,"physicmaterial":{}},)"
      R"("hide_levels":[4],"add_20_firstlevels":{"on":false}})";
  auto* first = engine::GameObject::Create("first")->AddComponent<JsonReadLevelConfig>();
  EXPECT_EQ(JsonReadLevelConfig::get_Instance(), first);
  EXPECT_TRUE(first->gameObject()->survivesSceneLoad());
  EXPECT_EQ(first->GetTimer(0, false), 70);
  // Position 2 is the difficult stage of level 1.
  EXPECT_EQ(first->SwapLevel(1, 0), "Wexo\\Level\\Difficult\\1_data_super");
  EXPECT_EQ(first->GetPlayableLevel(4), 5);
  EXPECT_FALSE(first->add_20_firstlevelsbool);
  EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -5);

  auto* secondObject = engine::GameObject::Create("second");
  secondObject->AddComponent<JsonReadLevelConfig>();
  // The second catalogue's object is looked for only after a frame has passed, and must be gone by
  // then.
  Frames(1);
  EXPECT_EQ(JsonReadLevelConfig::get_Instance(), first);
  EXPECT_EQ(engine::World::Instance().Find("second"), nullptr);
  // The store is a local of this test, so the static pointer to it is cleared before it goes out
  // of scope.
  game::LumRemoteConfig::SetStore(nullptr);
}

TEST(LevelRemoteSettings, ShippedDefaultParses) {
  // These tests run without the fixture, so they clear the static loader and source themselves; a
  // source left over would hide the shipped default.
  game::ResourceText::SetLoader({});
  LevelRemoteSettings::SetSource({});
  LevelRemoteSettings s = LevelRemoteSettings::Current();
  EXPECT_TRUE(s.hasSwapConfig);
  EXPECT_TRUE(s.hasTimeConfig);
  EXPECT_TRUE(s.hasHardConfig);
  EXPECT_TRUE(s.hasAdd20);
  EXPECT_TRUE(s.hide_levels.has_value());
  EXPECT_LT(s.hard_config.gravity, 0);
}

TEST(LevelRemoteSettings, InstalledSourceWins) {
  LevelRemoteSettings::SetSource([] {
    LevelRemoteSettings s;
    s.hide_levels = std::vector<int>{9};
    return s;
  });
  EXPECT_EQ(LevelRemoteSettings::Current().hide_levels, (std::vector<int>{9}));
  // Taken out again here, as no fixture does it. The check above does not end the test when it
  // fails, so this line is still reached.
  LevelRemoteSettings::SetSource({});
}

}  // namespace
