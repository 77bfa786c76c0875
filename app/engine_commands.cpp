#include "app/engine_commands.h"

#include "app/automation.h"
#include "engine/core/loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_input.h"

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
  // Taps take the finger's path: pointer down in one frame, up in the next, then one more frame for the effects.
  auto tapAt = [](engine::Vector2 screen, engine::Json& answer) {
    engine::Input::InjectTap(screen);
    for (int i = 0; i < 3; ++i) engine::Loop::RunFrame();
    answer["screen"] = {screen.x, screen.y};
  };
  Automation::Register("tap", [tapAt](const engine::Json& cmd, engine::Json& answer) {
    engine::Vector3 world{static_cast<float>(Automation::Number(cmd, "x")),
                          static_cast<float>(Automation::Number(cmd, "y")), 0};
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw AutomationError("tap: the scene has no camera; use tap_screen");
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    tapAt({screen.x, screen.y}, answer);
  });
  Automation::Register("tap_screen", [tapAt](const engine::Json& cmd, engine::Json& answer) {
    tapAt({static_cast<float>(Automation::Number(cmd, "x")), static_cast<float>(Automation::Number(cmd, "y"))},
          answer);
  });
  // A finger drag between two screen points over some frames (scroll views, drags on the board).
  Automation::Register("swipe", [](const engine::Json& cmd, engine::Json& answer) {
    const engine::Vector2 from{static_cast<float>(Automation::Number(cmd, "x0")),
                               static_cast<float>(Automation::Number(cmd, "y0"))};
    const engine::Vector2 to{static_cast<float>(Automation::Number(cmd, "x1")),
                             static_cast<float>(Automation::Number(cmd, "y1"))};
    const double frames = Automation::NumberOr(cmd, "frames", 10);
    if (frames < 1 || frames > 600) throw AutomationError("swipe: \"frames\" must be 1 to 600");
    const int n = static_cast<int>(frames);
    engine::Input::InjectPointerDown(from);
    for (int i = 1; i <= n; ++i) engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(i) / n), 0, i);
    engine::Input::InjectPointerUp(to, 0, n + 1);
    for (int i = 0; i < n + 3; ++i) engine::Loop::RunFrame();
    answer["screen"] = {to.x, to.y};
  });
  Automation::Register("press", [](const engine::Json& cmd, engine::Json& answer) {
    std::string name = Automation::String(cmd, "name");
    std::string why;
    if (!engine::ui::UiInput::PressByName(name, &why)) throw AutomationError("press: " + why);
    engine::Loop::RunFrame();
    answer["name"] = name;
  });
  // What can be pressed on the current screen, for bots that explore the UI.
  Automation::Register("buttons", [](const engine::Json&, engine::Json& answer) {
    engine::Json names = engine::Json::array();
    for (const std::string& n : engine::ui::UiInput::PressableNames()) names.push_back(n);
    answer["names"] = std::move(names);
  });
  // Colour of the current frame at a screen point (logical pixels, origin bottom-left), for pixel probes.
  Automation::Register("pixel", [](const engine::Json& cmd, engine::Json& answer) {
    if (!engine::Renderer::isOpen()) throw AutomationError("pixel: no renderer is open");
    int x = static_cast<int>(Automation::Number(cmd, "x")), y = static_cast<int>(Automation::Number(cmd, "y"));
    engine::FramePixels frame = engine::Renderer::Capture();
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) throw AutomationError("pixel: outside the frame");
    engine::Color c = frame.At(x, frame.height - 1 - y);
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    answer["rgb"] = {byte(c.r), byte(c.g), byte(c.b)};
  });
  Automation::Register("scenes", [](const engine::Json&, engine::Json& answer) {
    engine::Json names = engine::Json::array();
    for (const std::string& n : engine::SceneManager::RegisteredNames()) names.push_back(n);
    answer["names"] = std::move(names);
  });
}

}  // namespace app
