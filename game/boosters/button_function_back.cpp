/*
 * Keeps the undo button in step with play: a move event enables it, while a pulled nail or the
 * undo itself disables it until the next move. The first button to wake is kept in a static
 * pointer, through which DisableUndo() reaches it without a reference.
 */
#include "game/boosters/button_function_back.h"

#include "game/boosters/nail_pull_feature.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/slot_item.h"

namespace game {

void ButtonFunctionBack::Awake() {
  BoosterButton::Awake();
  if (!s_instance) s_instance = this;
  DisActiveFunction();
}

void ButtonFunctionBack::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void ButtonFunctionBack::OnEnable() {
  BoosterButton::OnEnable();
  m_move = Slot_Item::EventDisActiveNailOther().Subscribe([this] { ActiveFunction(); });
  m_pulled = NailPullFeature::EventNailPulled().Subscribe([this] { DisActiveFunction(); });
}

void ButtonFunctionBack::OnDisable() {
  BoosterButton::OnDisable();
  Slot_Item::EventDisActiveNailOther().Unsubscribe(m_move);
  NailPullFeature::EventNailPulled().Unsubscribe(m_pulled);
  m_move = m_pulled = 0;
}

void ButtonFunctionBack::Active() {
  if (BackFeature* back = BackFeature::get_Instance()) back->Active();
  // Off again until the next move event, so one move gives at most one undo.
  DisActiveFunction();
  usedInt += 1;
}

void ButtonFunctionBack::DisableUndo() {
  if (s_instance) s_instance->DisActiveFunction();
}

ButtonFunctionBack::~ButtonFunctionBack() {
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace game
