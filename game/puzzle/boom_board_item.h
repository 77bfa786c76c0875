#pragma once
// BoomBoardItem: a bomb riding on a board. Armed half a second after it is placed; once its board hangs on no
// screw any more, the first other board it touches is blown away together with its own board.

#include <string>

#include "engine/core/component.h"
#include "engine/routine/routines.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Board_Item;

class BoomBoardItem : public engine::Component, public PooledItem<BoomBoardItem> {
 public:
  static constexpr float kArmSeconds = 0.5f;
  /// Side of the bomb's picture before the board's and the record's scale, world units.
  static constexpr float kPictureSize = 1.45f;
  /// Where the fuse's tip lies on the picture, as fractions of its side from the centre (x right, y up).
  static constexpr float kFuseTipX = 0.18f, kFuseTipY = 0.41f;

  /// The board that carries the bomb.
  Board_Item* BoardItemParent = nullptr;
  /// The bomb can go off: false for the first kArmSeconds and after it has gone off.
  bool checkactive = false;
  /// The explosion.
  engine::ParticleSystem* particleBoom = nullptr;
  /// The bomb's picture.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  /// The lit fuse, shown while armed.
  engine::GameObject* effectBoom = nullptr;

  /// It has gone off in this stage.
  bool exploded() const { return m_exploded; }

  /// Hides the bomb and plays the blast.
  void EffectBoom();

  void StartCreate() override;
  void ResetAfterRelease() override;
  /// The lit fuse flickers while the bomb is armed.
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  std::string TypeName() const override { return "BoomBoardItem"; }

 private:
  engine::RoutineHandle m_arming = 0;
  bool m_exploded = false;
};

}  // namespace game
