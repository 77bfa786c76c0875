#pragma once
// Animator: plays named AnimationClips on an object tree, once or looped, with a completion callback.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/animation_clip.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class Animator : public Component {
 public:
  /// Play on unscaled time (animations over paused screens).
  bool useUnscaledTime = true;
  /// Speed multiplier.
  float speed = 1.0f;
  /// Raised with the clip name each time a clip reaches its end (every cycle of a loop).
  Event<const std::string&> onComplete;

  void AddClip(const AnimationClip& clip);
  bool HasClip(const std::string& name) const;
  std::vector<std::string> ClipNames() const;

  /// Starts a clip from its beginning (loop: -1 the clip's own flag, 0 once, 1 looped). The callback runs once
  /// when a one-shot clip ends, or at the end of the first cycle of a loop. False (logged) for an unknown name.
  bool Play(const std::string& name, int loop = -1, std::function<void()> onDone = {});
  /// Stops where it is; with reset the rest pose comes back.
  void Stop(bool resetPose = false);
  bool isPlaying() const { return m_playing; }
  const std::string& currentClip() const { return m_current; }
  /// Seconds into the current cycle.
  float time() const { return m_time; }
  /// Jumps to a time of the current clip and applies the pose (tests, editors).
  void Sample(float time);
  /// Puts every animated object back in the pose it had before the first clip touched it.
  void ResetPose();

  void Update() override;
  std::string TypeName() const override { return "Animator"; }

 private:
  struct Rest {
    Transform* transform = nullptr;
    Vector3 position, scale;
    float rotation = 0;
    Color color;
    bool hasColor = false;
  };
  Rest& RestFor(const std::string& path);
  void ApplyPose(const AnimationClip& clip, float time);
  std::map<std::string, AnimationClip> m_clips;
  std::map<std::string, Rest> m_rest;
  std::string m_current;
  bool m_playing = false;
  bool m_loop = false;
  float m_time = 0;
  std::function<void()> m_onDone;
};

}  // namespace engine::ui
