#include "game/level_format/position_key.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace game {

std::string FormatKeyCoordinate(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // A float times 100 is exact in a double (24 + 5 significant bits), so rounding it rounds the true value.
  const double hundredths = std::round(static_cast<double>(value) * 100.0);
  if (hundredths == 0) return "0.00";
  const bool negative = hundredths < 0;
  const double magnitude = std::fabs(hundredths);
  std::string out = negative ? "-" : "";
  if (magnitude < 9.0e15) {
    const auto n = static_cast<std::int64_t>(magnitude);
    out += std::to_string(n / 100);
    out += '.';
    out += static_cast<char>('0' + (n % 100) / 10);
    out += static_cast<char>('0' + n % 10);
    return out;
  }
  // Floats this large are whole numbers; print the exact integer.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                              std::chars_format::fixed, 2);
  out.append(buffer, result.ptr);
  return out;
}

std::string PositionKey(engine::Vector3 position) {
  std::string key = "(";
  key += FormatKeyCoordinate(position.x);
  key += ", ";
  key += FormatKeyCoordinate(position.y);
  key += ", ";
  key += FormatKeyCoordinate(position.z);
  key += ')';
  return key;
}

}  // namespace game
