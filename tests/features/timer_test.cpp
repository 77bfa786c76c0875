// The level timer: text and colour rules, the countdown, pausing, the end callback and the add-time animation.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_renderer.h"
#include "game/play_support/hard_support.h"
#include "game/features/timer.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_timer_link.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/popup_setting.h"
#include "tests/puzzle/puzzle_test.h"

namespace featurestest {
namespace {

using game::Timer;

// Checks the level timer's text format, then its behaviour on a small scene with a clock label, a
// badge and a particle effect. Run puts up the first value at once, and simulated time from
// Seconds and Frames drives each later tick until EndTime is called at zero. Pause, Resume, the
// puzzle's time event and LevelTimerLink all act on the same timer. Timer's level-time source, the
// events and the link are static, so what a test hooks into them has to be taken out again.
TEST(TimerText, Table) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{65, "01:05"}, {300, "05:00"}, {0, "00:00"}, {6000, "100:00"}, {9, "00:09"},
               {59, "00:59"}, {60, "01:00"}, {600, "10:00"}, {3599, "59:59"}};
  for (const Case& c : cases) EXPECT_EQ(Timer::TimeString(c.seconds), c.text) << c.seconds;
}

// Two digits are a minimum width: 9 gains a zero, while 123 keeps its three digits.
TEST(TimerText, ZeroFormat) {
  EXPECT_EQ(Timer::GetNumberWithZeroFormat(0), "00");
  EXPECT_EQ(Timer::GetNumberWithZeroFormat(9), "09");
  EXPECT_EQ(Timer::GetNumberWithZeroFormat(10), "10");
  EXPECT_EQ(Timer::GetNumberWithZeroFormat(123), "123");
}

class TimerTest : public puzzletest::PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    // Static, so a value left by another test would carry over. The add-time tests set it to 1 or
    // 2 to gain 9 or 29 seconds.
    game::HardSupport::timescale = 0;
    // Reads limit through this on each call, so the source must not outlive the fixture.
    Timer::SetLevelTimeSource([this] { return limit; });
    // The timer's fields are filled in after AddComponent, so the wiring sits between BeginBuild
    // and EndBuild: the label must be in place before the timer captures its colour.
    engine::World::Instance().BeginBuild();
    engine::GameObject* g = engine::GameObject::Create("Timer");
    label = engine::GameObject::Create("clock", g->transform())->AddComponent<engine::TextRenderer>();
    label->style.color = kInitial;
    label->transform()->SetPosition({3, 5, 0});
    badge = engine::GameObject::Create("badge", g->transform());
    badge->SetActive(false);
    start = engine::GameObject::Create("start", g->transform())->transform();
    start->SetPosition({-2, 0, 0});
    vfx = engine::GameObject::Create("vfx", g->transform())->AddComponent<engine::ParticleSystem>();
    timer = g->AddComponent<Timer>();
    timer->uiText = label;
    timer->timerImage = badge;
    timer->PositionStart = start;
    timer->VFXAddTime = vfx;
    timer->EndTime = [this] { ++ends; };
    engine::World::Instance().EndBuild();
  }
  // Empty functions replace callbacks that point into the fixture or at a test's local variables.
  void TearDown() override {
    Timer::SetLevelTimeSource({});
    game::LevelTimerLink::SetEndTime({});
    PuzzleTest::TearDown();
  }
  // Neither red nor white, so a restored colour cannot be mistaken for a default.
  static constexpr engine::Color kInitial{0.2f, 0.3f, 0.4f, 1};
  int limit = 90;
  int ends = 0;
  Timer* timer = nullptr;
  engine::TextRenderer* label = nullptr;
  engine::GameObject* badge = nullptr;
  engine::Transform* start = nullptr;
  engine::ParticleSystem* vfx = nullptr;
};

TEST_F(TimerTest, CreatedPausedWithTheLabelColourCaptured) {
  EXPECT_TRUE(timer->IsPaused());
  EXPECT_EQ(timer->timeInitialColor, kInitial);
  EXPECT_EQ(Timer::instance(), timer);
  EXPECT_TRUE(game::LevelTimerLink::Exists());
}

TEST_F(TimerTest, NinetySecondsCountDownAndEndOnce) {
  timer->Run();
  EXPECT_FALSE(timer->IsPaused());
  EXPECT_EQ(label->text, "01:30");
  // One more than the limit, because the first tick counts at once: 91 - 1 = 90 shows 01:30. After
  // 90 seconds the counter is 91 and the time 0.
  EXPECT_EQ(timer->totalTime, 91);
  Seconds(1.0);
  EXPECT_EQ(label->text, "01:29");
  Seconds(88.0);
  EXPECT_EQ(label->text, "00:01");
  EXPECT_EQ(ends, 0);
  Seconds(1.0);
  EXPECT_EQ(label->text, "00:00");
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(timer->running());
  // Runs on past zero to show that the callback does not fire again.
  Seconds(5.0);
  EXPECT_EQ(ends, 1);
  // Invariant of every counting tick.
  EXPECT_EQ(timer->timeInSeconds, timer->totalTime - static_cast<int>(timer->timeCounter));
}

TEST_F(TimerTest, RunSecondsShowsOneLessAtOnce) {
  // An explicit value gets no extra second, unlike Run without arguments: 60 - 1 = 59.
  timer->Run(60);
  EXPECT_EQ(label->text, "00:59");
  EXPECT_EQ(timer->totalTime, 60);
}

TEST_F(TimerTest, RunOfOneEndsAtOnce) {
  timer->Run(1);
  EXPECT_EQ(label->text, "00:00");
  // The first tick already reaches zero, so the end comes inside Run, before any frame has passed.
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(timer->running());
}

TEST_F(TimerTest, RedAndPulsingInTheLastTenSecondsOnly) {
  timer->Run(13);  // shows 12
  Seconds(1.0);
  EXPECT_EQ(label->text, "00:11");
  EXPECT_EQ(label->style.color, kInitial);
  // 11 is the last value without the pulse; at 10 the tween exists and the label is red.
  EXPECT_EQ(timer->tween, nullptr);
  Seconds(1.0);
  EXPECT_EQ(label->text, "00:10");
  EXPECT_EQ(label->style.color, engine::Color::Red());
  ASSERT_NE(timer->tween, nullptr);
  Seconds(0.5);
  EXPECT_GT(label->transform()->localScale().x, 1.01f);
  // Time added: the next tick shows more than ten again, so the pulse stops and the look comes back.
  timer->IncreaseTime(5.0f);
  // The total is now 13 + 5 = 18, and three ticks have been counted. The fourth falls in this half
  // second and shows 18 - 4 = 14.
  Seconds(0.5);
  EXPECT_EQ(label->text, "00:14");
  EXPECT_EQ(timer->tween, nullptr);
  EXPECT_FLOAT_EQ(label->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(label->transform()->localScale().y, 1);
  EXPECT_EQ(label->style.color, kInitial);
}

TEST_F(TimerTest, PauseIsOneFlagAndTheLastCallWins) {
  int pauses = 0, resumes = 0;
  auto p = Timer::PauseEvent().Subscribe([&] { ++pauses; });
  auto r = Timer::ResumeEvent().Subscribe([&] { ++resumes; });
  timer->Run(100);  // shows 99
  timer->Pause();
  timer->Pause();
  Seconds(3.0);
  EXPECT_EQ(label->text, "01:39");
  // One Resume undoes both pauses, so pauses are not counted in pairs. The event still fires for
  // each Pause call, which is why pauses ends at 2.
  timer->Resume();
  Seconds(1.0);
  EXPECT_EQ(label->text, "01:38");
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(resumes, 1);
  // The handlers hold references to this test's locals and the events live on, so both must be
  // removed.
  Timer::PauseEvent().Unsubscribe(p);
  Timer::ResumeEvent().Unsubscribe(r);
}

TEST_F(TimerTest, TimeEventPausesOnZeroAndResumesOnOne) {
  timer->Run(100);
  game::ControllerWexo::TimeEvent().Raise(0);
  EXPECT_TRUE(timer->IsPaused());
  game::ControllerWexo::TimeEvent().Raise(1);
  EXPECT_FALSE(timer->IsPaused());
  // A value other than 0 and 1 pauses as well.
  game::ControllerWexo::TimeEvent().Raise(7);
  EXPECT_TRUE(timer->IsPaused());
}

TEST_F(TimerTest, StopNeverEndsAndALaterRunStartsAfresh) {
  timer->Run(5);
  timer->Stop();
  // Twice the time the run needed, so a countdown still going would have ended by now.
  Seconds(10.0);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(label->text, "00:04");
  timer->Run(3);
  EXPECT_EQ(label->text, "00:02");
  Seconds(2.0);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimerTest, TextWritesKeepTheLookAndStartNothing) {
  // Writes the level limit as it is, without the one-second step that Run takes: 90 gives 01:30.
  timer->ResetTextTime();
  EXPECT_EQ(label->text, "01:30");
  EXPECT_FALSE(timer->running());
  timer->SetTextTime(300);
  EXPECT_EQ(label->text, "05:00");
  EXPECT_EQ(label->style.color, kInitial);
}

TEST_F(TimerTest, WithoutALabelItStillCountsAndEnds) {
  // The label object still exists, so its empty text at the end shows that the timer did not write
  // to it.
  timer->uiText = nullptr;
  timer->Run(3);
  Seconds(2.0);
  EXPECT_EQ(timer->timeInSeconds, 0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(label->text, "");
}

TEST_F(TimerTest, AddTimeAnimationCountsUpAndTheNextTickTakesItOver) {
  game::HardSupport::timescale = 1;  // 9 s
  // 51 - 1 = 50 is on the clock, and the 9 seconds added bring it to 59.
  timer->Run(51);  // shows 50
  timer->Pause();
  timer->IncreaseTime();
  EXPECT_TRUE(timer->animating());
  Frames(2);
  EXPECT_TRUE(badge->activeSelf());
  // Four pulses of 0.25 s, then a 0.75 s flight into the clock.
  Seconds(1.9);
  // Pulses and flight take 1 + 0.75 = 1.75 seconds, so after 1.9 the badge is hidden at the
  // label's position, (3, 5), while the count-up is still running.
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(label->style.color, Timer::kAddTimeColor);
  EXPECT_NEAR(badge->transform()->position().x, 3, 1e-3);
  EXPECT_NEAR(badge->transform()->position().y, 5, 1e-3);
  EXPECT_TRUE(timer->IsPaused());
  Seconds(1.7);
  EXPECT_FALSE(timer->animating());
  EXPECT_EQ(label->text, "00:59");
  // The end of the animation lifts the pause by itself; the test does not call Resume.
  EXPECT_FALSE(timer->IsPaused());
  EXPECT_EQ(label->style.color, kInitial);
  // The first counting tick after it shows 58.
  int before = timer->timeInSeconds;
  // Waits for the tick itself, not a fixed time, as the phase within the second is not known here.
  // The cap of 120 frames keeps a stuck timer from looping forever.
  for (int i = 0; i < 120 && timer->timeInSeconds == before; ++i) Frames(1);
  EXPECT_EQ(label->text, "00:58");
}

TEST_F(TimerTest, AddTimeKeepsThePauseWhileTheSettingsPopupIsOpen) {
  game::HardSupport::timescale = 2;  // 29 s
  timer->Run(21);
  timer->Pause();
  // With the settings open, the animation still adds its time, 20 + 29 = 49, but leaves the timer
  // paused until Resume is called.
  ShowPopup(game::PopupName::POPUP_SETTING);
  timer->IncreaseTime();
  Seconds(4.0);
  EXPECT_FALSE(timer->animating());
  EXPECT_EQ(label->text, "00:49");
  EXPECT_TRUE(timer->IsPaused());
  game::PopupManager::HidePopup(game::PopupName::POPUP_SETTING);
  timer->Resume();
  Seconds(1.0);
  EXPECT_EQ(label->text, "00:48");
}

TEST_F(TimerTest, TheLinkHandsAnEarlierEndCallbackToTheTimer) {
  int linked = 0;
  // The timer already has the fixture's callback. This one takes its place, so at the end linked
  // is 1 and ends stays 0.
  game::LevelTimerLink::SetEndTime([&] { ++linked; });
  game::LevelTimerLink::Reset();
  EXPECT_EQ(label->text, "01:30");
  game::LevelTimerLink::Pause();
  EXPECT_TRUE(timer->IsPaused());
  game::LevelTimerLink::Resume();
  // Shows 1 at once and reaches zero one second later.
  timer->Run(2);
  Seconds(1.0);
  EXPECT_EQ(linked, 1);
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace featurestest
