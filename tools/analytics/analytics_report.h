#pragma once
// AnalyticsReport: reads the game's event log and writes one self-contained HTML page of SVG charts: the level
// funnel, time per level, resources earned and spent over play time, and sessions per day.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace analytics {

class AnalyticsReport {
 public:
  struct Event {
    std::string name;
    std::string session;
    /// Seconds since the Unix epoch.
    double time = 0;
    /// Seconds of play since the game started.
    double playTime = 0;
    std::map<std::string, std::string> params;
    std::string Param(const std::string& key) const {
      auto it = params.find(key);
      return it == params.end() ? std::string() : it->second;
    }
  };

  struct LevelRow {
    int level = 0;
    /// Stage starts (each level starts an easy and then a difficult stage).
    int starts = 0;
    int wins = 0;
    /// Ended without a win, by reason ("Replay", "TimeOut", ...).
    std::map<std::string, int> losses;
  };

  struct LevelTimes {
    std::vector<double> won;
    std::vector<double> lost;
  };

  struct ResourceLine {
    std::string currency;
    bool earn = true;
    /// Play minutes (all sessions end to end) and the running total at each.
    std::vector<double> minutes;
    std::vector<double> total;
  };

  /// The events of "analytics.sqlite3" in `dataDir`, oldest first; empty with `error` set when there is no log.
  /// Unreadable event texts are skipped and counted in `skipped`.
  static std::vector<Event> Load(const std::filesystem::path& dataDir, std::string& error, int* skipped = nullptr);

  static std::vector<LevelRow> Funnel(const std::vector<Event>& events);
  /// Seconds from a level's first stage start to its end, per attempt.
  static std::map<int, LevelTimes> TimePerLevel(const std::vector<Event>& events);
  static std::vector<ResourceLine> Resources(const std::vector<Event>& events);
  /// Sessions by the local date ("YYYY-MM-DD") of their first event.
  static std::map<std::string, int> SessionsPerDay(const std::vector<Event>& events);

  static std::string Html(const std::vector<Event>& events, const std::string& source);
};

}  // namespace analytics
