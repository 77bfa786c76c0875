#pragma once
// NailChallenge: one screw of the colour sort — its colour id, the hole it sits in, and the lift and drop
// animations of its picture (a quarter second each, a half turn and a hop above the hole when lifted).

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/routine/routines.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ChallengeHole;

class NailChallenge : public engine::Component {
 public:
  /// Sorting order of a screw at rest and while lifted.
  static constexpr int kRestOrder = 1200;
  static constexpr int kLiftedOrder = 1500;
  /// Seconds of the lift and drop animations.
  static constexpr float kAnimationSeconds = 0.25f;
  /// Where a lifted picture hovers above its hole, local units.
  static constexpr engine::Vector3 kLiftedOffset{0, 0.664f, 0};
  /// Scale a lifted picture grows towards (x and y).
  static constexpr float kLiftedScale = 0.55f;

  /// The screw picture (a child of this object).
  engine::SpriteRenderer* spriteRenderer = nullptr;
  /// The hole the screw sits in.
  ChallengeHole* holeNail = nullptr;
  /// Colour id.
  int id = 0;
  /// The picture's local scale when the object started.
  engine::Vector3 startScale{1, 1, 1};

  /// Lifts the picture: sound, a half turn back, a hop to kLiftedOffset.
  void ActiveImageNail();
  /// Drops the picture back into the hole: sound, a half turn on, back to rest.
  void ResetImageNail();
  /// Puts the picture at rest at once, no sound.
  void ResetImage();
  /// An animation is running.
  bool animating() const { return engine::Routines::IsRunning(m_animation); }
  /// The picture is up (lifted, or on its way up).
  bool lifted() const { return m_lifted; }

  void Awake() override;
  std::string TypeName() const override { return "NailChallenge"; }

 private:
  engine::Routine Lift();
  engine::Routine Drop();
  void StopAnimation();
  engine::Transform* Picture() const;
  engine::RoutineHandle m_animation = 0;
  bool m_lifted = false;
};

}  // namespace game
