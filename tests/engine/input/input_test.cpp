/*
 * Feeds pointer, touch, key and window events to the engine, either through the Input::Inject
 * calls or through the SDL event queue, and checks what the game sees once Frames has run the
 * loop. Probe components record the state from inside their callbacks, so the tests can compare
 * whole sequences frame by frame. Input, EventSystem, Audio, Time and Loop are reached through
 * static calls and keep their state between frames, so the fixtures reset them and a test undoes
 * its own hooks and quit requests. The lifecycle tests cover both clocks: frames go on through a
 * pause on the virtual clock, but wait for a restore or a close on the wall clock.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "tests/engine/core/engine_test.h"

using namespace engine;

namespace {

/// Writes what the game would see of the primary pointer in each Update.
class PointerProbe : public Component {
 public:
  // Gets one entry per Update, an empty string for an idle frame, so an index into it is a frame
  // number counted from the probe's first Update.
  std::vector<std::string> seen;
  void Update() override {
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += "down ";
    if (Input::GetMouseButton(0)) s += "held ";
    if (Input::GetMouseButtonUp(0)) s += "up ";
    if (!s.empty()) {
      Vector3 p = Input::mousePosition();
      s += std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    seen.push_back(s);
  }
};

/// Writes each application pause and focus change it receives, with whether the sound was held at that moment.
class AppProbe : public Component {
 public:
  std::vector<std::string> seen;
  int updates = 0;
  void Update() override { ++updates; }
  void OnApplicationPause(bool paused) override {
    // The sound state is sampled inside the callback. This is how the tests see the order: "pause
    // muted" means the sound was held before components were told, and "resume muted" means it is
    // released only after they were.
    seen.push_back(std::string(paused ? "pause" : "resume") + (Audio::paused() ? " muted" : " sounding"));
  }
  void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  // SDL copies the event into its queue, so the local may go out of scope. The queue may also be
  // filled from another thread, which the wall clock tests rely on.
  SDL_PushEvent(&e);
}

class InputTest : public enginetest::EngineTest {
 protected:
  // The base reset comes first, and the input state is then rebuilt on top of it. Clearing the
  // subscribers matters because a test may subscribe a lambda that refers to its own locals.
  void ResetEngine() override {
    enginetest::EngineTest::ResetEngine();
    Input::Install();
    Input::Reset();
    EventSystem::SetRaycaster({});
    Input::worldPointerDown().Clear();
  }
};

TEST_F(InputTest, AnInjectedTapIsDownThenUpOnTheNextFrameAtTheSamePoint) {
  auto* probe = GameObject::Create("probe")->AddComponent<PointerProbe>();
  Frames(1);  // Start
  Input::InjectTap({120, 300});
  Frames(3);
  // One entry from the starting frame and three from the frames after the tap, so the tap's first
  // frame is index 1.
  ASSERT_EQ(probe->seen.size(), 4u);
  EXPECT_EQ(probe->seen[1], "down held 120,300");
  EXPECT_EQ(probe->seen[2], "up 120,300");
  EXPECT_EQ(probe->seen[3], "");
  EXPECT_EQ(Input::pendingInjected(), 0u);
}

TEST_F(InputTest, EventsCanBeScheduledForALaterFrameAndDragMovesThePointer) {
  auto* probe = GameObject::Create("probe")->AddComponent<PointerProbe>();
  Frames(1);
  // The last argument is a delay in frames, where 0 means the next frame. After the starting frame
  // at index 0, delay 1 lands at index 2, delay 2 at index 3 and delay 4 at index 5; the gap at
  // index 4 repeats the held position.
  Input::InjectPointerDown({10, 10}, 0, 1);
  Input::InjectPointerMove({50, 60}, 0, 2);
  Input::InjectPointerUp({70, 80}, 0, 4);
  Frames(6);
  std::vector<std::string> want = {"", "", "down held 10,10", "held 50,60", "held 50,60", "up 70,80", ""};
  EXPECT_EQ(probe->seen, want);
}

TEST_F(InputTest, TwoFingersAreTwoTouchesWithTheirOwnPhases) {
  Input::InjectPointerDown({100, 100}, 0);
  Input::InjectPointerDown({300, 500}, 1);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{300, 500}));
  Input::InjectPointerMove({310, 520}, 1);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{10, 20}));
  Input::InjectPointerUp({310, 520}, 1);
  Frames(1);
  // A lifted finger stays in the list for the frame in which it ended and is gone in the next one,
  // so code that reads touches gets to see the Ended phase.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch, no crash
}

TEST_F(InputTest, PlatformMouseAndFingerEventsTakeTheSamePath) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Drops whatever is already queued, so that the frames below see only the events pushed here.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 40;
  e.button.y = 900;  // window y counts from the top
  SDL_PushEvent(&e);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Input counts y from the bottom: on a screen 960 high, window y 900 becomes 960 - 900 = 60.
  EXPECT_EQ(Input::mousePosition(), (Vector3{40, 60, 0}));
  // A finger while the mouse is held becomes the second pointer.
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 77;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.5f;
  SDL_PushEvent(&f);
  e.type = SDL_MOUSEBUTTONUP;
  // Queued after the finger, so the mouse still holds pointer 0 when the finger arrives. The
  // finger therefore becomes pointer 1, whatever its platform id of 77, and the mouse touch that
  // ends in this frame still counts towards the two.
  SDL_PushEvent(&e);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&k);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(SDLK_ESCAPE));
  EXPECT_TRUE(Input::GetKey(SDLK_ESCAPE));
  Frames(1);
  // No key-up was sent: the down edge lasts one frame, while the held state stays until a release.
  EXPECT_FALSE(Input::GetKeyDown(SDLK_ESCAPE));
  EXPECT_TRUE(Input::GetKey(SDLK_ESCAPE));
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  Frames(1);
  EXPECT_TRUE(Loop::quitRequested());
  // The request outlives the frame that set it, so it is cleared here to keep it from reaching
  // later tests.
  Loop::ClearQuit();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(InputTest, WorldPressesSkipWhatTheUiClaimedAndOverUiFollowsTheRaycaster) {
  GameObject* panel = GameObject::Create("panel");
  // A fake UI: the left half of the screen is covered; the UI claims presses there, as the UI toolkit does.
  EventSystem::SetRaycaster([panel](Vector2 p) { return p.x < 270 ? panel : nullptr; });
  // The claim has to be made early in the frame, before the world press for the same pointer is
  // raised; a later claim would let the press at x = 100 through to the subscriber.
  Loop::HookId hook = Loop::AddHook(FramePhase::BeginFrame, Input::kUiOrder, [] {
    for (const PointerEvent& e : Input::pointerEvents())
      if (e.type == PointerEvent::Type::Down && EventSystem::RaycastAt(e.position)) EventSystem::ClaimPress(e.pointerId);
  });
  std::vector<Vector2> world;
  Input::worldPointerDown().Subscribe([&](Vector2 p, int) { world.push_back(p); });
  Input::InjectTap({100, 100});
  Frames(1);
  EXPECT_TRUE(world.empty());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
  Frames(1);
  Input::InjectTap({400, 100});
  Frames(1);
  ASSERT_EQ(world.size(), 1u);
  EXPECT_EQ(world[0], (Vector2{400, 100}));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));  // unknown finger
  Loop::RemoveHook(hook);
}

TEST_F(InputTest, InjectedKeysAndResetForgetsEverything) {
  Input::InjectKeyDown(SDLK_a);
  Input::InjectKeyUp(SDLK_a, 1);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(SDLK_a));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(SDLK_a));
  EXPECT_FALSE(Input::GetKey(SDLK_a));
  Input::InjectPointerDown({1, 1});
  Frames(1);
  Input::InjectPointerUp({1, 1}, 0, 5);
  // The button is held and its release is still five frames away; the reset has to drop both the
  // queued event and the held state.
  Input::Reset();
  EXPECT_EQ(Input::pendingInjected(), 0u);
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

class AppLifecycleTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Audio::SetPaused(false);
  }
  void TearDown() override {
    Input::Reset();
    Audio::SetPaused(false);
    // The clock mode is shared, so a test that chose the wall clock must not leave later tests
    // running on real time.
    Time::SetClockMode(ClockMode::Virtual);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    InputTest::TearDown();
  }
};

TEST_F(AppLifecycleTest, MinimiseAndRestoreReachComponentsAndHoldTheSoundInBetween) {
  auto* probe = GameObject::Create("probe")->AddComponent<AppProbe>();
  Frames(1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);  // X11 also unmaps a minimised window: still one pause
  Frames(1);
  // Three events give two entries, because minimised and hidden count as one pause.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause muted"}));
  EXPECT_TRUE(Input::applicationPaused());
  EXPECT_TRUE(Audio::paused());
  // On the virtual clock the frames go on (a test or automation drives them).
  int before = probe->updates;
  Frames(3);
  EXPECT_EQ(probe->updates, before + 3);
  EXPECT_TRUE(Audio::paused());

  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frames(1);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause muted", "resume muted", "focus"}));
  EXPECT_FALSE(Input::applicationPaused());
  EXPECT_FALSE(Audio::paused());

  // A window that is only hidden and shown again pauses too; any sign of being visible again resumes.
  probe->seen.clear();
  PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
  Frames(1);
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  Frames(1);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause muted", "resume muted"}));
  EXPECT_FALSE(Audio::paused());
  // The platform's background notice does the same.
  probe->seen.clear();
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&bg);
  Frames(1);
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&bg);
  Frames(1);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause muted", "resume muted"}));
}

TEST_F(AppLifecycleTest, OnTheWallClockAMinimisedGameSleepsUntilRestoredWithoutSpinning) {
  auto* probe = GameObject::Create("probe")->AddComponent<AppProbe>();
  Frames(1);
  Time::SetClockMode(ClockMode::Wall);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // The restore must come from another thread, since this one is blocked inside Frames until it
  // arrives. The minimise is pushed before the thread starts, so the two cannot swap places in the
  // queue.
  std::thread restorer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  });
  std::clock_t cpu0 = std::clock();
  auto wall0 = std::chrono::steady_clock::now();
  Frames(1);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  restorer.join();
  // The one frame waited for the restore; the wait itself used little processor time.
  EXPECT_GE(wall, 0.35);
  // std::clock counts processor time, so a wait that spun for the 0.4 s would use about as much of
  // it as wall time and break this bound.
  EXPECT_LT(cpu, wall * 0.5) << "cpu " << cpu << " s over " << wall << " s";
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause muted", "resume muted"}));
  EXPECT_FALSE(Audio::paused());
  EXPECT_FALSE(Input::applicationPaused());
  EXPECT_EQ(probe->updates, 2);  // the frame went on after the restore
}

TEST_F(AppLifecycleTest, ClosingAMinimisedWindowEndsTheWaitAndAsksTheLoopToQuit) {
  GameObject::Create("probe")->AddComponent<AppProbe>();
  Frames(1);
  Time::SetClockMode(ClockMode::Wall);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  std::thread closer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
  });
  Loop::Run();  // no limits: only the close ends it
  // The thread has to be joined before its object is destroyed, or std::terminate is called.
  closer.join();
  EXPECT_TRUE(Loop::quitRequested());
  Loop::ClearQuit();
}

}  // namespace
