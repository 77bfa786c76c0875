#pragma once
// EffectBlur: the screen-blur transition between stages: fade in 0.75 s, wait 0.35 s, run the follow-up, fade out
// 0.35 s. A failing follow-up hides the blur and returns to the home scene.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace game {

class EffectBlur : public engine::Component {
 public:
  /// Blur strength 0..1 (what a screen effect would draw).
  float amount = 0;
  /// Runs the transition with this follow-up.
  void Play(std::function<void()> followUp);
  bool playing() const { return m_playing; }
  int runs = 0;

  /// The scene's blur, made on first use when the scene has none.
  static EffectBlur* get_Instance();
  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "EffectBlur"; }

 private:
  engine::Routine Run(std::function<void()> followUp);
  bool m_playing = false;
  static inline EffectBlur* s_instance = nullptr;
};

}  // namespace game
