#pragma once
// The helpers every test folder shares: a fresh engine for each test and a capture of the log lines.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"

namespace testsupport {

/// An empty world at time zero on the virtual clock (each frame exactly 1/60 s, time scale 1): no routines, tweens,
/// pending scene change, queued main-thread work or quit request; fresh physics; the random seed 1234.
inline void ResetEngine() {
  engine::Time::SetClockMode(engine::ClockMode::Virtual);
  engine::Time::SetTimeScale(1);
  engine::World::Instance().Clear();
  engine::Routines::Clear();
  engine::Tweens::Clear();
  engine::Physics2D::Reset();
  engine::SceneManager::ResetPending();
  engine::MainThreadQueue::Clear();
  engine::Loop::ClearQuit();
  engine::Loop::ResetClock();
  engine::Random::Seed(1234);
}

/// Collects log lines (with their level) while alive; the log goes back to its default sink after.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetSink(
        [this](engine::LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
  }
  ~LogCapture() { engine::Log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  size_t Count(engine::LogLevel level) const {
    size_t n = 0;
    for (const auto& l : lines) n += l.first == level;
    return n;
  }
  bool Contains(std::string_view text) const {
    for (const auto& l : lines)
      if (l.second.find(text) != std::string::npos) return true;
    return false;
  }
  bool Contains(engine::LogLevel level, std::string_view text) const {
    for (const auto& l : lines)
      if (l.first == level && l.second.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

}  // namespace testsupport
