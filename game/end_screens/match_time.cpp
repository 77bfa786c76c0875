/*
 * Adds up frame time between the level flow's start and complete events.
 */
#include "game/end_screens/match_time.h"

#include "engine/core/time.h"
#include "game/puzzle/level_controller.h"

namespace game {

float MatchTime::Seconds() { return s_instance ? s_instance->seconds : 0.0f; }

void MatchTime::Awake() {
  s_instance = this;
  m_start = LevelController::EventStartGame().Subscribe([this] {
    LevelController* flow = LevelController::get_Instance();
    // Another stage's start carries the sum on: 30 seconds on the easy stage and 20 on the next
    // read as 50.
    if (flow && flow->LevelDifficule == 0) seconds = 0;
    counting = true;
  });
  m_complete = LevelController::EventCompleteGame().Subscribe([this] { counting = false; });
}

void MatchTime::Update() {
  // Unscaled, so a time scale of 0 does not stop the count.
  if (counting) seconds += engine::Time::unscaledDeltaTime();
}

void MatchTime::OnDestroy() {
  LevelController::EventStartGame().Unsubscribe(m_start);
  LevelController::EventCompleteGame().Unsubscribe(m_complete);
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace game
