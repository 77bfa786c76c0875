// The largest shipped stage in play, drawn headless (SDL's software rasterizer, as screenshots are made) and
// through a window on a graphics device (OpenGL through SDL's offscreen video driver): the same frame, area for area.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "engine/storage/key_value_store.h"
#include "game/features/timer.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/puzzle/resource_text.h"
#include "game/scenes/save_level_link.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/scenes/open_game_scene.h"

namespace {

namespace fs = std::filesystem;

TEST(StageFramePaths, AWindowOnAGraphicsDeviceDrawsTheLargestStageAsHeadlessDoes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Mesa's GL driver leaves allocations behind when unloaded; not compared in the sanitizer build";
#endif
  // The stage with the most entries of the shipped levels (the one bench_app times).
  const fs::path file = fs::path(SCREWFALL_SOURCE_RESOURCES) / "Wexo/Level/Difficult/850_data_super.txt";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  std::ostringstream text;
  text << in.rdbuf();
  std::map<std::string, std::string, std::less<>> served{{game::JsonReadLevelConfig::EasyPath(1), text.str()},
                                                         {game::JsonReadLevelConfig::DifficultPath(1), text.str()}};
  game::ResourceText::SetLoader([served](std::string_view p) -> std::optional<std::string> {
    if (auto it = served.find(p); it != served.end()) return it->second;
    return engine::Resources::LoadText(p);
  });

  const fs::path data = fs::temp_directory_path() / ("screwfall_stage_paths_" + std::to_string(getpid()));
  ASSERT_TRUE(scenes_test::OpenGameScene(data));
  engine::Loop::Advance(1.5);  // placed, pinned, swinging; the fade in is over
  if (game::Timer* timer = game::Timer::instance()) timer->Pause();
  const engine::FramePixels a = engine::Renderer::Capture();

  engine::Renderer::Close();
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string previous = driver ? driver : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::WindowSettings window;
  window.vsync = false;
  window.fitDisplay = false;
  window.highDpi = false;
  const bool open = engine::Renderer::Open(window);
  const bool device = open && engine::Renderer::accelerated();
  std::optional<engine::FramePixels> b;
  if (device) b = engine::Renderer::Capture();
  const std::string backend = engine::Renderer::backendName();
  engine::World::Instance().Clear();
  engine::Renderer::Close();
  if (driver) setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
  game::ResourceText::SetLoader(nullptr);
  fs::remove_all(data);
  if (!device) GTEST_SKIP() << "no graphics device here (SDL offscreen video with EGL)";

  int compared = 0;
  std::string report;
  const int differing = rendertest::DifferingFlatSpots(a, *b, 10, compared, report);
  EXPECT_GT(compared, 10000);
  RecordProperty("differing", differing);
  RecordProperty("compared", compared);
  // Turned boards are sampled a little differently by the two rasterizers; a spot in a thousand may differ at an
  // edge that is flat on one side, no area may.
  EXPECT_GE(differing, 0);
  EXPECT_LE(differing, compared / 1000) << backend << ": " << differing << " of " << compared << ": " << report;
}

}  // namespace
