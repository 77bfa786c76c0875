#pragma once
// BoardLooks: dresses a placed board in the wood its material names. A board material carries the stain and grain
// ("_WoodColor", "_Grain"); the painter (set by whoever owns the art) turns a board kind and such a material into a
// sprite of that kind's outline in that wood. Each kind and material pair gets a material of its own whose
// "_MainSubText" is that picture, so a lightning dissolve burns the very wood the player saw.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/sprite.h"

namespace engine {
class Material;
}

namespace game {

class Board_Item;

class BoardLooks {
 public:
  /// The stain of a board material.
  static constexpr const char* kWoodColor = "_WoodColor";
  /// How strongly the grain shows (1 normal).
  static constexpr const char* kGrain = "_Grain";
  /// The board's own picture, kept for the dissolve.
  static constexpr const char* kMainSubText = "_MainSubText";

  /// Paints (or finds) the picture of `kind` in the wood of `material`; an invalid sprite when it cannot.
  using Painter = std::function<engine::Sprite(std::string_view kind, const engine::Material& material)>;
  static void SetPainter(Painter painter);

  /// Gives the board's main sprite the picture and material of `kind` in `material` (null: the kind's own
  /// picture, no material) and remembers the material as the board's.
  static void Dress(Board_Item& board, std::string_view kind, const std::shared_ptr<engine::Material>& material);
  /// Forgets painted pairs (tests).
  static void Clear();

  struct Look {
    engine::Sprite sprite;
    std::shared_ptr<engine::Material> material;
  };

 private:
  static Look Find(std::string_view kind, const std::shared_ptr<engine::Material>& material);
};

}  // namespace game
