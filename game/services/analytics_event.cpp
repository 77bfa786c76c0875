/*
 * Writes an event as JSON text and makes the random ids that tell events apart.
 */
#include "game/services/analytics_event.h"

#include <random>

#include "engine/json/json.h"

namespace game {

std::string AnalyticsEvent::ToJson() const {
  engine::Json p = engine::Json::object();
  // A name given twice keeps its last value, since an object holds one value per key.
  for (const auto& [k, v] : params) p[k] = v;
  engine::Json j = {{"id", id},           {"name", name},     {"service", service},
                    {"session", session}, {"user", user},     {"time", time},
                    {"play_time", playTime}, {"params", std::move(p)}};
  return engine::JsonDump(j);
}

std::string AnalyticsEvent::NewId() {
  // Each thread seeds its own generator from two device draws, so NewId needs no lock.
  thread_local std::mt19937_64 random([] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  }());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id(32, '0');
  for (int half = 0; half < 2; ++half) {
    uint64_t v = random();
    // Each 64-bit draw fills 16 digits, lowest four bits first: a value ending in 0x2f starts with
    // "f2".
    for (int i = 0; i < 16; ++i, v >>= 4) id[static_cast<size_t>(half * 16 + i)] = kHex[v & 15];
  }
  return id;
}

}  // namespace game
