/*
 * Plays a transition by driving amount from 0 to 1, holding it, running a follow-up action and
 * bringing it back to 0. Play starts the routine and marks it as playing; Run clears the mark on
 * both of its ways out.
 */
#include "game/puzzle/effect_blur.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/routine/routines.h"

namespace game {

EffectBlur* EffectBlur::get_Instance() {
  engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
  if (!s_instance) s_instance = engine::GameObject::Create("EffectBlur")->AddComponent<EffectBlur>();
  return s_instance;
}

void EffectBlur::Awake() { engine::SceneInstance::Register(s_instance, this); }

void EffectBlur::OnDestroy() { engine::SceneInstance::Unregister(s_instance, this); }

void EffectBlur::Play(std::function<void()> followUp) {
  ++runs;
  m_playing = true;
  engine::Routines::Start(this, Run(std::move(followUp)));
}

engine::Routine EffectBlur::Run(std::function<void()> followUp) {
  double start = engine::Time::time();
  while (engine::Time::time() - start < 0.75) {
    // Halfway, at 0.375 seconds, amount is 0.5.
    amount = static_cast<float>((engine::Time::time() - start) / 0.75);
    co_await engine::NextFrame{};
  }
  // The last frame of the loop stops short of 1, so the end value is set by hand.
  amount = 1;
  co_await engine::WaitForSeconds{0.35f};
  try {
    if (followUp) followUp();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("EffectBlur: ") + e.what());
    // A failed follow-up skips the fade-out, so amount is cleared here before the home scene
    // loads.
    amount = 0;
    m_playing = false;
    engine::SceneManager::LoadScene("scn_home");
    co_return;
  }
  // The clock restarts so that time spent in the hold and the follow-up does not shorten the fade.
  start = engine::Time::time();
  while (engine::Time::time() - start < 0.35) {
    amount = 1 - static_cast<float>((engine::Time::time() - start) / 0.35);
    co_await engine::NextFrame{};
  }
  amount = 0;
  m_playing = false;
}

}  // namespace game
