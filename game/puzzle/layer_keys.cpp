/*
 * Builds and compares fixed-position text keys: Make on "XXXX" with layers 0 and 2 gives "yXyX",
 * and Covers tests whether one key pins at least what another does.
 */
#include "game/puzzle/layer_keys.h"

#include <algorithm>

#include "game/puzzle/physics_layers.h"

namespace game {

std::string LayerKeys::AllX(int maxLayerBoard) {
  // One character per board layer 0 .. BoardLayerOf(maxLayerBoard).
  return std::string(static_cast<size_t>(std::max(0, PhysicsLayers::BoardLayerOf(maxLayerBoard) + 1)), 'X');
}

std::string LayerKeys::Make(const std::string& allx, const std::vector<int>& inputs) {
  std::string key = allx;
  for (int i : inputs)
    if (i >= 0 && static_cast<size_t>(i) < key.size()) key[static_cast<size_t>(i)] = 'y';
  return key;
}

int LayerKeys::CountY(const std::string& key) { return static_cast<int>(std::count(key.begin(), key.end(), 'y')); }

bool LayerKeys::Covers(const std::string& wide, const std::string& narrow) {
  // The keys may differ in length; a position past the end of `wide` counts as not pinned.
  for (size_t i = 0; i < narrow.size(); ++i)
    if (narrow[i] == 'y' && (i >= wide.size() || wide[i] != 'y')) return false;
  return true;
}

int LayerKeys::ClosestSuperset(const std::vector<std::pair<std::string, int>>& keys, const std::string& key) {
  int best = -1;
  int bestCount = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!Covers(keys[i].first, key)) continue;
    int c = CountY(keys[i].first);
    // The <= lets a later equal win: for "yXX" among "yyy", "yyX" and "yXy", the counts are 3, 2,
    // 2 and index 2 is returned.
    if (best < 0 || c <= bestCount) {
      best = static_cast<int>(i);
      bestCount = c;
    }
  }
  return best;
}

}  // namespace game
