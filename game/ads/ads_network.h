#pragma once
// AdsNetwork: the ad networks an adapter can serve; the names are wire names.

#include <string_view>

namespace game {

enum class AdsNetwork { admob = 0, max = 1, ironsource = 2 };

constexpr std::string_view AdsNetworkText(AdsNetwork n) {
  switch (n) {
    case AdsNetwork::admob: return "admob";
    case AdsNetwork::max: return "max";
    case AdsNetwork::ironsource: return "ironsource";
  }
  return "";
}

}  // namespace game
