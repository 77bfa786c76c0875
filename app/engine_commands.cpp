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
  Automation::Register("press", [](const engine::Json& cmd, engine::Json& answer) {
    std::string name = Automation::String(cmd, "name");
    std::string why;
    if (!engine::ui::UiInput::PressByName(name, &why)) throw AutomationError("press: " + why);
    engine::Loop::RunFrame();
    answer["name"] = name;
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
  Automation::Register("scene", [](const engine::Json& cmd, engine::Json& answer) {
    std::string name = Automation::String(cmd, "name");
    if (!engine::SceneManager::IsRegistered(name)) throw AutomationError("no scene named '" + name + "'");
    engine::SceneManager::LoadScene(name);
    engine::Loop::RunFrame();  // the load happens at the end of this frame
    answer["scene"] = engine::SceneManager::activeSceneName();
  });
}

}  // namespace app
