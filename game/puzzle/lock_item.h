#pragma once
// Lock_Item: a lock over a backdrop hole. A key arriving in it unlocks the hole under it and plays the opening.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class Collider2D;
}

namespace game {

class Lock_Item : public engine::Component, public PooledItem<Lock_Item> {
 public:
  static constexpr float kOpenSeconds = 0.35f;

  /// The lock picture (a child sprite); rotated and scaled by the builder.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  /// Colour shared with its key.
  engine::Color color = engine::Color::White();

  void ResetAfterRelease() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  /// The opening: the lock swells and fades away (it stays in the level, open).
  void PlayOpen();
  bool opened() const { return m_opened; }
  std::string TypeName() const override { return "Lock_Item"; }

 private:
  bool m_opened = false;
  engine::Vector3 m_restScale{1, 1, 1};
};

}  // namespace game
