#pragma once
// LayerKeys: the text keys that name which board layers a nail pins ("y" pinned, "X" not), and the
// superset search used when no nail layer is left.

#include <string>
#include <utility>
#include <vector>

namespace game {

class LayerKeys {
 public:
  /// The all-"X" key for board physics layers 7 .. maxLayerBoard (one character per board layer).
  static std::string AllX(int maxLayerBoard);
  /// allx with "y" at every listed board layer; layers outside the key are skipped.
  static std::string Make(const std::string& allx, const std::vector<int>& inputs);
  /// Number of "y" in a key.
  static int CountY(const std::string& key);
  /// True when `wide` has "y" everywhere `narrow` has one.
  static bool Covers(const std::string& wide, const std::string& narrow);
  /// Index of the covering key with the fewest "y" (the last one met among equals), or -1.
  static int ClosestSuperset(const std::vector<std::pair<std::string, int>>& keys, const std::string& key);
};

}  // namespace game
