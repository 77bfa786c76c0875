#include "game/features/timer.h"

#include <exception>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tweens.h"
#include "game/play_support/hard_support.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/puzzle/controller_wexo.h"
#include "game/frontend/popup_manager.h"

namespace game {

namespace {
std::function<int()>& LevelTimeSource() {
  static std::function<int()> source;
  return source;
}

// Waits until a tween has played out (or was killed).
engine::WaitUntil Finished(const std::shared_ptr<engine::Tween>& t) {
  std::weak_ptr<engine::Tween> weak = t;
  return engine::WaitUntil{[weak] {
    auto live = weak.lock();
    return !live || !live->IsActive();
  }};
}
}  // namespace

// One pair of events for the timer and the puzzle's countdowns (bombs follow the timer's pauses through the link).
engine::Event<>& Timer::PauseEvent() { return LevelTimerLink::PauseEvent(); }

engine::Event<>& Timer::ResumeEvent() { return LevelTimerLink::ResumeEvent(); }

Timer* Timer::instance() { return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive); }

void Timer::SetLevelTimeSource(std::function<int()> source) { LevelTimeSource() = std::move(source); }

int Timer::LevelLimit() const {
  if (LevelTimeSource()) return LevelTimeSource()();
  if (JsonReadLevelConfig* catalogue = JsonReadLevelConfig::get_Instance()) return catalogue->GetTimer();
  engine::Log::Warning("Timer: no level catalogue; the stage gets the easy fallback time");
  return JsonReadLevelConfig::kFallbackEasySeconds;
}

void Timer::Awake() {
  engine::SceneInstance::Register(s_instance, this);
  LevelTimerLink::Plug(this);
  try {
    if (uiText) timeInitialColor = uiText->style.color;
    isPaused = true;
    PauseEvent().Raise();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Timer: ") + e.what());
  }
}

void Timer::OnEnable() {
  m_timeEvent = ControllerWexo::TimeEvent().Subscribe([this](int a) { TimeRemote(a); });
}

void Timer::OnDisable() {
  ControllerWexo::TimeEvent().Unsubscribe(m_timeEvent);
  m_timeEvent = 0;
  if (tween) tween->Kill();
  tween.reset();
}

void Timer::OnDestroy() {
  CancelTick();
  LevelTimerLink::Unplug(this);
  engine::SceneInstance::Unregister(s_instance, this);
}

void Timer::CancelTick() {
  engine::Routines::CancelInvoke(m_tick);
  m_tick = 0;
}

void Timer::Run() {
  if (uiText && !uiText->gameObject()->activeSelf()) uiText->gameObject()->SetActive(true);
  BeginRun(LevelLimit() + 1);
}

void Timer::Run(int seconds) {
  if (uiText) uiText->gameObject()->SetActive(true);
  BeginRun(seconds);
}

// The first tick comes at once and counts one second, so a run of `total` first shows total - 1.
void Timer::BeginRun(int total) {
  isPaused = false;
  timeCounter = 0;
  sleepTime = 1;
  totalTime = total;
  timeInSeconds = total;
  CancelTick();
  // The first tick at once, then one per sleepTime; a run that ends on its first tick schedules nothing.
  m_ended = false;
  Wait();
  if (!m_ended) m_tick = engine::Routines::InvokeRepeating(this, sleepTime, sleepTime, [this] { Wait(); }, "Wait");
}

void Timer::Reset() {
  CancelTick();
  Run();
}

void Timer::Stop() { CancelTick(); }

void Timer::Pause() {
  isPaused = true;
  PauseEvent().Raise();
}

void Timer::Resume() {
  isPaused = false;
  ResumeEvent().Raise();
}

void Timer::TimeRemote(int a) {
  if (a == 1) {
    Resume();
  } else {
    Pause();
  }
}

void Timer::Wait() {
  if (!isPaused) {
    timeCounter += sleepTime;
    timeInSeconds = static_cast<int>(static_cast<float>(totalTime) - timeCounter);
    ApplyTime();
  }
  if (timeInSeconds == 0) {
    m_ended = true;
    CancelTick();
    if (EndTime) EndTime();
  }
}

void Timer::ApplyTime() {
  if (!uiText) return;
  engine::Transform* label = uiText->transform();
  if (timeInSeconds <= 10) {
    if (!tween) {
      tween = engine::Tweens::Scale(label, 1.15f, 1.0f);
      tween->SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
    }
    uiText->style.color = engine::Color::Red();
  } else {
    if (tween) {
      engine::Vector3 s = label->localScale();
      label->SetLocalScale({1, 1, s.z});
      tween->Kill();
      tween.reset();
    }
    uiText->style.color = timeInitialColor;
  }
  uiText->text = TimeString(timeInSeconds);
}

void Timer::WriteLabel(int seconds) {
  if (uiText) uiText->text = TimeString(seconds);
}

void Timer::ResetTextTime() { WriteLabel(LevelLimit()); }

void Timer::SetTextTime(int total) { WriteLabel(total); }

std::string Timer::GetNumberWithZeroFormat(int number) {
  std::string text = number <= 9 ? "0" : "";
  text.append(std::to_string(number));
  return text;
}

std::string Timer::TimeString(int TotalTime) {
  return GetNumberWithZeroFormat(TotalTime / 60) + ":" + GetNumberWithZeroFormat(TotalTime % 60);
}

void Timer::IncreaseTime() {
  engine::Routines::Stop(m_animation);
  m_animating = true;
  m_animation = engine::Routines::Start(this, AnimateTimer());
}

void Timer::IncreaseTime(float factor) { timeCounter -= factor; }

// The badge pulses twice where it appears, shrinks on its way into the clock, and the clock counts the granted
// seconds up before the countdown takes them over.
engine::Routine Timer::AnimateTimer() {
  const int extra = HardSupport::GetTimeScale();
  if (timerImage) {
    engine::Transform* badge = timerImage->transform();
    if (PositionStart) badge->SetPosition(PositionStart->position());
    timerImage->SetActive(true);
    for (engine::Vector3 to : {TargetScale, engine::Vector3::One(), TargetScale, engine::Vector3::One()}) {
      auto pulse = engine::Tweens::Scale(badge, to, 0.25f);
      pulse->SetEase(engine::Ease::InOutSine);
      co_await Finished(pulse);
    }
    engine::Tweens::Scale(badge, 0.5f, 0.5f);
    engine::Vector3 clock = uiText ? uiText->transform()->position() : badge->position();
    auto fly = engine::Tweens::Move(badge, clock, 0.75f);
    fly->SetEase(engine::Ease::InOutSine);
    co_await Finished(fly);
  }
  if (VFXAddTime) VFXAddTime->Play();
  if (timerImage) timerImage->SetActive(false);
  if (uiText) {
    uiText->style.color = kAddTimeColor;
    engine::Tweens::Scale(uiText->transform(), 1.1f, 0.5f)->SetEase(engine::Ease::InOutSine);
  }
  const int from = timeInSeconds;
  auto shown = std::make_shared<int>(from);
  auto count = engine::Tweens::To<int>([shown] { return *shown; },
                                       [this, shown](int v) {
                                         *shown = v;
                                         WriteLabel(v);
                                       },
                                       from + extra, 1.5f);
  count->SetTarget(lifeToken());
  co_await Finished(count);
  timeCounter -= static_cast<float>(HardSupport::GetTimeScale());
  if (!PopupManager::IsPopupShowing(PopupName::POPUP_SETTING)) Resume();
  if (uiText) {
    engine::Tweens::Scale(uiText->transform(), 1.0f, 0.75f)->SetEase(engine::Ease::InOutSine);
    uiText->style.color = timeInitialColor;
  }
  m_animating = false;
}

}  // namespace game
