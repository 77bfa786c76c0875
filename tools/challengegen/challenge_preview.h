#pragma once
// ChallengePreview: a picture of a challenge day as a 9:16 portrait screen shows it through the challenge camera —
// tinted holes, one dealt set of nails, the empty hole, and the timer and button bands — to judge a layout by eye.

#include <cstdint>

#include "engine/raster/image.h"
#include "game/challenge/challenge_level_file.h"

namespace challengegen {

class ChallengePreview {
 public:
  /// Picture `widthPx` wide (the height follows the 9:16 screen); the deal is shuffled with `dealSeed`.
  static engine::Image Render(const game::ChallengeLevel& level, uint64_t dealSeed, int widthPx = 540);
};

}  // namespace challengegen
