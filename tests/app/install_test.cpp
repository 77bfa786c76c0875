// `cmake --install` into a fresh prefix: the game, its data, the desktop entry and the painted icon land there, and
// the installed game, moved elsewhere and started from an unrelated folder, plays from the data installed next to
// it unless SCREWFALL_RESOURCES points somewhere else.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace {

namespace fs = std::filesystem;

std::string Quote(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "screwfall-install-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Width and height from a PNG's header; 0 × 0 when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& p) {
  const std::string bytes = ReadAll(p);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

// Runs the installed game headless with a few automation commands from `cwd`; returns the state answered after
// the last step (null when the run failed). `resources` empty: SCREWFALL_RESOURCES is unset.
engine::Json PlayLevelOne(const fs::path& binary, const fs::path& cwd, const fs::path& dataDir,
                          const std::string& resources) {
  const fs::path commands = cwd / "commands.txt", answers = cwd / "answers.txt", log = cwd / "log.txt";
  {
    std::ofstream out(commands);
    out << R"({"cmd":"play","level":1})" << "\n"
        << R"({"cmd":"step","frames":30})" << "\n"
        << R"({"cmd":"state"})" << "\n"
        << R"({"cmd":"quit"})" << "\n";
  }
  std::string env = resources.empty() ? "env -u SCREWFALL_RESOURCES" : "env SCREWFALL_RESOURCES=" + Quote(resources);
  // The runs share the pictures the first one paints (a folder of this test only), as levelverify's runs do.
  env += " XDG_CACHE_HOME=" + Quote(cwd / "cache");
  const std::string cmd = "cd " + Quote(cwd) + " && " + env +
                          " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + Quote(binary) +
                          " --headless --automation --data-dir " + Quote(dataDir) + " < " + Quote(commands) + " > " +
                          Quote(answers) + " 2> " + Quote(log);
  const int rc = std::system(cmd.c_str());
  EXPECT_EQ(rc, 0) << cmd << "\n" << ReadAll(log);
  std::vector<engine::Json> lines;
  std::istringstream in(ReadAll(answers));
  for (std::string line; std::getline(in, line);) {
    auto parsed = engine::JsonParse(line, "automation answer");
    if (parsed.Ok()) lines.push_back(parsed.Value());
  }
  if (lines.size() != 4) {
    ADD_FAILURE() << "expected 4 answers, got " << lines.size() << "\n" << ReadAll(answers) << ReadAll(log);
    return nullptr;
  }
  for (const auto& a : lines) EXPECT_TRUE(a.value("ok", false)) << a.dump();
  return lines[2].value("state", engine::Json(nullptr));
}

TEST(Install, TheInstalledGameRunsFromAnyFolderOnTheDataInstalledNextToIt) {
  TempDir root;
  const fs::path prefix = root.path / "prefix";
  const std::string install = Quote(SCREWFALL_CMAKE) + " --install " + Quote(SCREWFALL_BUILD_DIR) + " --prefix " +
                              Quote(prefix) + " > " + Quote(root.path / "install.log") + " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << ReadAll(root.path / "install.log");

  // What lands under the prefix.
  const fs::path binary = prefix / "bin" / "screwfall";
  ASSERT_TRUE(fs::is_regular_file(binary));
  EXPECT_EQ(access(binary.c_str(), X_OK), 0) << "the game is executable";
  const fs::path data = prefix / "share" / "screwfall" / "resources";
  for (const char* file : {"LocalizeDB.json", "Wexo/Level/Easy/data_1.txt", "Wexo/Level/Difficult/1_data_super.txt",
                           "Wexo/LevelConfig/Level_Config.json", "RemoteConfig/general_config.json"})
    EXPECT_TRUE(fs::is_regular_file(data / file)) << file;
  EXPECT_FALSE(fs::exists(data / "levels")) << "the generator's own files stay out of the installed game";
  for (uint32_t size : {64u, 128u, 256u}) {
    const fs::path icon = prefix / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                          "apps/screwfall.png";
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
  const std::string entry = ReadAll(prefix / "share/applications/screwfall.desktop");
  EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nExec=" + binary.string() + "\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=" + (prefix / "share/icons/hicolor/256x256/apps/screwfall.png").string() + "\n"),
            std::string::npos)
      << entry;
  EXPECT_EQ(entry.find('@'), std::string::npos) << "every placeholder is filled: " << entry;

  // The installed tree moved as a whole keeps working: the game looks for its data next to itself. Its level 1
  // easy stage is swapped for a one-board fixture, so only a game reading the installed data shows one board.
  const fs::path moved = root.path / "moved";
  fs::rename(prefix, moved);
  const fs::path movedData = moved / "share" / "screwfall" / "resources";
  fs::copy_file(fs::path(SCREWFALL_SOURCE_DIR) / "tests/e2e/fixtures/one_move_easy.txt",
                movedData / "Wexo/Level/Easy/data_1.txt", fs::copy_options::overwrite_existing);
  const fs::path elsewhere = root.path / "elsewhere";
  fs::create_directories(elsewhere);

  engine::Json installed = PlayLevelOne(moved / "bin" / "screwfall", elsewhere, root.path / "data1", "");
  ASSERT_TRUE(installed.is_object());
  EXPECT_EQ(installed["scene"], "scn_game");
  EXPECT_EQ(installed["level"], 1);
  EXPECT_EQ(installed["stage"], 0);
  ASSERT_EQ(installed["boards"].size(), 1u) << installed.dump();
  EXPECT_EQ(installed["boards"][0]["kind"], "bar");
  EXPECT_EQ(installed["boards"][0]["pinned"], 1) << "the stage finished building and pinned its board";
  EXPECT_EQ(installed["holes"].size(), 2u);
  EXPECT_EQ(installed["screws"].size(), 1u);

  // SCREWFALL_RESOURCES still wins: the source tree's level 1 is not the fixture.
  engine::Json overridden =
      PlayLevelOne(moved / "bin" / "screwfall", elsewhere, root.path / "data2", SCREWFALL_SOURCE_DIR "/resources");
  ASSERT_TRUE(overridden.is_object());
  EXPECT_EQ(overridden["scene"], "scn_game");
  EXPECT_GT(overridden["boards"].size(), 1u) << overridden.dump();
}

}  // namespace
