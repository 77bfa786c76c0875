/*
 * Packs a stage state into a compact byte string for use as a lookup key, writing optional fields
 * only where a preceding byte says they follow.
 */
#include "tools/levelgen/stage_state.h"

namespace levelgen {

std::string StageState::Key() const {
  std::string k;
  k.reserve(nail.size() * 2 + boards.size() * 7);
  for (size_t i = 0; i < nail.size(); ++i) {
    // Ranges from 0 to 3; bit 0 also announces the layer byte.
    k.push_back(static_cast<char>((nail[i] ? 1 : 0) | (unlocked[i] ? 2 : 0)));
    if (nail[i]) k.push_back(static_cast<char>(passLayers[i]));
  }
  for (const BoardPose& b : boards) {
    k.push_back(static_cast<char>(b.status));
    if (b.status == BoardStatus::Swung) {
      k.append(reinterpret_cast<const char*>(&b.pivot), sizeof b.pivot);
      k.append(reinterpret_cast<const char*>(&b.turnMilli), sizeof b.turnMilli);
    }
  }
  return k;
}

}  // namespace levelgen
