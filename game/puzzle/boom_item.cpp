/*
 * Counts a bomb down by moves or by one-second ticks and turns zero into a lost level. Setup picks
 * the path: a move bomb subscribes to the slot event, while a time bomb starts a repeating tick
 * through Run. Both paths set m_exploded and lead to GoOff, by way of the level controller when
 * there is one. GoOff starts the blast and schedules the lose screen. Pooled reuse relies on
 * ResetAfterRelease to drop ticks, subscriptions and pending calls, and on StartCreate to show the
 * bomb again before Setup.
 */
#include "game/puzzle/boom_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tweens.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/level_timer_link.h"
#include "game/puzzle/slot_item.h"
#include "game/boosters/button_function_back.h"
#include "game/play_support/game_monitor.h"
#include "game/puzzle/level_end_screens.h"
#include "game/frontend/sound_manager.h"

namespace game {

void Boom_Item::SetIntTime(int value) {
  intTime = value;
  if (textTime) textTime->text = std::to_string(value);
}

void Boom_Item::Setup() {
  if (TypeBoom == game::TypeBoom::Timer) {
    if (spriteBoom) {
      spriteBoom->SetSprite(spritesBoom[1]);
      spriteBoom->size = {kTimerPictureSize, kTimerPictureSize};
      spriteBoom->transform()->SetLocalScale({0.5f, 0.5f, 1});
    }
    if (textTime) textTime->characterSize = kTimerNumberSize;
    if (canvas) canvas->transform()->SetLocalPosition({0, -0.221f, 0});
    Run();
  } else {
    // Dropping the old handle first keeps a repeated Setup from counting each move twice.
    Slot_Item::EventDisActiveNailOther().Unsubscribe(m_move);
    m_move = Slot_Item::EventDisActiveNailOther().Subscribe([this] { RegisterEventMove(); });
    if (spriteBoom) {
      spriteBoom->SetSprite(spritesBoom[0]);
      spriteBoom->size = {kMovePictureSize, kMovePictureSize};
      spriteBoom->transform()->SetLocalScale({0.56f, 0.56f, 1});
    }
    if (textTime) textTime->characterSize = kMoveNumberSize;
    if (canvas) canvas->transform()->SetLocalPosition({0, -0.112f, 0});
  }
}

void Boom_Item::Run() {
  isPaused = false;
  timeCounter = 0;
  // The start value is kept apart because each tick works out the count as totalTime minus
  // timeCounter, not from the last shown number.
  totalTime = intTime;
  sleepTime = 1;
  // Cancels a tick that is still scheduled; two at once would count at double speed.
  Stop();
  // With no delay the first tick comes at once: a start of 10 shows 9 on it and reaches 0 on the
  // tenth tick.
  m_tick = engine::Routines::InvokeRepeating(this, 0, sleepTime, [this] { Wait(); });
}

void Boom_Item::Reset() {
  Stop();
  Run();
}

void Boom_Item::Stop() {
  engine::Routines::CancelInvoke(m_tick);
  m_tick = 0;
}

void Boom_Item::RegisterEventMove() {
  if (m_exploded) return;
  SetIntTime(intTime - 1);
  if (intTime <= 0) {
    // Set before the controller is called, so a further move cannot start a second loss.
    m_exploded = true;
    Unsubscribe();
    // GoOff is handed over as a callback here; without a controller it runs directly.
    if (LevelController* lc = LevelController::get_Instance())
      lc->CheckFailureDetail([this] { GoOff(); });
    else
      GoOff();
  }
}

void Boom_Item::Wait() {
  if (m_exploded) return;
  // The tick keeps repeating during a pause but adds nothing, so the count resumes where it stood.
  if (!isPaused) {
    timeCounter += sleepTime;
    SetIntTime(totalTime - static_cast<int>(timeCounter));
  }
  if (intTime <= 0) {
    // The repeating tick has to be cancelled by hand once the count is used up.
    Stop();
    m_exploded = true;
    if (LevelController* lc = LevelController::get_Instance())
      lc->CheckFailureDetail([this] { GoOff(); });
    else
      GoOff();
  }
}

void Boom_Item::GoOff() {
  PlayBoom();
  if (LevelTimerLink::Exists()) LevelTimerLink::Stop();
  GameMonitor::Instance().StopMonitor();
  // The kind is copied now, so the delayed call shows the screen for the bomb that went off.
  const bool moves = TypeBoom == game::TypeBoom::Move;
  engine::Routines::Invoke(this, kLoseScreenDelay, [this, moves] {
    if (moves) DelayThatbai();
    else DelayThatbai2();
  });
}

void Boom_Item::PlayBoom() {
  if (canvas) canvas->SetActive(false);
  SoundManager::Instance().PlaySound(AudioClipType::BIG_EXPLOSION);
  engine::Transform* t = transform();
  engine::Tweens::ShakePosition(t, 0.4f, 0.05f, 15, 90, false, true);
  const float to = t->localScale().x + 0.25f;
  // The blast waits for the half-second swelling to end. With the lose screen due 1 second after
  // GoOff, that leaves about half a second to see it.
  engine::Tweens::Scale(t, to, 0.5f)->OnComplete([this] { EffectBoom(); });
}

void Boom_Item::EffectBoom() {
  if (BackFeature* back = BackFeature::get_Instance()) back->DisActiveFunction();
  ButtonFunctionBack::DisableUndo();  // the undo button greys with it
  if (spriteBoom) spriteBoom->SetEnabled(false);
  if (particleBoom) {
    particleBoom->gameObject()->SetActive(true);
    particleBoom->Play();
  }
}

void Boom_Item::DelayThatbai() { LevelEndScreens::Instance().ShowLose(kLostToMoves); }

void Boom_Item::DelayThatbai2() { LevelEndScreens::Instance().ShowLose(kLostToTime); }

// Brings back the number and picture that the explosion hid. The count does not start here but in
// Setup, once the kind and number are known.
void Boom_Item::StartCreate() {
  m_exploded = false;
  isPaused = false;
  if (canvas) canvas->SetActive(true);
  if (spriteBoom) spriteBoom->SetEnabled(true);
  if (particleBoom) {
    particleBoom->Stop(true);
    particleBoom->gameObject()->SetActive(false);
  }
}

void Boom_Item::ResetAfterRelease() {
  Stop();
  Unsubscribe();
  // Drops a lose screen still waiting from GoOff, which would otherwise appear after the bomb went
  // back to the pool.
  engine::Routines::CancelInvoke(this);
  // The swelling ends in EffectBoom, so it must not outlive the release either.
  engine::Tweens::Kill(transform(), false);
  m_exploded = false;
}

void Boom_Item::Unsubscribe() {
  Slot_Item::EventDisActiveNailOther().Unsubscribe(m_move);
  m_move = 0;
}

// Pause and resume are followed only while the bomb is enabled, and OnDisable drops both handles.
// The move subscription is separate: it is made in Setup and ends in Unsubscribe.
void Boom_Item::OnEnable() {
  m_pause = LevelTimerLink::PauseEvent().Subscribe([this] { PauseTime(); });
  m_resume = LevelTimerLink::ResumeEvent().Subscribe([this] { ResumeTime(); });
}

void Boom_Item::OnDisable() {
  LevelTimerLink::PauseEvent().Unsubscribe(m_pause);
  LevelTimerLink::ResumeEvent().Unsubscribe(m_resume);
  m_pause = m_resume = 0;
}

void Boom_Item::OnDestroy() {
  Stop();
  Unsubscribe();
}

void Boom_Item::OnTriggerEnter2D(engine::Collider2D* other) {
  // After the explosion a touch must not hide the object, since its blast is still to play.
  if (!other || m_exploded) return;
  // Something swept over the bomb: a time bomb is put out and taken away; a move bomb stays and keeps counting.
  Stop();
  if (TypeBoom == game::TypeBoom::Timer) gameObject()->SetActive(false);
}

}  // namespace game
