#pragma once
// MatchTime: seconds a level has been played, from the load of its easy stage across both stages; only frames
// that run count, so time the app spends in the background is left out.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class MatchTime : public engine::Component {
 public:
  /// Seconds of the level in play so far (0 without a match clock in the scene).
  static float Seconds();
  /// The counter of the level: restarted by an easy stage's start, held from the level's completion.
  float seconds = 0;
  bool counting = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "MatchTime"; }

 private:
  static inline MatchTime* s_instance = nullptr;
  engine::EventHandle m_start = 0, m_complete = 0;
};

}  // namespace game
