// Loading shipped data by game path from a temporary resource root: lookup, missing files, async completion.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resources.h"
#include "tests/engine/core/engine_test.h"

namespace {

// "text" + number, built by appending: GCC 12 at -O2 wrongly reports -Wrestrict for "text" + std::to_string(n).
inline std::string Numbered(std::string_view text, long long n) {
  std::string s(text);
  s += std::to_string(n);
  return s;
}

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LogLevel;
using engine::Resources;
using enginetest::LogCapture;

// Gives each test a resource root of its own under the system's temporary folder. The process id
// and the test name are both part of the folder name, so tests running at the same time in
// separate processes do not see each other's files.
class ResourcesTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = fs::temp_directory_path() /
             (Numbered("screwfall_res_", ::getpid()) + "_" + info->name());
    // A folder left behind under the same name would supply stale files, so it is removed before
    // an empty one is made.
    fs::remove_all(m_root);
    fs::create_directories(m_root);
    Resources::SetRoot(m_root);
    // A request still waiting from elsewhere would complete during this test's frames and upset
    // its counts, so the queue starts empty.
    Resources::ResetPending();
  }
  void TearDown() override {
    // The queue is emptied while the root and the test's files still exist; the root is cleared
    // next and the folder goes last.
    Resources::ResetPending();
    Resources::SetRoot({});
    // With an error code passed in, a removal that fails does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(m_root, ec);
    EngineTest::TearDown();
  }
  // Takes a path with forward slashes below the root, while the tests ask for the same file with
  // backslashes. Parent folders are made first because a file stream does not create them.
  void Write(const std::string& relative, const std::string& content) {
    fs::path p = m_root / relative;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so it is closed by the end of this statement and the content can
    // be read back at once. Binary mode keeps the bytes as given.
    std::ofstream(p, std::ios::binary) << content;
  }
  fs::path m_root;
};

TEST_F(ResourcesTest, BackslashPathFindsTheTextFileInFolders) {
  Write("Wexo/Level/Easy/data_1.txt", "level one");
  Write("Wexo/LevelConfig/Level_Config.json", "{\"a\":1}");
  EXPECT_EQ(Resources::Root(), m_root);
  // The capture covers both loads, so a successful lookup has to be silent.
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("Wexo\\Level\\Easy\\data_1"), std::optional<std::string>("level one"));
  EXPECT_EQ(Resources::LoadText("Wexo\\LevelConfig\\Level_Config"), std::optional<std::string>("{\"a\":1}"));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(Resources::Exists("Wexo\\Level\\Easy\\data_1"));
  auto file = Resources::Resolve("Wexo\\Level\\Easy\\data_1", {".txt"});
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, m_root / "Wexo/Level/Easy/data_1.txt");
}

TEST_F(ResourcesTest, TextIsPreferredOverJsonAndTheExactNameComesLast) {
  Write("Both/x.txt", "text");
  Write("Both/x.json", "json");
  Write("Both/x", "bare");
  Write("Bare/y", "bare only");
  // All the candidates for x exist, so the result depends on the order of the search alone. For y
  // there is only the file without an extension, which shows that the search gets that far.
  EXPECT_EQ(Resources::LoadText("Both\\x"), std::optional<std::string>("text"));
  EXPECT_EQ(Resources::LoadText("Bare\\y"), std::optional<std::string>("bare only"));
}

TEST_F(ResourcesTest, BytesComeAsTheyAreAndTextLosesItsByteOrderMark) {
  // The mark is built with an explicit length, and the NUL comes from its own string because a NUL
  // inside a plain literal would end it. The whole is 3 + 7 + 1 + 1 = 12 bytes, of which the text
  // keeps the last 9.
  const std::string raw = std::string("\xEF\xBB\xBF", 3) + "hello\r\n" + std::string(1, '\0') + "x";
  Write("Data/blob.txt", raw);
  auto bytes = Resources::LoadBytes("Data\\blob");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), raw);
  EXPECT_EQ(Resources::LoadText("Data\\blob"), std::optional<std::string>(raw.substr(3)));
  Write("Data/empty.txt", "");
  // Comparing with an optional that holds "" fails for nullopt, so this tells an empty file from a
  // missing one.
  EXPECT_EQ(Resources::LoadText("Data\\empty"), std::optional<std::string>(""))
      << "an empty file is found, not missing";
}

TEST_F(ResourcesTest, PathThatDiffersOnlyInCaseStillFindsItsFile) {
  Write("Wexo/Level/Easy/data_7.txt", "seven");
  // The folders differ in case as well as the file name, so each part of the path has to be
  // matched without regard to case.
  EXPECT_EQ(Resources::LoadText("wexo\\LEVEL\\easy\\DATA_7"), std::optional<std::string>("seven"));
}

TEST_F(ResourcesTest, MissingResourceIsEmptyWithExactlyOneLogLine) {
  // The folder exists and holds another file, so only the last part of the first path is missing.
  Write("Wexo/Level/Easy/data_1.txt", "level one");
  {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("Wexo\\Level\\Easy\\data_999"), std::nullopt);
    ASSERT_EQ(log.lines.size(), 1u);
    // The log line must quote the path as the caller wrote it, backslashes included.
    EXPECT_NE(log.lines[0].second.find("Wexo\\Level\\Easy\\data_999"), std::string::npos) << log.lines[0].second;
  }
  {
    LogCapture log;
    EXPECT_EQ(Resources::LoadBytes("Nowhere\\at\\all"), std::nullopt);
    EXPECT_EQ(log.lines.size(), 1u);
  }
  {
    LogCapture log;
    EXPECT_FALSE(Resources::Exists("Wexo\\Level\\Easy\\data_999"));
    EXPECT_FALSE(Resources::Resolve("Wexo\\Level\\Easy\\data_999", {".txt"}));
    EXPECT_TRUE(log.lines.empty()) << "asking whether something exists is quiet";
  }
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefusedWithOneLogLine) {
  Write("inside.txt", "in");
  // The target sits beside the root in the same parent folder, so "..\" plus its name would reach
  // it if the step upwards were followed. Its name is derived from the root's and is therefore as
  // unique.
  fs::path outside = m_root.parent_path() / (m_root.filename().string() + "_outside.txt");
  std::ofstream(outside) << "secret";
  const std::string name = outside.filename().string();
  // Drops the four characters of ".txt", since the lookup adds the extension itself.
  const std::string stem = name.substr(0, name.size() - 4);
  // The cases are a step to the parent, a leading separator, a drive letter and an empty path.
  for (const std::string& bad : {"..\\" + stem, "\\" + stem, std::string("C:\\x"), std::string()}) {
    SCOPED_TRACE(bad);
    LogCapture log;
    EXPECT_EQ(Resources::LoadText(bad), std::nullopt);
    EXPECT_EQ(log.lines.size(), 1u);
    // Together with the total above, this means that the single line logged is an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
  // A symbolic link inside the root that points out of it is refused too.
  fs::create_symlink(outside, m_root / "link.txt");
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("link"), std::nullopt);
  EXPECT_EQ(log.lines.size(), 1u);
  // This file lies outside the test's root, so TearDown would not remove it.
  fs::remove(outside);
}

TEST_F(ResourcesTest, AsyncLoadCompletesInTheNextFrame) {
  Write("Wexo/Level/Easy/data_2.txt", "two");
  // Each call is recorded, not just the last one, so a callback that ran twice would show in the
  // size.
  std::vector<std::optional<std::string>> got;
  int64_t doneFrame = -1;
  auto req = Resources::LoadTextAsync("Wexo\\Level\\Easy\\data_2", [&](const std::optional<std::string>& text) {
    got.push_back(text);
    doneFrame = engine::Time::frameCount();
  });
  EXPECT_FALSE(req->isDone);
  EXPECT_EQ(req->progress, 0.0f);
  EXPECT_EQ(Resources::PendingCount(), 1u);
  EXPECT_TRUE(got.empty()) << "never at once";
  Frames(1);
  EXPECT_TRUE(req->isDone);
  EXPECT_EQ(req->progress, 1.0f);
  EXPECT_EQ(req->text, std::optional<std::string>("two"));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::optional<std::string>("two"));
  EXPECT_EQ(doneFrame, 0) << "in the update phase of the first frame (frame count grows at its end)";
  EXPECT_EQ(Resources::PendingCount(), 0u);
  // Further frames must not run the callback again.
  Frames(3);
  EXPECT_EQ(got.size(), 1u);
}

// Starts one load from inside its own Update and notes the frames of the request and of its
// completion. The stored request also serves as the flag that keeps later updates from asking
// again.
class Requester : public engine::Component {
 public:
  void Update() override {
    if (request) return;
    requestedIn = engine::Time::frameCount();
    // The callback writes into this component, so the component's life token goes with it: once
    // the owner is destroyed the callback is not run.
    request = Resources::LoadTextAsync("Data\\a", [this](const std::optional<std::string>& t) {
      text = t;
      doneIn = engine::Time::frameCount();
    }, lifeToken());
  }
  std::shared_ptr<engine::ResourceRequest> request;
  std::optional<std::string> text;
  int64_t requestedIn = -1, doneIn = -1;
};

TEST_F(ResourcesTest, AsyncLoadAskedForDuringAFrameCompletesInTheFollowingFrame) {
  Write("Data/a.txt", "alpha");
  Requester* r = GameObject::Create("r")->AddComponent<Requester>();
  Frames(1);
  ASSERT_TRUE(r->request);
  EXPECT_FALSE(r->request->isDone) << "asked for in this frame's update: not in the same frame";
  Frames(1);
  EXPECT_TRUE(r->request->isDone);
  EXPECT_EQ(r->text, std::optional<std::string>("alpha"));
  EXPECT_EQ(r->doneIn, r->requestedIn + 1);
}

// Exists to supply a life token that can be ended before the load completes.
class Owner : public engine::Component {};

TEST_F(ResourcesTest, AsyncMissingCancelledAndOrphanedRequests) {
  Write("Data/a.txt", "alpha");
  // Missing: completes with nothing and one log line.
  std::optional<std::optional<std::string>> missing;
  // The outer optional is filled when the callback runs and the inner one holds its result, so
  // "never called" and "called with nothing" can be told apart.
  auto m = Resources::LoadTextAsync("Data\\nope", [&](const std::optional<std::string>& t) { missing = t; });
  // Cancelled: completes without loading and without its callback.
  bool cancelledCalled = false;
  auto c = Resources::LoadTextAsync("Data\\a", [&](const std::optional<std::string>&) { cancelledCalled = true; });
  c->Cancel();
  // Owner destroyed before completion: no callback into it.
  Owner* owner = GameObject::Create("o")->AddComponent<Owner>();
  bool orphanCalled = false;
  auto o = Resources::LoadTextAsync("Data\\a", [&](const std::optional<std::string>&) { orphanCalled = true; },
                                    owner->lifeToken());
  // The owner is gone before the first frame runs, while its request is still waiting.
  GameObject::DestroyImmediate(owner->gameObject());

  // The capture starts after the requests were made, so the one line it expects must come from
  // completing them and not from asking.
  LogCapture log;
  Frames(1);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(*missing, std::nullopt);
  EXPECT_TRUE(m->isDone);
  EXPECT_FALSE(m->found());
  EXPECT_EQ(log.lines.size(), 1u) << "only the missing one logs";
  EXPECT_TRUE(c->isDone);
  EXPECT_FALSE(c->found());
  EXPECT_FALSE(cancelledCalled);
  EXPECT_TRUE(o->isDone);
  // An orphaned request is still loaded and can be read through its handle; only the callback is
  // skipped. A cancelled one, above, finds nothing.
  EXPECT_TRUE(o->found());
  EXPECT_FALSE(orphanCalled);
}

TEST_F(ResourcesTest, RootFallsBackToTheEnvironmentWhenCleared) {
  fs::path other = m_root / "env_root";
  fs::create_directories(other / "Wexo");
  std::ofstream(other / "Wexo" / "f.txt") << "from env";
  const char* was = std::getenv("SCREWFALL_RESOURCES");
  // The value is copied because the pointer from getenv may no longer be valid after setenv
  // changes the variable.
  std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
  ::setenv("SCREWFALL_RESOURCES", other.c_str(), 1);
  // An empty path clears the root that SetUp chose, which lets the variable take effect.
  Resources::SetRoot({});
  EXPECT_EQ(Resources::Root(), other);
  EXPECT_EQ(Resources::LoadText("Wexo\\f"), std::optional<std::string>("from env"));
  // The environment belongs to the whole process, so its earlier state is restored, including the
  // case where the variable was not set.
  if (saved) {
    ::setenv("SCREWFALL_RESOURCES", saved->c_str(), 1);
  } else {
    ::unsetenv("SCREWFALL_RESOURCES");
  }
  Resources::SetRoot(m_root);
}

}  // namespace
