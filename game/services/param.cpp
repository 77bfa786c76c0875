/*
 * Supplies the texts behind Param: a table lookup for parameter names and a locale-independent
 * conversion for floating-point values.
 */
#include "game/services/param.h"

#include <array>
#include <charconv>

namespace game {
namespace {
// The position is the enum value, so the order must match ParaName: Revenue is 6 and stands at
// index 6.
constexpr std::array<std::string_view, 26> kNames = {
    "valuemicros", "currency",    "precision", "adunitid",   "network",        "Action_Show_Ads", "Revenue",
    "level_id",    "mode_id",     "screen_view", "Type",     "Level",          "Star_Number",     "Value",
    "Count",       "ID",          "Reason",    "af_success", "af_tutorial_id", "af_content",      "af_level",
    "af_revenue",  "af_currency", "af_quantity", "af_content_id", "af_interstitial"};

// Kept generic so a float is converted as a float: 0.1f gives "0.1", whereas widened to double it
// would give "0.10000000149011612".
template <class T>
std::string Shortest(T value) {
  std::array<char, 64> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}
}  // namespace

std::string_view ParaNameText(ParaName name) {
  // A negative value becomes a huge size_t, so one comparison rejects both ends and yields an
  // empty view.
  const auto i = static_cast<size_t>(name);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

std::string NumberText(double value) { return Shortest(value); }
std::string NumberText(float value) { return Shortest(value); }

}  // namespace game
