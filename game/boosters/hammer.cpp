/*
 * Times the hammer's slam as a coroutine and applies its push. Active() starts Slam(), which shows
 * the picture, plays the sound after 0.85 s, and 0.5 s later raises the shake events, calls Push()
 * and hides the picture, 1.35 s in total. Push() collects colliders in a square, keeps those
 * tagged as boards and gives each distinct rigid body one force.
 */
#include "game/boosters/hammer.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/animator.h"
#include "game/frontend/sound_manager.h"
#include "game/puzzle/board_item.h"

namespace game {

Hammer* Hammer::instance() { return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive); }

engine::Event<>& Hammer::ActionHammer() {
  static engine::Event<> e;
  return e;
}

void Hammer::Awake() {
  engine::SceneInstance::Register(s_instance, this);
  if (animationHammer) animationHammer->SetActive(false);
}

void Hammer::OnDestroy() { engine::SceneInstance::Unregister(s_instance, this); }

void Hammer::Active() {
  // A slam still running is stopped first, so two never overlap and the earlier one never reaches
  // its push.
  engine::Routines::Stop(m_slam);
  m_slam = engine::Routines::Start(this, Slam());
}

engine::Routine Hammer::Slam() {
  if (animationHammer) animationHammer->SetActive(true);
  if (skeletonAnimation) skeletonAnimation->Play("animation", 0);
  co_await engine::WaitForSeconds{kSlamDelay};
  SoundManager::Instance().PlaySound(AudioClipType::SFX_HAMMER_SLAM);
  co_await engine::WaitForSeconds{kPushDelay};
  ActionHammer().Raise();
  Board_Item::EventShake().Raise();
  Push();
  if (animationHammer) animationHammer->SetActive(false);
  m_slam = 0;
}

int Hammer::Push() {
  const engine::Vector3 here = transform()->position();
  const engine::Vector3 forward = transform()->TransformDirection({0, 0, 1});
  const int found = engine::Physics2D::OverlapBoxNonAlloc({here.x, here.y}, {Radius, Radius}, 0, colliders);
  // A board made of several convex pieces is one board: it is pushed once.
  std::vector<engine::Rigidbody2D*> pushed;
  for (int i = 0; i < found; ++i) {
    engine::Collider2D* c = colliders[static_cast<size_t>(i)];
    if (!c || !c->gameObject()->CompareTag("Board")) continue;
    engine::Rigidbody2D* body = c->attachedRigidbody();
    if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
    pushed.push_back(body);
    const engine::Vector3 p = body->gameObject()->transform()->position();
    const engine::Vector2 d{p.x - forward.x, p.y - forward.y};
    // The +1 avoids dividing by zero and makes the force grow with the length of d towards
    // ForceInt: at 500, length 1 gives 250, length 9 gives 450.
    body->AddForce(d * ForceInt / (d.Magnitude() + 1));
  }
  return static_cast<int>(pushed.size());
}

Hammer::~Hammer() {
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace game
