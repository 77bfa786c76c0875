#pragma once
// AnalyticsEvent: one event on its way to the event log and the collector.

#include <string>
#include <utility>
#include <vector>

namespace game {

struct AnalyticsEvent {
  /// Unique across installs and runs (the collector drops repeats by it).
  std::string id;
  std::string name;
  /// "analytics" or "attribution".
  std::string service = "analytics";
  /// Parameters in the order they were given; values as text.
  std::vector<std::pair<std::string, std::string>> params;
  /// Seconds since the Unix epoch.
  double time = 0;
  /// Seconds of play since the game started (the game's clock: virtual in headless runs).
  double playTime = 0;
  /// The run that sent it.
  std::string session;
  /// The install (empty until analytics is initialised).
  std::string user;

  /// The event as one JSON object: id, name, service, session, user, time, play_time, params (an object).
  std::string ToJson() const;
  /// A fresh random identifier (32 hex digits); not drawn from the game's seeded random source.
  static std::string NewId();
};

}  // namespace game
