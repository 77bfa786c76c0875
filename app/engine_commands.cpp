#include "app/engine_commands.h"

#include "app/automation.h"
#include "engine/core/loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace app {
namespace {
constexpr double kMaxStepSeconds = 3600;  // one command never runs away with the session
}

void RegisterEngineCommands() {
  Automation::Register("step", [](const engine::Json& cmd, engine::Json& answer) {
    double seconds = Automation::NumberOr(cmd, "seconds", -1);
    double frames = Automation::NumberOr(cmd, "frames", -1);
    if (seconds < 0 && frames < 0) throw AutomationError("step needs \"seconds\" or \"frames\"");
    if (seconds > kMaxStepSeconds) throw AutomationError("step: at most 3600 seconds per command");
    if (frames > kMaxStepSeconds * 60) throw AutomationError("step: too many frames");
    if (frames >= 0) {
      for (int i = 0; i < static_cast<int>(frames); ++i) engine::Loop::RunFrame();
    } else {
      engine::Loop::Advance(seconds);
    }
    answer["time"] = engine::Time::unscaledTime();
    answer["frame"] = engine::Time::frameCount();
  });
  Automation::Register("screenshot", [](const engine::Json& cmd, engine::Json& answer) {
    std::string path = Automation::String(cmd, "path");
    if (!engine::Renderer::isOpen()) throw AutomationError("screenshot: no renderer is open");
    if (!engine::Renderer::Screenshot(path)) throw AutomationError("screenshot: could not write '" + path + "'");
    answer["path"] = path;
  });
  Automation::Register("scene", [](const engine::Json& cmd, engine::Json& answer) {
    std::string name = Automation::String(cmd, "name");
    if (!engine::SceneManager::IsRegistered(name)) throw AutomationError("no scene named '" + name + "'");
    engine::SceneManager::LoadScene(name);
    engine::Loop::RunFrame();  // the load happens at the end of this frame
    answer["scene"] = engine::SceneManager::activeSceneName();
  });
}

}  // namespace app
