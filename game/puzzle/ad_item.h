#pragma once
// Ad_Item: the marker over an ad-locked hole. The hole takes no screw until the player pays for it (the booster
// popup in its hole mode); then the marker plays its opening and the hole is an ordinary free hole.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Ad_Item : public engine::Component, public PooledItem<Ad_Item> {
 public:
  /// Length of the opening, seconds.
  static constexpr float kOpenSeconds = 0.45f;

  /// The marker picture (a child sprite).
  engine::SpriteRenderer* spriteRenderer = nullptr;
  /// Times the opening ("play") was triggered.
  int unlockPlays = 0;

  /// The opening: the marker swells, turns and fades away; it stays in the level, open.
  void PlayUnlock();
  /// The marker stands closed over its hole.
  bool closed() const { return !m_opened; }
  /// Back over its hole, closed (an undo gave the hole its marker back).
  void Close() { ResetAfterRelease(); }

  void StartCreate() override;
  /// The picture back at rest and opaque.
  void ResetAfterRelease() override;
  std::string TypeName() const override { return "Ad_Item"; }

 private:
  bool m_opened = false;
  engine::Vector3 m_restScale{1, 1, 1};
};

}  // namespace game
