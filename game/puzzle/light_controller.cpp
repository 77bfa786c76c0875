/*
 * Places and plays lightning effects by index and shows a full-screen flash that switches itself
 * off. The scene's instance registers in Awake and unregisters in OnDestroy, and calls for a
 * missing effect or flash object do nothing.
 */
#include "game/puzzle/light_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/routine/routines.h"

namespace game {

LightController* LightController::get_Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
}

void LightController::Awake() { engine::SceneInstance::Register(s_instance, this); }

void LightController::OnDestroy() { engine::SceneInstance::Unregister(s_instance, this); }

engine::ParticleSystem* LightController::Effect(int m) const {
  // With three effects the valid numbers are 0 to 2; others give null, which both callers skip.
  if (m < 0 || m >= static_cast<int>(particleThunder.size())) return nullptr;
  return particleThunder[static_cast<size_t>(m)];
}

void LightController::CallThunder(engine::Vector3 end, int m) {
  engine::ParticleSystem* p = Effect(m);
  if (!p) return;
  p->transform()->SetPosition(end);
  p->gameObject()->SetActive(true);
  p->Play();
}

void LightController::DisActiveThunder(int m) {
  if (engine::ParticleSystem* p = Effect(m)) p->gameObject()->SetActive(false);
}

void LightController::ActiveGlobalVolumn() {
  if (!GlobalVolumn) return;
  GlobalVolumn->SetActive(true);
  // The pending switch-off is dropped first, so flashes at 0 s and 2 s end at 4.5 s, not 2.5 s.
  engine::Routines::CancelInvoke(this, "DisActiveGlobalVolumn");
  engine::Routines::Invoke(this, 2.5f, [this] { DisActiveGlobalVolumn(); }, "DisActiveGlobalVolumn");
}

void LightController::DisActiveGlobalVolumn() {
  if (GlobalVolumn) GlobalVolumn->SetActive(false);
}

}  // namespace game
