#pragma once
// EndScreenLayouts: the game screen's end-of-level screens put together — the lose screen, the win screen, the
// chest screen and the battle-pass panel — registered with the panel registry and hung on the level flow.

namespace engine {
class Transform;
}

namespace game {

class CanvasManagerGamePlay;

class EndScreenLayouts {
 public:
  static void Build(engine::Transform* root, CanvasManagerGamePlay* registry);
};

}  // namespace game
