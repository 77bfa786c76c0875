/*
 * Pairs a static raw transform pointer with the weak life token of its object, so a destroyed home
 * reads as null and is not dereferenced.
 */
#include "game/puzzle/pools/pool_home.h"

#include "engine/core/game_object.h"

namespace game {
namespace {
engine::Transform* g_home = nullptr;
std::weak_ptr<engine::LifeToken> g_token;
}  // namespace

void PoolHome::Set(engine::Transform* home) {
  g_home = home;
  g_token = home ? home->gameObject()->lifeToken() : std::weak_ptr<engine::LifeToken>{};
}

engine::Transform* PoolHome::Get() {
  auto t = g_token.lock();
  if (!g_home || !t || !t->alive) return nullptr;
  return g_home;
}

}  // namespace game
