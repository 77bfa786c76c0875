// screwfall: the game's executable.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/automation.h"
#include "app/engine_commands.h"
#include "app/game_commands.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_input.h"
#include "game/scenes/save_level_link.h"
#include "engine/storage/key_value_store.h"
#include "game/ads/ads_settings.h"
#include "game/profile/date_time.h"
#include "game/profile/game_manager.h"
#include "game/services/desktop_notification_service.h"
#include "game/services/service_settings.h"

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = app::ParseAppOptions(args, error);
  if (!parsed) {
    std::fprintf(stderr, "screwfall: %s\n%s", error.c_str(), app::AppUsage());
    return 2;
  }
  const app::AppOptions& opt = *parsed;
  if (opt.help) {
    std::fputs(app::AppUsage(), stdout);
    return 0;
  }

  if (!opt.dataDir.empty()) engine::KeyValueStore::SetDataDir(opt.dataDir);
  if (!opt.serviceSettings.empty()) game::ServiceSettings::SetFile(opt.serviceSettings);
  // Started by a reminder's timer while the game may be closed: show the reminder, open nothing else.
  if (!opt.showReminder.empty())
    return game::DesktopNotificationService::ShowStoredReminder(engine::KeyValueStore::DataDir(), opt.showReminder);
  if (!opt.adsSettings.empty()) game::AdsSettings::SetFile(opt.adsSettings);
  // Headless runs (tests, tools, bots) play without ads unless asked for them.
  if (opt.ads) game::AdsSettings::SetEnabledOverride(*opt.ads);
  else if (opt.headless) game::AdsSettings::SetEnabledOverride(false);
  engine::Random::Seed(opt.seedGiven ? opt.seed : 0x5eed);
  if (opt.dateYear > 0) {
    // The device's clock moved to that day: the time of day and its running on stay real, so a restart never
    // sees time go back.
    const int64_t shift = game::DateTime::FromParts(opt.dateYear, opt.dateMonth, opt.dateDay).Ticks() -
                          game::DateTime::LocalNow().Date().Ticks();
    game::GameManager::SetClock([shift] { return game::DateTime::LocalNow().AddTicks(shift); });
  }
  // A session driven by commands runs on the virtual clock in a window too: time moves only by "step", so a bot
  // playing in a window sees exactly what it would see headless.
  engine::Time::SetClockMode(opt.headless || opt.automation ? engine::ClockMode::Virtual : engine::ClockMode::Wall);
  engine::Loop::SetTargetFrameRate(60);

  if (opt.headless) {
    // No display and no sound card needed: SDL's dummy drivers, unless the caller chose others.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (opt.level > 0) game::SaveLevelLink::requestedLevel = opt.level;
  engine::WindowSettings window;
  window.headless = opt.headless;
  if (!engine::Renderer::Open(window) && !opt.headless) {
    // No display here: keep playing headless so a run never dies for want of a window.
    engine::Log::Warning("screwfall: no window could be opened; running headless");
    window.headless = true;
    engine::Time::SetClockMode(engine::ClockMode::Virtual);
    engine::Renderer::Open(window);
  }

  // How long a start takes to show something: logged once, at the end of the first frame (drawn in a window;
  // headless runs draw only for screenshots, so there it is the first frame run).
  static engine::Loop::HookId firstFrameHook = 0;
  firstFrameHook = engine::Loop::AddHook(engine::FramePhase::EndFrame, 0, [started, headless = window.headless] {
    if (!headless && engine::Renderer::framesDrawn() == 0) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char line[96];
    std::snprintf(line, sizeof line, "screwfall: first frame %s %.1f ms after start", headless ? "run" : "drawn", ms);
    engine::Log::Info(line);
    engine::Loop::RemoveHook(firstFrameHook);
  });

  // Window events, the mouse and touches, then the UI's taps, at the start of every frame.
  engine::ui::UiInput::Install();

  if (engine::SceneManager::IsRegistered("scn_loading")) {
    engine::SceneManager::LoadSceneNow("scn_loading");
  } else {
    engine::Log::Warning("screwfall: no scenes are built into this executable yet; running the empty loop");
  }

  if (opt.automation) {
    // Time moves only when a command says so ("step"), so a session is exactly repeatable.
    app::RegisterEngineCommands();
    app::RegisterGameCommands();
    engine::Loop::RunFrame();
    app::Automation::Serve(std::cin, std::cout);
  } else {
    double seconds = opt.seconds;
    // Headless, a screenshot with no limit would never be written: play long enough to be past the loading scene.
    if (window.headless && !opt.screenshot.empty() && opt.frames <= 0 && seconds <= 0) seconds = 6.0;
    engine::Loop::Run(opt.frames, seconds);
  }
  if (!opt.screenshot.empty() && engine::Renderer::Screenshot(opt.screenshot))
    std::fprintf(stderr, "screwfall: screenshot written to %s\n", opt.screenshot.c_str());
  engine::World::Instance().BroadcastApplicationQuit();
  std::fprintf(stderr, "screwfall: stopped after %lld frames (%.2f s of game time)\n",
              static_cast<long long>(engine::Time::frameCount()), engine::Time::unscaledTime());
  engine::World::Instance().Clear();
  // Routines and tweens still running when the game stops (a scene change, a fade) end with it.
  engine::Routines::Clear();
  engine::Tweens::Clear();
  // Stop the sound thread before static objects go: it reads the clips until the device is closed.
  engine::Audio::Close();
  engine::Renderer::Close();
  return 0;
}
