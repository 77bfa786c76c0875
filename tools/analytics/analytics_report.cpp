/*
 * Turns a stored event log into one HTML page of tiles, charts and a table. Load reads the
 * database and parses each stored body into an Event; four independent summaries then work on that
 * same list, and Html runs them all and draws a section from each result. No state is kept between
 * calls, but the order of the list matters: level times pair a start with a later end, and
 * resource totals add up in the order given.
 */
#include "tools/analytics/analytics_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

#include "engine/json/json.h"
#include "engine/storage/event_log.h"
#include "tools/analytics/svg_chart.h"

namespace analytics {
namespace {

// Text that doesn't begin with a number, or is out of range for int, gives 0, so level events
// without a readable level gather under level 0. Trailing text is ignored: "12abc" gives 12.
int ToInt(const std::string& s) {
  try {
    return std::stoi(s);
  } catch (...) {
    return 0;
  }
}

// An unreadable amount becomes 0, so Resources still adds a point for the event but its running
// total stays flat.
double ToDouble(const std::string& s) {
  try {
    return std::stod(s);
  } catch (...) {
    return 0;
  }
}

// Uses the local time zone of the machine that makes the report, so the same log can fall on
// different days elsewhere. A date such as 2024-05-01 takes 10 characters plus the terminator,
// which fits the buffer.
std::string Day(double epoch) {
  const std::time_t t = static_cast<std::time_t>(epoch);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

// An empty list gives 0 instead of dividing by zero, so a level with wins but no losses still
// supplies a value to both series of the time chart.
double Mean(const std::vector<double>& v) {
  if (v.empty()) return 0;
  double s = 0;
  for (double x : v) s += x;
  return s / static_cast<double>(v.size());
}

// Colours for the loss reasons, taken in turn; a seventh reason starts again at the first colour.
const std::vector<std::string> kPalette = {"#e4572e", "#f3a712", "#a8c686", "#669bbc", "#8e6c8a", "#6d6875"};

}  // namespace

// A missing log sets error and returns an empty list before skipped is written, so a caller should
// initialise that count itself. A body that isn't a JSON object is counted and passed over without
// stopping the load.
std::vector<AnalyticsReport::Event> AnalyticsReport::Load(const std::filesystem::path& dataDir, std::string& error,
                                                          int* skipped) {
  std::vector<Event> out;
  const std::filesystem::path file = dataDir / "analytics.sqlite3";
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing, so an
  // unreachable path ends in the same message as a missing file.
  if (!std::filesystem::exists(file, ec)) {
    error = "no event log at " + file.string();
    return out;
  }
  int bad = 0;
  for (const engine::StoredEvent& stored : engine::EventLog::ReadFile(file, &error)) {
    engine::JsonResult<engine::Json> parsed = engine::JsonParse(stored.body, "event " + stored.id);
    if (!parsed.Ok() || !parsed.Value().is_object()) {
      ++bad;
      continue;
    }
    const engine::Json& j = parsed.Value();
    Event e;
    e.name = stored.name;
    e.time = stored.time;
    e.session = j.value("session", std::string());
    e.playTime = j.contains("play_time") && j["play_time"].is_number() ? j["play_time"].get<double>() : 0;
    // Strings are stored without their quotes and other values as their JSON text, so both "5" and
    // 5 arrive as 5 and can be read by ToInt.
    if (j.contains("params") && j["params"].is_object())
      for (const auto& [k, v] : j["params"].items()) e.params[k] = v.is_string() ? v.get<std::string>() : v.dump();
    out.push_back(std::move(e));
  }
  if (skipped) *skipped = bad;
  return out;
}

// Rows come out in ascending level order because they are gathered in a map. A level with two
// stages adds two starts per full attempt, so starts can exceed wins and losses together.
std::vector<AnalyticsReport::LevelRow> AnalyticsReport::Funnel(const std::vector<Event>& events) {
  std::map<int, LevelRow> rows;
  for (const Event& e : events) {
    if (e.name != "level_start" && e.name != "level_end") continue;
    const int level = ToInt(e.Param("level"));
    // Creates the row on first sight of the level, whether by a start or an end, so an end with no
    // start in the log is still counted.
    LevelRow& row = rows[level];
    row.level = level;
    if (e.name == "level_start") {
      ++row.starts;
    } else if (e.Param("success") == "True") {
      ++row.wins;
    } else {
      const std::string reason = e.Param("reason");
      ++row.losses[reason.empty() ? "other" : reason];
    }
  }
  std::vector<LevelRow> out;
  for (auto& [level, row] : rows) out.push_back(row);
  return out;
}

// Measures attempts on the session's play clock. Starts at 10 s and 40 s followed by an end at 70
// s give one attempt of 60 s. An attempt with no end adds nothing.
std::map<int, AnalyticsReport::LevelTimes> AnalyticsReport::TimePerLevel(const std::vector<Event>& events) {
  std::map<int, LevelTimes> out;
  std::map<std::pair<std::string, int>, double> open;  // (session, level) → first stage start
  for (const Event& e : events) {
    if (e.name != "level_start" && e.name != "level_end") continue;
    const int level = ToInt(e.Param("level"));
    const auto key = std::make_pair(e.session, level);
    if (e.name == "level_start") {
      // emplace leaves an existing entry alone, so the start of a later stage doesn't reset the
      // attempt's clock.
      open.emplace(key, e.playTime);
      continue;
    }
    auto it = open.find(key);
    if (it == open.end()) continue;
    // Clamped so that an end with a smaller play time than its start counts as 0, not as negative
    // time.
    const double seconds = std::max(0.0, e.playTime - it->second);
    (e.Param("success") == "True" ? out[level].won : out[level].lost).push_back(seconds);
    // Closing the attempt lets the next start of this level in the same session open a new one.
    open.erase(it);
  }
  return out;
}

// Takes two passes, because a session's offset needs the full length of the sessions before it. If
// the first session reaches 600 s, an event 120 s into the second lands at (600 + 120) / 60 = 12
// minutes.
std::vector<AnalyticsReport::ResourceLine> AnalyticsReport::Resources(const std::vector<Event>& events) {
  // Sessions laid end to end on one play clock, in the order they first appear.
  std::map<std::string, double> offset, last;
  std::vector<std::string> order;
  for (const Event& e : events) {
    // Must come before the next line, whose last[...] inserts the session and would make it look
    // already seen.
    if (!last.count(e.session)) order.push_back(e.session);
    last[e.session] = std::max(last[e.session], e.playTime);
  }
  double run = 0;
  for (const std::string& s : order) {
    offset[s] = run;
    run += last[s];
  }
  // Keyed by currency, then by earn or spend; false sorts before true, so a currency's spending
  // line comes ahead of its earning line.
  std::map<std::pair<std::string, bool>, ResourceLine> lines;
  for (const Event& e : events) {
    const bool earn = e.name == "resource_earn";
    if (!earn && e.name != "resource_spend") continue;
    const std::string currency = e.Param("resource_currency");
    ResourceLine& line = lines[{currency, earn}];
    line.currency = currency;
    line.earn = earn;
    const double before = line.total.empty() ? 0 : line.total.back();
    // Each line starts from a point at zero, so a first amount of 5 gives the totals 0, 5 and the
    // chart has a segment to draw.
    if (line.minutes.empty()) {
      line.minutes.push_back(0);
      line.total.push_back(0);
    }
    line.minutes.push_back((offset[e.session] + e.playTime) / 60.0);
    // The sign is dropped, so spending rises as a total of its own whether it was logged as 5 or
    // -5.
    line.total.push_back(before + std::fabs(ToDouble(e.Param("amount"))));
  }
  std::vector<ResourceLine> out;
  for (auto& [key, line] : lines) out.push_back(std::move(line));
  return out;
}

// A session counts once, on the day of its earliest event, even if it runs past midnight. The
// earliest is searched for, so the order of events doesn't matter here.
std::map<std::string, int> AnalyticsReport::SessionsPerDay(const std::vector<Event>& events) {
  std::map<std::string, double> first;
  for (const Event& e : events) {
    auto it = first.find(e.session);
    if (it == first.end() || e.time < it->second) first[e.session] = e.time;
  }
  std::map<std::string, int> out;
  for (const auto& [session, time] : first) ++out[Day(time)];
  return out;
}

std::string AnalyticsReport::Html(const std::vector<Event>& events, const std::string& source) {
  const std::vector<LevelRow> funnel = Funnel(events);
  const std::map<int, LevelTimes> times = TimePerLevel(events);
  const std::vector<ResourceLine> resources = Resources(events);
  const std::map<std::string, int> sessions = SessionsPerDay(events);

  int wins = 0, losses = 0, starts = 0;
  // The union of reasons over all levels, in sorted order. The chart series and the table columns
  // both follow it, so they line up even where a level lacks a reason.
  std::set<std::string> reasons;
  for (const LevelRow& r : funnel) {
    wins += r.wins;
    starts += r.starts;
    for (const auto& [reason, n] : r.losses) {
      losses += n;
      reasons.insert(reason);
    }
  }
  int sessionCount = 0;
  for (const auto& [day, n] : sessions) sessionCount += n;
  double first = 0, last = 0;
  for (const Event& e : events) {
    // Zero means no time seen yet; without that case min would keep the initial 0 as the first
    // day.
    first = first == 0 ? e.time : std::min(first, e.time);
    last = std::max(last, e.time);
  }

  std::string html =
      "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Screwfall analytics</title><style>"
      "body{margin:0;background:#f6f1ea;color:#2b2118;font-family:system-ui,sans-serif}"
      "header{background:#5b3a1e;color:#fff;padding:28px 40px}header h1{margin:0;font-size:30px}"
      "header p{margin:6px 0 0;opacity:.8}main{padding:24px 40px;max-width:1120px}"
      ".tiles{display:flex;gap:14px;flex-wrap:wrap;margin-bottom:10px}"
      ".tile{background:#fff;border-radius:12px;padding:14px 20px;min-width:120px;box-shadow:0 1px 3px #0002}"
      ".tile b{display:block;font-size:28px;color:#5b3a1e}.tile span{color:#7a6a5a;font-size:13px}"
      "section{background:#fff;border-radius:12px;padding:18px 22px;margin:18px 0;box-shadow:0 1px 3px #0002}"
      "section h2{margin:0 0 4px;font-size:19px}section p{margin:0 0 10px;color:#7a6a5a;font-size:13px}"
      "table{border-collapse:collapse;font-size:13px;margin-top:8px}td,th{padding:4px 10px;border-bottom:1px solid #eee;"
      "text-align:right}th{color:#7a6a5a}.empty{color:#a99;font-style:italic;padding:20px 0}</style></head><body>";
  html += "<header><h1>Screwfall — play report</h1><p>" + SvgChart::Escape(source) + " · " +
          std::to_string(events.size()) + " events" +
          (events.empty() ? std::string() : " · " + Day(first) + " to " + Day(last)) + "</p></header><main>";
  html += "<div class=\"tiles\">";
  // Value and label are inserted without escaping, so pass numbers and fixed words, as the calls
  // below do; text from the log has to go through SvgChart::Escape first.
  auto tile = [&](const std::string& value, const std::string& label) {
    html += "<div class=\"tile\"><b>" + value + "</b><span>" + label + "</span></div>";
  };
  tile(std::to_string(sessionCount), "sessions");
  tile(std::to_string(funnel.size()), "levels played");
  tile(std::to_string(starts), "stage starts");
  tile(std::to_string(wins), "levels won");
  tile(std::to_string(losses), "levels lost or replayed");
  html += "</div>";

  // 1. Funnel.
  html += "<section><h2>Level funnel</h2><p>Per level: stage starts (easy and difficult), wins, and the ends "
          "without a win by their reason.</p>";
  if (funnel.empty()) {
    html += "<div class=\"empty\">No level events in this log.</div>";
  } else {
    std::vector<std::string> categories;
    ChartSeries s{"stage starts", "#669bbc", {}, {}}, w{"wins", "#4f9d69", {}, {}};
    std::vector<ChartSeries> lost;
    size_t colour = 0;
    for (const std::string& reason : reasons) lost.push_back({reason, kPalette[colour++ % kPalette.size()], {}, {}});
    for (const LevelRow& r : funnel) {
      categories.push_back(std::to_string(r.level));
      s.values.push_back(r.starts);
      w.values.push_back(r.wins);
      size_t i = 0;
      // Walks the reasons in the order that built lost, so i picks the matching series. A missing
      // reason adds 0, which keeps each series as long as categories.
      for (const std::string& reason : reasons) {
        auto it = r.losses.find(reason);
        lost[i++].values.push_back(it == r.losses.end() ? 0 : it->second);
      }
    }
    std::vector<ChartSeries> all = {s, w};
    all.insert(all.end(), lost.begin(), lost.end());
    html += SvgChart::Bars(categories, all, {1080, 340, "count", "level", false});
    html += "<table><tr><th>level</th><th>stage starts</th><th>wins</th>";
    for (const std::string& reason : reasons) html += "<th>" + SvgChart::Escape(reason) + "</th>";
    html += "</tr>";
    for (const LevelRow& r : funnel) {
      html += "<tr><td>" + std::to_string(r.level) + "</td><td>" + std::to_string(r.starts) + "</td><td>" +
              std::to_string(r.wins) + "</td>";
      for (const std::string& reason : reasons) {
        auto it = r.losses.find(reason);
        html += "<td>" + std::to_string(it == r.losses.end() ? 0 : it->second) + "</td>";
      }
      html += "</tr>";
    }
    html += "</table>";
  }
  html += "</section>";

  // 2. Time per level.
  html += "<section><h2>Time per level</h2><p>Average seconds of play from a level's first stage to its end, for "
          "attempts that were won and attempts that ended otherwise.</p>";
  // Can be empty while the funnel has rows, for example when levels were started but not ended.
  if (times.empty()) {
    html += "<div class=\"empty\">No finished level attempts in this log.</div>";
  } else {
    std::vector<std::string> categories;
    ChartSeries won{"won", "#4f9d69", {}, {}}, lost{"lost or replayed", "#e4572e", {}, {}};
    for (const auto& [level, t] : times) {
      categories.push_back(std::to_string(level));
      won.values.push_back(Mean(t.won));
      lost.values.push_back(Mean(t.lost));
    }
    html += SvgChart::Bars(categories, {won, lost}, {1080, 320, "seconds", "level", false});
  }
  html += "</section>";

  // 3. Resources.
  html += "<section><h2>Resources earned and spent</h2><p>Running totals by currency over play time (sessions "
          "laid end to end).</p>";
  if (resources.empty()) {
    html += "<div class=\"empty\">No resource events in this log.</div>";
  } else {
    std::vector<ChartSeries> lines;
    const std::vector<std::string> earnColours = {"#4f9d69", "#a8c686", "#669bbc"};
    const std::vector<std::string> spendColours = {"#e4572e", "#f3a712", "#8e6c8a"};
    // Earning and spending lines count separately, so each kind moves through its own colours
    // whatever the order of the currencies.
    size_t earned = 0, spent = 0;
    for (const ResourceLine& r : resources) {
      const std::string colour =
          r.earn ? earnColours[earned++ % earnColours.size()] : spendColours[spent++ % spendColours.size()];
      lines.push_back({r.currency + (r.earn ? " earned" : " spent"), colour, r.total, r.minutes});
    }
    html += SvgChart::Lines(lines, {1080, 320, "amount", "play minutes", false});
  }
  html += "</section>";

  // 4. Sessions.
  html += "<section><h2>Sessions per day</h2><p>Game starts that sent at least one event, by local date.</p>";
  if (sessions.empty()) {
    html += "<div class=\"empty\">No sessions in this log.</div>";
  } else {
    std::vector<std::string> days;
    ChartSeries s{"sessions", "#8e6c8a", {}, {}};
    for (const auto& [day, n] : sessions) {
      days.push_back(day);
      s.values.push_back(n);
    }
    html += SvgChart::Bars(days, {s}, {1080, 280, "sessions", "day", false});
  }
  html += "</section></main></body></html>\n";
  return html;
}

}  // namespace analytics
