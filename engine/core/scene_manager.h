#pragma once
// SceneManager: scene builders registered by name; loads one scene at a time, keeping the survivors.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

/// Progress of a scene load that completes in a later frame.
struct SceneLoadOperation {
  /// 0..1; reaches 1 when the scene is built.
  float progress = 0;
  bool isDone = false;
  /// While false the load holds at 0.9 (lets a loading screen finish its own animation).
  bool allowSceneActivation = true;
  std::function<void()> completed;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  /// Registers the function that creates a scene's objects. Called from a static registrar in the scene's file.
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> RegisteredNames();

  /// Loads a scene at the end of the current frame: every object that does not survive is destroyed, then the
  /// builder runs. Returns false (and logs) for an unknown name.
  static bool LoadScene(const std::string& name);
  /// Loads over a few frames with progress; the scene is built in a later frame.
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  /// Loads immediately, right now (start-up, tests).
  static bool LoadSceneNow(const std::string& name);

  /// Name of the scene built last ("" before the first load).
  static const std::string& activeSceneName();
  /// Raised after a scene has been built (name).
  static Event<const std::string&>& sceneLoaded();

  /// Called by the loop at the end of a frame.
  static void ProcessPending();
  /// Forgets pending loads (tests).
  static void ResetPending();
};

/// Registers a scene builder from its own file: `static engine::SceneRegistrar reg("scn_game", &BuildGame);`
struct SceneRegistrar {
  SceneRegistrar(const std::string& name, SceneManager::Builder builder) { SceneManager::Register(name, std::move(builder)); }
};

}  // namespace engine
