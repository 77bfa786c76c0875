#pragma once
// Hint_Item: a pooled text label for a level's hint entries (what a hint id shows is the caller's text).

#include <string>

#include "engine/core/component.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class TextRenderer;
}

namespace game {

class Hint_Item : public engine::Component, public PooledItem<Hint_Item> {
 public:
  /// The label.
  engine::TextRenderer* textIdHint = nullptr;
  /// Writes `text` to the label.
  void SetUpTextIdHint(const std::string& text);
  void StartCreate() override;
  std::string TypeName() const override { return "Hint_Item"; }
};

}  // namespace game
