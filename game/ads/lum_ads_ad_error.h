#pragma once
// LumAdsAdError: why an ad failed to load or show, as the network's error record in JSON.

#include <string>

namespace game {

struct LumAdsAdError {
  std::string errorInfo;
};

}  // namespace game
