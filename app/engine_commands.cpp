#include "app/engine_commands.h"

#include "app/automation.h"

#include <algorithm>
#include <string>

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
// Farthest a tap may be aimed, world units or logical pixels: far past any screen, still exact as a float.
constexpr double kMaxCoordinate = 1e6;
}

void RegisterEngineCommands() {
  Automation::Register("step", [](const engine::Json& cmd, engine::Json& answer) {
    if (!cmd.contains("seconds") && !cmd.contains("frames"))
      throw AutomationError("step needs \"seconds\" or \"frames\"");
    const int64_t frames =
        Automation::IntegerOr(cmd, "frames", 0, static_cast<int64_t>(kMaxStepSeconds * 60), -1);
    const double seconds = cmd.contains("seconds") ? Automation::Number(cmd, "seconds", 0, kMaxStepSeconds) : -1;
    if (frames >= 0) {
      for (int64_t i = 0; i < frames; ++i) engine::Loop::RunFrame();
    } else {
      engine::Loop::Advance(seconds);
    }
    answer["time"] = engine::Time::unscaledTime();
    answer["frame"] = engine::Time::frameCount();
  });
  Automation::Register("screenshot", [](const engine::Json& cmd, engine::Json& answer) {
    std::string path = Automation::String(cmd, "path");
    // Only pictures are written: a path of any other kind (a save, a script) is refused rather than replaced.
    if (path.size() < 5 || path.compare(path.size() - 4, 4, ".png") != 0)
      throw AutomationError("screenshot: \"path\" must end in .png");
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
    engine::Vector3 world{static_cast<float>(Automation::Number(cmd, "x", -kMaxCoordinate, kMaxCoordinate)),
                          static_cast<float>(Automation::Number(cmd, "y", -kMaxCoordinate, kMaxCoordinate)), 0};
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw AutomationError("tap: the scene has no camera; use tap_screen");
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    tapAt({screen.x, screen.y}, answer);
  });
  Automation::Register("tap_screen", [tapAt](const engine::Json& cmd, engine::Json& answer) {
    tapAt({static_cast<float>(Automation::Number(cmd, "x", -kMaxCoordinate, kMaxCoordinate)),
           static_cast<float>(Automation::Number(cmd, "y", -kMaxCoordinate, kMaxCoordinate))},
          answer);
  });
  // A finger drag between two screen points over `seconds` (default 0.25), one move per frame, then released.
  Automation::Register("swipe", [](const engine::Json& cmd, engine::Json& answer) {
    auto point = [&](const char* key) {
      auto it = cmd.find(key);
      if (it == cmd.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw AutomationError(std::string("swipe: \"") + key + "\" must be [x, y]");
      return engine::Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    };
    engine::Vector2 from = point("from"), to = point("to");
    double seconds = Automation::NumberOr(cmd, "seconds", 0.25);
    if (seconds <= 0 || seconds > 10) throw AutomationError("swipe: \"seconds\" must be in (0, 10]");
    const int moves = std::max(2, static_cast<int>(seconds * 60));
    engine::Input::InjectPointerDown(from);
    engine::Loop::RunFrame();
    for (int i = 1; i <= moves; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(moves);
      engine::Input::InjectPointerMove(from + (to - from) * t);
      engine::Loop::RunFrame();
    }
    engine::Input::InjectPointerUp(to);
    for (int i = 0; i < 2; ++i) engine::Loop::RunFrame();
    answer["from"] = {from.x, from.y};
    answer["to"] = {to.x, to.y};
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
    // A point inside a pixel names that pixel; the range check comes before the conversion.
    const int x = static_cast<int>(Automation::Number(cmd, "x", 0, 1 << 20));
    const int y = static_cast<int>(Automation::Number(cmd, "y", 0, 1 << 20));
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
