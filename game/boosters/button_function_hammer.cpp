/*
 * Waits for one move event per level start: Setup() disables the button and subscribes, and the
 * first move drops that subscription and enables it.
 */
#include "game/boosters/button_function_hammer.h"

#include "game/boosters/hammer.h"
#include "game/puzzle/slot_item.h"

namespace game {

void ButtonFunctionHammer::Awake() {
  BoosterButton::Awake();
  DisActiveFunction();
}

void ButtonFunctionHammer::Setup() {
  DisActiveFunction();
  m_move = Slot_Item::EventDisActiveNailOther().Subscribe([this] { FirstMove(); });
}

void ButtonFunctionHammer::FirstMove() {
  DropMoveWatch();
  ActiveFunction();
}

void ButtonFunctionHammer::DisActiveFunction() {
  // Disabling also ends the wait, so a move after level end cannot enable the button, and Setup()
  // never overwrites a live handle.
  DropMoveWatch();
  BoosterButton::DisActiveFunction();
}

void ButtonFunctionHammer::DropMoveWatch() {
  Slot_Item::EventDisActiveNailOther().Unsubscribe(m_move);
  m_move = 0;
}

void ButtonFunctionHammer::OnDisable() {
  BoosterButton::OnDisable();
  DropMoveWatch();
}

void ButtonFunctionHammer::OnDestroy() { DropMoveWatch(); }

void ButtonFunctionHammer::Active() {
  if (Hammer* hammer = Hammer::instance()) hammer->Active();
  usedInt += 1;
}

}  // namespace game
