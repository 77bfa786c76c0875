// analytics: reports on the game's event log.
//   analytics report --data-dir DIR --out report.html

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/analytics/analytics_report.h"

namespace {
const char* kUsage =
    "usage: analytics report --data-dir DIR --out FILE\n"
    "  report   writes one self-contained HTML page with the level funnel, time per level, resources earned and\n"
    "           spent, and sessions per day, from DIR/analytics.sqlite3 (the game's --data-dir)\n";
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Running without arguments counts as a usage error, so the text goes to stderr with status 2;
  // help that was asked for goes to stdout with status 0.
  if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] != "report") {
    std::fprintf(stderr, "analytics: unknown command '%s'\n%s", args[0].c_str(), kUsage);
    return 2;
  }
  std::string dataDir, out;
  for (size_t i = 1; i < args.size(); ++i) {
    // An option in last place has no value and falls through to the error branch, so `++i` below
    // stays inside `args`.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--data-dir" && hasValue) {
      dataDir = args[++i];
    } else if (args[i] == "--out" && hasValue) {
      out = args[++i];
    } else {
      std::fprintf(stderr, "analytics: unknown or incomplete option '%s'\n%s", args[i].c_str(), kUsage);
      return 2;
    }
  }
  if (dataDir.empty() || out.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  int skipped = 0;
  const std::vector<analytics::AnalyticsReport::Event> events = analytics::AnalyticsReport::Load(dataDir, error, &skipped);
  // The error text is the failure signal, not an empty event list: a log without events still
  // produces a page.
  if (!error.empty()) {
    std::fprintf(stderr, "analytics: %s\n", error.c_str());
    return 1;
  }
  if (skipped > 0) std::fprintf(stderr, "analytics: %d unreadable events skipped\n", skipped);
  // Opened, and so truncated, only after loading succeeded; a failed load leaves an earlier report
  // as it was.
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << analytics::AnalyticsReport::Html(events, dataDir);
  // A failed open leaves the stream in a failed state that the write does not clear, so this test
  // catches it too.
  if (!file) {
    std::fprintf(stderr, "analytics: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("analytics: %zu events -> %s\n", events.size(), out.c_str());
  return 0;
}
