#pragma once
// Boom_Item: a standing bomb of the stage. A move bomb counts the player's moves down, a time bomb counts seconds
// down in step with the level timer's pauses; at zero it explodes and the stage is lost, with no continue offered.

#include <array>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/routine/routines.h"
#include "game/level_format/type_boom.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

class Boom_Item : public engine::Component, public PooledItem<Boom_Item> {
 public:
  /// Seconds from the explosion to the lose screen.
  static constexpr float kLoseScreenDelay = 1.0f;
  /// Lose screen kinds (DefaultUI.typeDefault): lost to a move bomb, lost to a time bomb.
  static constexpr int kLostToMoves = 1;
  static constexpr int kLostToTime = 2;
  /// Side of each picture before the kind's scale (0.56 move, 0.5 time), world units: a move bomb about 1.1 and a
  /// time bomb about 1.3 units across, so their numbers read on a phone (a wide stage frames 18 units high).
  static constexpr float kMovePictureSize = 2.0f;
  static constexpr float kTimerPictureSize = 2.6f;
  /// Height of the number, world units: it fills the move bomb's body and the lower half of the time bomb's dial.
  static constexpr float kMoveNumberSize = 0.42f;
  static constexpr float kTimerNumberSize = 0.44f;

  /// The bomb's picture.
  engine::SpriteRenderer* spriteBoom = nullptr;
  /// Holds the number label; hidden when the bomb explodes.
  engine::GameObject* canvas = nullptr;
  /// The explosion.
  engine::ParticleSystem* particleBoom = nullptr;
  /// Pictures of the move bomb (0) and the time bomb (1).
  std::array<std::string, 2> spritesBoom{"bomb_move", "bomb_timer"};
  /// Shows intTime.
  engine::TextRenderer* textTime = nullptr;
  /// Kind of bomb.
  game::TypeBoom TypeBoom = game::TypeBoom::Move;
  /// Time bomb: ticks do not count while true.
  bool isPaused = false;
  /// Time bomb: seconds counted since the countdown began.
  float timeCounter = 0;
  /// Time bomb: intTime when the countdown began.
  int totalTime = 0;
  /// Time bomb: tick period, seconds.
  float sleepTime = 1;

  /// Remaining moves or seconds.
  int IntTime() const { return intTime; }
  /// Sets the count and writes it to the label.
  void SetIntTime(int value);
  /// The bomb has gone off in this stage.
  bool exploded() const { return m_exploded; }
  /// A time bomb's countdown is scheduled.
  bool running() const { return m_tick != 0; }

  /// Called by the builder once kind and count are set: pictures, label place, and the count starts.
  void Setup();
  /// Time bomb: starts the countdown from the current count (first tick at once).
  void Run();
  void Reset();
  void Stop();
  void PauseTime() { isPaused = true; }
  void ResumeTime() { isPaused = false; }
  void Pause() { PauseTime(); }
  void Resume() { ResumeTime(); }
  /// Move bomb: one completed move.
  void RegisterEventMove();
  /// Time bomb tick.
  void Wait();
  /// The explosion: shake and swell, then the undo goes off, the picture hides and the blast plays.
  void PlayBoom();
  void EffectBoom();
  /// The lose screen after a move bomb (1) or a time bomb (2).
  void DelayThatbai();
  void DelayThatbai2();

  void StartCreate() override;
  void ResetAfterRelease() override;
  void OnEnable() override;
  void OnDisable() override;
  /// A scene change destroys pooled bombs without giving them back: the move notification must not keep them.
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  std::string TypeName() const override { return "Boom_Item"; }

 private:
  /// The loss both kinds share: frozen boards, the blast, the timer stopped, the lose screen a second later.
  void GoOff();
  void Unsubscribe();

  int intTime = 0;
  bool m_exploded = false;
  engine::InvokeHandle m_tick = 0;
  engine::EventHandle m_move = 0, m_pause = 0, m_resume = 0;
};

}  // namespace game
