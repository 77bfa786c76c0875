/*
 * Reports a collider tagged "Board" to the Board_Item on it or above it, which ignores repeated
 * contacts through its checkDestroy flag.
 */
#include "game/puzzle/board_check.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/puzzle/board_item.h"

namespace game {

void BoardCheck::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Board")) return;
  if (auto* board = other->gameObject()->GetComponentInParent<Board_Item>(true)) board->WhenTriggerandBoardCheck();
}

}  // namespace game
