#pragma once
// Tutorial: teaches the one move on the easy stage of level 1 — an instruction text and an arrow that points at a
// screw (its outline lit), then at a hole to drive it into, and back at the screw after the move. It reports the
// tutorial completed when that stage ends; anywhere else it removes itself.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/routine/routines.h"

namespace engine {
class GameObject;
}

namespace game {

class Nail_Item;
class Slot_Item;

class Tutorial : public engine::Component {
 public:
  /// World units between the thing pointed at and the arrow's tip.
  static constexpr float kRaise = 0.75f;
  static constexpr float kMoveSeconds = 0.5f;

  /// The arrow (a world-space picture over the board).
  engine::GameObject* Arrow = nullptr;
  Nail_Item* nail_Item = nullptr;
  Slot_Item* slot_Item = nullptr;
  engine::GameObject* textNotification = nullptr;

  void SetupText();
  void DisSetupText();
  /// A stage starts.
  void Setup();
  /// The stage ended: the tutorial is complete.
  void DisSetup();
  /// A screw was lifted.
  void Active1();
  /// A screw went into a hole (or back).
  void Disactive1();
  /// Where the arrow goes now.
  engine::Vector3 ArrowTarget() const { return m_target; }
  bool completed() const { return m_completed; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "Tutorial"; }

 private:
  engine::Routine ArrowRoutine();
  void MoveArrow(engine::Vector3 world);
  void Fail(const std::string& why);
  engine::RoutineHandle m_routine = 0;
  engine::EventHandle m_start = 0, m_end = 0, m_active = 0, m_disactive = 0;
  engine::Vector3 m_target;
  bool m_completed = false;
};

}  // namespace game
