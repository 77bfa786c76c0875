/*
 * Sends each vibration request to a custom handler if one is set, or else to the rumble of a game
 * controller found on demand. Controller support starts with the first request that needs it, and
 * Shutdown releases it so that a later request can start it again. The handler and the counters
 * outlive Shutdown.
 */
#include "engine/audio/vibration.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {

struct State {
  std::function<void(int)> handler;
  bool initTried = false;
  bool initOk = false;
  SDL_GameController* controller = nullptr;
  int64_t requests = 0;
  int last = 0;
};

State& S() {
  static State s;
  return s;
}

// The first attached controller that can rumble, opened on demand; null when there is none.
SDL_GameController* Controller() {
  State& s = S();
  if (!s.initTried) {
    // Set before the attempt, so a failure is logged once and not retried until Shutdown clears
    // it.
    s.initTried = true;
    s.initOk = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!s.initOk) Log::Info(std::string("Vibration: no game controller support: ") + SDL_GetError());
  }
  if (!s.initOk) return nullptr;
  // An unplugged controller is closed and forgotten, so the scan below can find another in the
  // same call.
  if (s.controller && !SDL_GameControllerGetAttached(s.controller)) {
    SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
  }
  if (s.controller) return s.controller;
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) continue;
    if (SDL_GameControllerHasRumble(c)) {
      s.controller = c;
      break;
    }
    SDL_GameControllerClose(c);
  }
  return s.controller;
}

}  // namespace

void Vibration::Vibrate(int milliseconds) {
  State& s = S();
  // 0 or less becomes 1 and 9000 becomes 5000; the handler and lastDuration get this clamped
  // value.
  const int ms = std::clamp(milliseconds, 1, 5000);
  ++s.requests;
  s.last = ms;
  if (s.handler) {
    s.handler(ms);
    return;
  }
  if (SDL_GameController* c = Controller())
    SDL_GameControllerRumble(c, 0xA000, 0xC000, static_cast<Uint32>(ms));
}

void Vibration::SetHandler(std::function<void(int)> handler) { S().handler = std::move(handler); }

int64_t Vibration::requestCount() { return S().requests; }
int Vibration::lastDuration() { return S().last; }

void Vibration::Shutdown() {
  State& s = S();
  // The controller has to be closed while its subsystem is still running.
  if (s.controller) SDL_GameControllerClose(s.controller);
  s.controller = nullptr;
  if (s.initOk) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  s.initTried = false;
  s.initOk = false;
}

}  // namespace engine
