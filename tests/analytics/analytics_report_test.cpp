/*
 * Checks the analytics report from a small hand-made event log up to the finished HTML page. One
 * log of two sessions feeds the funnel, level times, resource totals and daily sessions, so its
 * numbers are shared: changing an event there shifts the expectations of several tests. The page
 * tests add hostile text or pass no events, and the last test covers the axis rounding used by
 * charts.
 */
#include "tools/analytics/analytics_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/analytics/svg_chart.h"

namespace {

using analytics::AnalyticsReport;
using Event = AnalyticsReport::Event;

Event E(const std::string& name, const std::string& session, double playTime,
        std::map<std::string, std::string> params, double time = 1798200000) {
  Event e;
  e.name = name;
  e.session = session;
  e.playTime = playTime;
  e.time = time;
  e.params = std::move(params);
  return e;
}

// Play time starts again in each session, while the last argument places session b 100,000 s
// later. Level 1 starts twice before its one end, as a level with two stages does.
std::vector<Event> Session() {
  return {
      E("level_start", "a", 1, {{"level", "1"}}),
      E("level_start", "a", 20, {{"level", "1"}}),
      E("level_end", "a", 40, {{"level", "1"}, {"success", "True"}, {"reason", ""}}),
      E("level_start", "a", 41, {{"level", "2"}}),
      E("resource_spend", "a", 50, {{"resource_currency", "COIN"}, {"amount", "-30"}}),
      E("level_end", "a", 101, {{"level", "2"}, {"success", "False"}, {"reason", "TimeOut"}}),
      E("level_start", "b", 2, {{"level", "2"}}, 1798300000),
      E("resource_earn", "b", 10, {{"resource_currency", "COIN"}, {"amount", "50"}}, 1798300000),
      E("level_end", "b", 32, {{"level", "2"}, {"success", "False"}, {"reason", "Replay"}}, 1798300000),
  };
}

TEST(AnalyticsReport, TheFunnelCountsStartsWinsAndLossesByReason) {
  const auto rows = AnalyticsReport::Funnel(Session());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].level, 1);
  EXPECT_EQ(rows[0].starts, 2);
  EXPECT_EQ(rows[0].wins, 1);
  EXPECT_TRUE(rows[0].losses.empty());
  EXPECT_EQ(rows[1].starts, 2);
  EXPECT_EQ(rows[1].wins, 0);
  EXPECT_EQ(rows[1].losses.at("TimeOut"), 1);
  EXPECT_EQ(rows[1].losses.at("Replay"), 1);
}

TEST(AnalyticsReport, TimePerLevelRunsFromTheFirstStageStartToTheEndWithinASession) {
  const auto times = AnalyticsReport::TimePerLevel(Session());
  ASSERT_EQ(times.at(1).won.size(), 1u);
  // Counted from the first start, 40 - 1 = 39; from the second it would be 20.
  EXPECT_DOUBLE_EQ(times.at(1).won[0], 39);
  // Session a gives 101 - 41 = 60 and session b 32 - 2 = 30. Mixing sessions would pair starts and
  // ends from unrelated clocks.
  EXPECT_EQ(times.at(2).lost, (std::vector<double>{60, 30}));
}

TEST(AnalyticsReport, ResourcesAreRunningTotalsOnOnePlayClock) {
  const auto lines = AnalyticsReport::Resources(Session());
  ASSERT_EQ(lines.size(), 2u);
  // The order of the two lines is not part of the contract, so they are told apart by their flag.
  const auto& earn = lines[0].earn ? lines[0] : lines[1];
  const auto& spend = lines[0].earn ? lines[1] : lines[0];
  // The log holds -30, but spending is totalled as a positive amount.
  EXPECT_EQ(spend.total.back(), 30);
  EXPECT_EQ(earn.total.back(), 50);
  // Session b starts after session a's 101 s.
  EXPECT_DOUBLE_EQ(earn.minutes.back(), (101 + 10) / 60.0);
}

TEST(AnalyticsReport, SessionsAreCountedOnTheDayTheyStarted) {
  const auto days = AnalyticsReport::SessionsPerDay(Session());
  int total = 0;
  for (const auto& [day, n] : days) total += n;
  EXPECT_EQ(total, 2);
  // The gap is longer than a day of 86,400 s, so the two starts fall on different dates in any
  // time zone.
  EXPECT_EQ(days.size(), 2u);  // 100,000 s apart
}

TEST(AnalyticsReport, ThePageIsSelfContainedWithFourChartsAndEscapedText) {
  std::vector<Event> events = Session();
  events.push_back(E("level_end", "b", 40, {{"level", "3"}, {"success", "False"}, {"reason", "<b>odd</b>"}}));
  const std::string html = AnalyticsReport::Html(events, "/tmp/data & more");
  size_t charts = 0;
  for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
  EXPECT_EQ(charts, 4u);
  EXPECT_EQ(html.find("<b>odd</b>"), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;odd&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(html.find("/tmp/data &amp; more"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

TEST(AnalyticsReport, AnEmptyLogSaysSoInEverySection) {
  const std::string html = AnalyticsReport::Html({}, "empty");
  EXPECT_EQ(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("No level events in this log."), std::string::npos);
  EXPECT_NE(html.find("No sessions in this log."), std::string::npos);
}

TEST(SvgChart, NiceAxesRoundUp) {
  struct Case {
    double max, top, step;
  };
  // The top is a whole number of steps: 101 needs three steps of 50, hence 150. A maximum of 0
  // still gives an axis of height 1, which avoids a zero range.
  for (const Case& c : std::vector<Case>{{0, 1, 1}, {7, 8, 2}, {42, 50, 10}, {0.3, 0.3, 0.1}, {101, 150, 50}}) {
    double top = 0, step = 0;
    analytics::SvgChart::NiceAxis(c.max, top, step);
    EXPECT_NEAR(top, c.top, 1e-9) << c.max;
    EXPECT_NEAR(step, c.step, 1e-9) << c.max;
  }
}

}  // namespace
