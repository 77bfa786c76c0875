#pragma once
// Hammer: the hammer booster. The hammer swings down over the board, the slam sounds, boards and the background
// shake, and every board within reach is pushed away from the hammer.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/routine/routines.h"

namespace engine {
class Collider2D;
class GameObject;
namespace ui {
class Animator;
}
}  // namespace engine

namespace game {

class Hammer : public engine::Component {
 public:
  /// Seconds from the start of the swing to the slam's sound, and from the sound to the push.
  static constexpr float kSlamDelay = 0.85f;
  static constexpr float kPushDelay = 0.5f;

  /// The swing ("animation"), played once; optional.
  engine::ui::Animator* skeletonAnimation = nullptr;
  /// Side of the square of reach around the hammer, world units.
  float Radius = 20;
  /// Strength of the push (force units at a large distance).
  float ForceInt = 500;
  /// The hammer picture on screen during the swing.
  engine::GameObject* animationHammer = nullptr;

  static Hammer* instance();
  /// Boards and the background item shake their pictures when the hammer lands.
  static engine::Event<>& ActionHammer();

  /// Plays the whole slam.
  void Active();
  /// The push alone: every board with a body within reach; returns how many boards were pushed.
  int Push();
  /// A slam is under way.
  bool slamming() const { return m_slam != 0; }

  void Awake() override;
  void OnDestroy() override;
  /// An object made inactive and never woken is freed without OnDestroy: the cached instance is dropped here too.
  ~Hammer() override;
  std::string TypeName() const override { return "Hammer"; }

 private:
  engine::Routine Slam();
  std::array<engine::Collider2D*, 100> colliders{};
  engine::RoutineHandle m_slam = 0;
  static inline Hammer* s_instance = nullptr;
};

}  // namespace game
