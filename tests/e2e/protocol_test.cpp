// The automation protocol end to end: the real binary, one JSON line in, one JSON line out.

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <array>

#include "engine/json/json.h"
#include "game/automation_state/automation_state.h"
#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;

// Both checks use the difference between two answers, so the frames already run at start-up don't
// matter. The clock is fixed at 60 frames a second: 30 frames must add exactly 30 to the counter
// and 30 / 60 = 0.5 s to the time, with a tolerance only for floating-point sums.
TEST(Protocol, StepsTheVirtualClockExactly) {
  TempDir dir;
  // The session is declared after the folder and so is destroyed before it; keep this order, since
  // the app is started on that path.
  AppSession app(dir.path());
  engine::Json first = app.Send(R"({"cmd":"step","seconds":2})");
  ASSERT_TRUE(first.is_object());
  EXPECT_TRUE(first["ok"].get<bool>());
  engine::Json second = app.Send(R"({"cmd":"step","frames":30})");
  ASSERT_TRUE(second.is_object());
  EXPECT_EQ(second["frame"].get<int64_t>() - first["frame"].get<int64_t>(), 30);
  EXPECT_NEAR(second["time"].get<double>() - first["time"].get<double>(), 0.5, 1e-6);
  EXPECT_EQ(app.Quit(), 0);
}

// Every key of the state answer is declared in the record, in the order written: reading the answer into the record
// and writing it back gives the same answer.
TEST(Protocol, TheStateAnswerIsTheDeclaredRecord) {
  TempDir dir;
  AppSession app(dir.path());
  // A level is started first so that the boards and the optional timer are present and their keys
  // take part in the round trip.
  engine::Json played = app.Send(R"({"cmd":"play","level":1})");
  ASSERT_TRUE(played.is_object());
  ASSERT_TRUE(played["ok"].get<bool>()) << played.dump();
  engine::Json answer = app.Send(R"({"cmd":"state"})");
  ASSERT_TRUE(answer.is_object() && answer.contains("state")) << answer.dump();
  using State = game::AutomationState<std::array<double, 2>>;
  engine::JsonResult<State> state = engine::JsonReadValue<State>(answer["state"], "state answer");
  ASSERT_TRUE(state.Ok());
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(state.Problems().empty()) << state.Problems().front();
  EXPECT_EQ(state.Value().scene, "scn_game");
  EXPECT_EQ(state.Value().level, 1);
  EXPECT_FALSE(state.Value().boards.empty());
  EXPECT_TRUE(state.Value().timer.has_value());
  // The dumped text is compared, which is stricter than comparing values: 1 and 1.0 would count as
  // different.
  EXPECT_EQ(engine::JsonWriteValue(state.Value()).dump(), answer["state"].dump());
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Protocol, BadLinesGetAnErrorAndTheSessionGoesOn) {
  TempDir dir;
  AppSession app(dir.path());
  // The lines fail at successive depths: no JSON at all, JSON that is not an object, a command
  // name that is not a string, an unknown name, a missing argument and an argument of the wrong
  // type. All go to one session, so each answer also shows that the line before it did no lasting
  // harm.
  for (const char* line : {"not json", "[1,2]", R"({"cmd":42})", R"({"cmd":"no_such_command"})",
                           R"({"cmd":"step"})", R"({"cmd":"step","seconds":"x"})"}) {
    engine::Json a = app.Send(line);
    ASSERT_TRUE(a.is_object()) << line;
    EXPECT_FALSE(a["ok"].get<bool>()) << line;
    EXPECT_TRUE(a["error"].is_string()) << line;
  }
  engine::Json ok = app.Send(R"({"cmd":"step","frames":1})");
  ASSERT_TRUE(ok.is_object());
  EXPECT_TRUE(ok["ok"].get<bool>());
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Protocol, SceneChangeByNameTakesTheStageDownFirst) {
  // Leaving the game scene by name used to load the engine scene directly: the level records kept pointing at the
  // boards of the destroyed scene and the next state read crashed.
  TempDir dir;
  AppSession app(dir.path());
  engine::Json played = app.Send(R"({"cmd":"play","level":5})");
  ASSERT_TRUE(played.is_object());
  // Without boards here, the empty list expected after the scene change would prove nothing.
  ASSERT_FALSE(played["state"]["boards"].empty());
  engine::Json left = app.Send(R"({"cmd":"scene","name":"scn_loading"})");
  ASSERT_TRUE(left.is_object());
  // No step is sent in between: the answer to the scene command must already name the new scene.
  EXPECT_EQ(left["scene"], "scn_loading");
  engine::Json state = app.Send(R"({"cmd":"state"})");
  ASSERT_TRUE(state.is_object()) << "the game did not answer after leaving the game scene";
  EXPECT_EQ(state["state"]["scene"], "scn_loading");
  EXPECT_TRUE(state["state"]["boards"].empty());
  // Entering the game scene again checks that the teardown left it in a state from which it can be
  // built a second time.
  engine::Json back = app.Send(R"({"cmd":"scene","name":"scn_game"})");
  ASSERT_TRUE(back.is_object());
  EXPECT_EQ(back["scene"], "scn_game");
  EXPECT_TRUE(app.Send(R"({"cmd":"state"})").is_object());
  EXPECT_EQ(app.Quit(), 0);
}

// Serves both the scenes and the buttons answers, as both carry their list under "names"; the
// match is exact.
bool Lists(const engine::Json& answer, const std::string& name) {
  for (const engine::Json& n : answer["names"])
    if (n == name) return true;
  return false;
}

TEST(Protocol, ButtonsScenesAndSwipesForBots) {
  TempDir dir;
  AppSession app(dir.path());
  engine::Json scenes = app.Send(R"({"cmd":"scenes"})");
  ASSERT_TRUE(scenes.is_object());
  EXPECT_TRUE(Lists(scenes, "scn_game"));
  EXPECT_TRUE(Lists(scenes, "scn_loading"));
  ASSERT_TRUE(app.Send(R"({"cmd":"play","level":3})").is_object());
  // Taken before the press as a baseline, so that btn_close in the later list can be put down to
  // the popup opening.
  engine::Json before = app.Send(R"({"cmd":"buttons"})");
  EXPECT_TRUE(Lists(before, "btn_setting")) << before.dump();
  EXPECT_FALSE(Lists(before, "btn_close")) << "the settings popup is closed";
  ASSERT_TRUE(app.Send(R"({"cmd":"press","name":"btn_setting"})")["ok"].get<bool>());
  // No step is sent after the press, so the popup must be up and its buttons listed without the
  // test advancing the clock itself.
  engine::Json open = app.Send(R"({"cmd":"buttons"})");
  EXPECT_TRUE(Lists(open, "btn_close")) << open.dump();
  engine::Json swipe = app.Send(R"({"cmd":"swipe","from":[100,200],"to":[400,600],"seconds":0.1})");
  ASSERT_TRUE(swipe.is_object());
  EXPECT_TRUE(swipe["ok"].get<bool>());
  // A swipe needs a duration above zero and both end points; the second line leaves out the end
  // point as well as the time.
  for (const char* bad : {R"({"cmd":"swipe","from":[1,1],"to":[2,2],"seconds":0})",
                          R"({"cmd":"swipe","from":[1,1]})"}) {
    engine::Json a = app.Send(bad);
    ASSERT_TRUE(a.is_object()) << bad;
    EXPECT_FALSE(a["ok"].get<bool>()) << bad;
  }
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Protocol, ScreenshotWritesAPortraitPng) {
  TempDir dir;
  AppSession app(dir.path());
  std::string path = dir.path() + "/shot.png";
  engine::Json a = app.SendJson(engine::Json{{"cmd", "screenshot"}, {"path", path}});
  ASSERT_TRUE(a.is_object());
  EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
  SDL_Surface* s = IMG_Load(path.c_str());
  // This must stop the test on failure, because the size checks below dereference the surface.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  SDL_FreeSurface(s);
  // Missing parent folders are not created; the command answers with an error instead.
  engine::Json bad = app.SendJson(engine::Json{{"cmd", "screenshot"}, {"path", dir.path() + "/no/such/dir/x.png"}});
  EXPECT_FALSE(bad["ok"].get<bool>());
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace

namespace {

using e2e::AppSession;
using e2e::TempDir;

// Numbers are checked before they are converted: no rounding, no wrapping, no infinities.
TEST(Protocol, NumbersOutOfRangeOrNotWholeAreRefused) {
  TempDir dir;
  AppSession app(dir.path());
  struct Case {
    const char* line;
    // Matching a part lets a case leave out the upper bound: "must be from 1" is enough for level
    // 0, while the 1e10 case spells out the full int range.
    const char* error;  // part of the answer's error
  };
  // The values are chosen around conversions: 1e10 and 3e9 don't fit a 32-bit int, and 1e308 is
  // finite as a double but too large for a float. In the load_file case the expected error is
  // about the stage, so the number must be refused before any trouble with the path is reported.
  const Case cases[] = {
      {R"({"cmd":"play","level":1e10})", "\"level\" must be from 1 to 2147483647"},
      {R"({"cmd":"play","level":1.5})", "\"level\" must be a whole number"},
      {R"({"cmd":"play","level":0})", "\"level\" must be from 1"},
      {R"({"cmd":"tap_screen","x":1e308,"y":10})", "\"x\" must be from"},
      {R"({"cmd":"tap","x":0,"y":-1e300})", "\"y\" must be from"},
      {R"({"cmd":"step","frames":2.5})", "\"frames\" must be a whole number"},
      {R"({"cmd":"step","frames":1e12})", "\"frames\" must be from 0"},
      {R"({"cmd":"step","seconds":-1})", "\"seconds\" must be from 0"},
      {R"({"cmd":"load_file","path":"x.txt","stage":0.5})", "\"stage\" must be a whole number"},
      {R"({"cmd":"pixel","x":3e9,"y":0})", "\"x\" must be from 0"},
  };
  for (const Case& c : cases) {
    engine::Json a = app.Send(c.line);
    ASSERT_TRUE(a.is_object()) << c.line;
    EXPECT_FALSE(a["ok"].get<bool>()) << c.line;
    // The empty default makes an answer without an error text fail this check with a readable
    // message.
    EXPECT_NE(a.value("error", std::string()).find(c.error), std::string::npos) << c.line << " -> " << a.dump();
  }
  EXPECT_TRUE(app.Send(R"({"cmd":"step","frames":1})")["ok"].get<bool>());
  EXPECT_EQ(app.Quit(), 0);
}

// Only regular files are read: a FIFO would block the session and /dev/zero would fill the memory.
TEST(Protocol, LoadFileReadsRegularFilesOnly) {
  TempDir dir;
  const std::string fifo = dir.path() + "/level.fifo";
  // Nothing ever opens the pipe for writing, so a plain blocking open for reading would wait
  // forever.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  AppSession app(dir.path());
  // The third path is the save folder itself, which exists but is a directory.
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir.path()}) {
    engine::Json a = app.SendJson(engine::Json{{"cmd", "load_file"}, {"path", path}});
    ASSERT_TRUE(a.is_object()) << path;
    EXPECT_FALSE(a["ok"].get<bool>()) << path;
    EXPECT_NE(a.value("error", std::string()).find("is not a regular file"), std::string::npos) << a.dump();
  }
  EXPECT_EQ(app.Quit(), 0);
}

// A screenshot writes only .png paths, whole or not at all.
TEST(Protocol, ScreenshotRefusesOtherPathsAndLeavesNoTemporaryFile) {
  TempDir dir;
  // The temporary stream below is destroyed at the end of its statement, which flushes and closes
  // the file before the app starts.
  const std::string save = dir.path() + "/keep.txt";
  { std::ofstream(save) << "player data"; }
  AppSession app(dir.path());
  engine::Json bad = app.SendJson(engine::Json{{"cmd", "screenshot"}, {"path", save}});
  EXPECT_FALSE(bad["ok"].get<bool>());
  EXPECT_NE(bad.value("error", std::string()).find("must end in .png"), std::string::npos) << bad.dump();
  // The content is read back whole, so a file truncated before the refusal would be noticed too.
  std::ifstream in(save);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "player data");
  const std::string shot = dir.path() + "/again.png";
  // The second round writes over the first picture, so replacing an existing file has to succeed
  // as well.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(app.SendJson(engine::Json{{"cmd", "screenshot"}, {"path", shot}})["ok"].get<bool>());
  // The app has exited before the folder is listed, so the count sees its final contents.
  EXPECT_EQ(app.Quit(), 0);
  int pngs = 0, others = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    // Leftovers are recognised by the target name plus a dot and a suffix; other files in the
    // folder, such as keep.txt, are not counted.
    if (name == "again.png") ++pngs;
    else if (name.find("again.png.") == 0) ++others;
  }
  EXPECT_EQ(pngs, 1);
  EXPECT_EQ(others, 0);
}

}  // namespace
