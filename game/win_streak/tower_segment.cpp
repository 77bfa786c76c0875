/*
 * Keeps a floor's height and its optional label in step.
 */
#include "game/win_streak/tower_segment.h"

#include "engine/ui/text.h"

namespace game {

void TowerSegment::SetLevel(int value) {
  level = value;
  if (tLevel) tLevel->text = std::to_string(value);
}

}  // namespace game
