#pragma once
// SkinsPage: lays out the skins page of the home strip — the preview of the chosen skins, the three kind tabs and
// the chooser grids that FormSkinsControl fills.

namespace engine {
class Transform;
}

namespace game {

class SkinsPage {
 public:
  static void Build(engine::Transform* page);
  /// Starts the skin manager of the run (once) with the art's pictures as its skin pictures.
  static void StartSkins();
};

}  // namespace game
