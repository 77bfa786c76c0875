#pragma once
// BackFeature: undo of the last move. Objects the move can change snapshot themselves and subscribe a restore to
// one event; undo raises it once, and the next move drops every subscription first.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class Board_Item;
class Nail_Item;
class Slot_Item;

class BackFeature : public engine::Component {
 public:
  /// Restore callbacks of every registered nail, hole and board, in registration order.
  engine::Event<> EventBackFeature;
  /// Boards add their RegisDestroyAfterBack here when they register; nothing raises it.
  engine::Event<> EventBackFeatureBoard;
  std::vector<Board_Item*> boardItemBackList;
  std::vector<Nail_Item*> nailItemBackList;
  std::vector<Slot_Item*> slotItemBackList;

  /// The scene's undo, found on first use.
  static BackFeature* get_Instance();

  /// Undo (the undo button); does nothing while the function is switched off.
  void Active();
  /// Off once a bomb has gone off in the stage (a move cannot be taken back across an explosion); on again with
  /// the next stage. The undo button reads functionActive to grey itself.
  bool functionActive = true;
  void DisActiveFunction() { functionActive = false; }
  /// Every registered object leaves the event; the lists are emptied.
  void UnsubscribeAll();
  void ResetRegisterBackBoard();
  /// Stage load: no registrations and an empty event.
  void ClearForStage();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "BackFeature"; }

 private:
  static inline BackFeature* s_instance = nullptr;
};

}  // namespace game
