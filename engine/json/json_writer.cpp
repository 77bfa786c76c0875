#include "engine/json/json_writer.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

double JsonWriter::ShortestFloat(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[64];
  const auto printed = std::to_chars(text, text + sizeof(text), value);
  double shortest = 0.0;
  const auto parsed = std::from_chars(text, printed.ptr, shortest);
  // The double nearest to the float's shortest text rounds back to the same float except, in
  // theory, right at a rounding midpoint; the exact widening is the safe answer there.
  if (printed.ec != std::errc() || parsed.ec != std::errc() || static_cast<float>(shortest) != value) {
    return static_cast<double>(value);
  }
  return shortest;
}

Json JsonWriter::Real(double value, std::string_view name) {
  if (!std::isfinite(value)) {
    Log::Warning("JSON: field '" + std::string(name) + "' holds " + std::to_string(value) +
                 ", which JSON cannot hold; written as null");
    return Json(nullptr);
  }
  return Json(value);
}

}  // namespace engine
