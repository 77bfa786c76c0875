#pragma once
// SkinsPage: lays out the skins page of the home strip — the preview of the chosen skins, the three kind tabs and
// the chooser grids that FormSkinsControl fills.

#include <vector>

#include "engine/core/math.h"
#include "game/profile/item_name.h"

namespace engine {
class Transform;
}

namespace game {

class FormSkinsControl;

class SkinsPage {
 public:
  /// The page's skins form; the home strip tells it when the page is in view.
  static FormSkinsControl* Build(engine::Transform* page);
  /// A new-skin dot in the top right corner of `parent` for the given kinds (all three when empty).
  static void AddNewSkinBadge(engine::Transform* parent, const std::vector<ItemName>& kinds, engine::Vector2 at);
  /// Starts the skin manager of the run (once) with the art's pictures as its skin pictures.
  static void StartSkins();
};

}  // namespace game
