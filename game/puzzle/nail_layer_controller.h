#pragma once
// NailLayerController: hands every nail a physics layer that ignores exactly the board layers it pins, shared by
// all nails that pin the same set.
//
// A layer key has one character per board layer: "y" where the nail pins a board of that layer, "X" elsewhere.
// Keys map to nail layers (MaxLayerBoard + 1 .. 30). When no layer is free, a nail shares the layer of the
// covering key with the fewest "y" (it then ignores every board it pins and possibly a few more); with no
// covering key it falls back to layer 6 and waits in the error map for a layer to be freed. A load that leaves
// any nail without a layer of its own turns on re-sort mode: every nail goes to layer 6 and layers are handed
// out again, lazily, to the nails nearest each move.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"

namespace game {

class Nail_Item;

class NailLayerController {
 public:
  /// Nails left without a usable layer, with the board layers they pin (insertion order).
  std::vector<std::pair<std::vector<int>, Nail_Item*>> dictionaryNaillError;
  /// Layers handed out: key text → physics layer (insertion order).
  std::vector<std::pair<std::string, int>> keyValuePairs;
  /// Candidate nail layers: MaxLayerBoard + 1 and the 29 following numbers.
  std::vector<int> ListDefaultFullLayer;
  /// The all-"X" key of the current stage.
  std::string allxstring;
  /// Nails of this stage that got no layer of their own.
  int checkerror = 0;
  /// Re-sort mode.
  bool FindnewTypeNail = false;
  /// Re-sort event; nails near the last move subscribe to it.
  engine::Event<> EventNailRegistedNewType;

  /// Forgets every layer handed out, the waiting nails and the stage's keys (a failure here returns home).
  void ClearLayer();
  /// Board layers 7..13 collide only with themselves.
  void CleanLayerBoard();
  /// Board layers of this stage collide only with themselves, and layer 6 ignores every layer from 7 up.
  void SetupLayerBoard();
  /// Prepares the candidate nail layers and the all-"X" key for this stage's highest board layer.
  void SetupLayer();
  /// Physics layer for a nail pinning the board layers `inputs` (board record layers).
  int InputNumber(const std::vector<int>& inputs, Nail_Item* nailItem);
  /// Re-sorts the layer order: when the load left nails without a layer of their own, turns on re-sort mode, forgets every layer and puts every nail on layer 6.
  void Sapxeplaithutu();
  /// Records `flagkey` as the nail's key; a key it left that no nail holds any more is freed and offered to a waiting nail.
  void CheckRootNail(Nail_Item* nailItem, const std::string& flagkey);
  /// The nail gives up its key (all-"X"); a key it left that no nail holds any more is freed.
  void CheckRootNail_2(Nail_Item* nailItem);
  /// As CheckRootNail for a waiting nail that just got a layer; the freed key is not offered on.
  void CheckRootNail2choError(Nail_Item* nailItem, const std::string& flagkey);
  /// Nail layer `layer` collides with every board layer again.
  void ResetLayer(int layer);
  /// Nail layer `layer` ignores exactly the board layers `inputs` (board record layers).
  void ChangeLayer(const std::vector<int>& inputs, int layer);
  /// The first candidate nail layer no key holds, or 2000 when none is free.
  int IntIndexPosition() const;
  /// No layer free: the layer of the covering key with the fewest "y"; with none, layer 6 and the nail waits.
  int FindTheClosetString(const std::vector<int>& numberArray, Nail_Item* nailItem, const std::vector<int>& inputs);
  /// After a key was freed: the waiting nail nearest this nail's previous hole gets a layer of its own if one is free.
  void FetchDictionaryErrorNail(Nail_Item* nailItem);
  /// A fresh layer for a waiting nail pinning `inputs`, or 6 when none is free.
  int InputNumber2choError(const std::vector<int>& inputs, Nail_Item* nailItem);

  /// Layer stored for a key, or -1.
  int LayerOf(const std::string& key) const;
  /// Highest board physics layer of the scene (from the builder).
  int MaxLayerBoard() const;

 private:
  bool AnyNailHasKey(const std::string& key) const;
  void EraseKey(const std::string& key);
  void SetKey(const std::string& key, int layer);
};

}  // namespace game
