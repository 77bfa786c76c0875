/*
 * Keeps a table of named scene builders and replaces the running scene with a newly built one.
 * LoadScene fills a single slot and LoadSceneAsync appends to a list; ProcessPending works off
 * both through LoadSceneNow, which does the actual swap. They share one function-local State,
 * created on first use, so registrars running during static initialisation can fill it in whatever
 * order they come.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
struct State {
  std::map<std::string, SceneManager::Builder> builders;
  std::string active;
  std::string pending;  // a single load waiting for the end of the frame
  struct Async {
    std::string name;
    std::shared_ptr<SceneLoadOperation> op;
    int frames = 0;
  };
  std::vector<Async> async;
  Event<const std::string&> loaded;
  // Starts above the world's initial handle 0, so the first load destroys what was made under 0
  // and builds under 1.
  int nextHandle = 1;
};
State& S() {
  static State s;
  return s;
}
constexpr int kAsyncFrames = 3;  // frames of "loading" before the scene is built
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : S().builders) out.push_back(k);
  return out;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("SceneManager: no scene named '" + name + "'");
    return false;
  }
  S().pending = name;
  return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  if (!IsRegistered(name)) {
    Log::Error("SceneManager: no scene named '" + name + "'");
    op->isDone = true;
    op->progress = 1;
    return op;
  }
  S().async.push_back({name, op, 0});
  return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto it = S().builders.find(name);
  if (it == S().builders.end()) {
    Log::Error("SceneManager: no scene named '" + name + "'");
    return false;
  }
  World& w = World::Instance();
  int old = w.activeScene();
  w.DestroyScene(old);
  int handle = S().nextHandle++;
  w.SetActiveScene(handle);
  // Set after the old scene's OnDestroy calls and before the builder runs, so the builder already
  // reads the new name.
  S().active = name;
  Builder b = it->second;  // a copy: the builder may register scenes
  w.BeginBuild();
  b();
  w.EndBuild();
  S().loaded.Raise(name);
  return true;
}

const std::string& SceneManager::activeSceneName() { return S().active; }
Event<const std::string&>& SceneManager::sceneLoaded() { return S().loaded; }

void SceneManager::ProcessPending() {
  State& s = S();
  if (!s.pending.empty()) {
    std::string name;
    // Emptied before loading, so a LoadScene made by the builder stays queued for the next
    // ProcessPending.
    name.swap(s.pending);
    LoadSceneNow(name);
  }
  if (s.async.empty()) return;
  std::vector<State::Async> still;
  // Moved out first, so loads requested by a builder or callback join a fresh list and wait for
  // the next pass.
  auto batch = std::move(s.async);
  s.async.clear();
  for (auto& a : batch) {
    ++a.frames;
    // Progress reads 0.3, 0.6, 0.9 over the three frames; the cap holds it there while activation
    // is withheld.
    a.op->progress = std::min(0.9f, 0.9f * static_cast<float>(a.frames) / kAsyncFrames);
    if (a.frames >= kAsyncFrames && a.op->allowSceneActivation) {
      LoadSceneNow(a.name);
      a.op->progress = 1;
      a.op->isDone = true;
      if (a.op->completed) a.op->completed();
    } else {
      still.push_back(std::move(a));
    }
  }
  for (auto& a : still) s.async.push_back(std::move(a));
}

void SceneManager::ResetPending() {
  S().pending.clear();
  S().async.clear();
  S().active.clear();
}

}  // namespace engine
