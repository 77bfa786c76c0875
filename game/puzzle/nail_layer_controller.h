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

  void ClearLayer();
  void CleanLayerBoard();
  void SetupLayerBoard();
  void SetupLayer();
  /// Physics layer for a nail pinning the board layers `inputs` (board record layers).
  int InputNumber(const std::vector<int>& inputs, Nail_Item* nailItem);
  void Sapxeplaithutu();
  void CheckRootNail(Nail_Item* nailItem, const std::string& flagkey);
  void CheckRootNail_2(Nail_Item* nailItem);
  void CheckRootNail2choError(Nail_Item* nailItem, const std::string& flagkey);
  void ResetLayer(int layer);
  void ChangeLayer(const std::vector<int>& inputs, int layer);
  int IntIndexPosition() const;
  int FindTheClosetString(const std::vector<int>& numberArray, Nail_Item* nailItem, const std::vector<int>& inputs);
  void FetchDictionaryErrorNail(Nail_Item* nailItem);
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
