#include "game/puzzle/board_looks.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzle/board_item.h"

namespace game {
namespace {

struct State {
  BoardLooks::Painter painter;
  // (kind, material) → what a board of that pair is drawn with; keyed by the shared material's object.
  std::map<std::pair<std::string, const engine::Material*>, BoardLooks::Look> looks;
  std::map<const engine::Material*, std::weak_ptr<engine::Material>> owners;
};
State& S() {
  static State s;
  return s;
}

}  // namespace

void BoardLooks::SetPainter(Painter painter) {
  S().painter = std::move(painter);
  S().looks.clear();
}

void BoardLooks::Clear() {
  S().looks.clear();
  S().owners.clear();
}

BoardLooks::Look BoardLooks::Find(std::string_view kind, const std::shared_ptr<engine::Material>& material) {
  State& s = S();
  const std::pair<std::string, const engine::Material*> key{std::string(kind), material.get()};
  // A key whose material is gone may be reused by a new material at the same address.
  auto owner = s.owners.find(material.get());
  if (owner != s.owners.end() && owner->second.lock() != material) {
    std::erase_if(s.looks, [&](const auto& e) { return e.first.second == material.get(); });
    s.owners.erase(owner);
  }
  auto it = s.looks.find(key);
  if (it == s.looks.end()) {
    engine::Sprite sprite;
    if (s.painter && material->HasColor(kWoodColor)) sprite = s.painter(kind, *material);
    std::shared_ptr<engine::Material> own = material->Clone();
    if (sprite.valid()) own->SetTexture(kMainSubText, sprite.texture);
    it = s.looks.emplace(key, Look{sprite, own}).first;
    s.owners[material.get()] = material;
  }
  return it->second;
}

void BoardLooks::Dress(Board_Item& board, std::string_view kind, const std::shared_ptr<engine::Material>& material) {
  engine::SpriteRenderer* sprite = board.spritemain;
  if (!material) {
    if (sprite) sprite->material = nullptr;
    board.materialBoard = nullptr;
    return;
  }
  const Look look = Find(kind, material);
  if (sprite) {
    if (look.sprite.valid()) {
      // A sliced board keeps the size it is drawn at; a plain one takes the picture's own.
      const engine::Vector2 size = sprite->size;
      sprite->SetSprite(look.sprite);
      if (sprite->drawMode == engine::SpriteDrawMode::Sliced) sprite->size = size;
    }
    sprite->material = look.material;
  }
  board.materialBoard = look.material;
}

}  // namespace game
