/*
 * Checks how a reminder configuration and a starting message index are turned into a plan of
 * delayed messages. A table drives the main test: each row is planned, and the resulting indices,
 * delays, next index and problem text are compared with the row. A second test covers a count far
 * above the limit. Planning needs no engine or notification service here, only the configuration.
 */
#include "game/services/notification_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::NotificationConfigModule;
using game::NotificationSchedule;

NotificationConfigModule Config(bool on, int period, int times, std::vector<std::string> messages) {
  NotificationConfigModule c;
  c.on = on;
  c.period = period;
  c.number_of_times = times;
  c.messages = std::move(messages);
  return c;
}

struct Case {
  const char* name;
  NotificationConfigModule config;
  int startIndex;
  std::vector<int> indices;     // message index of each reminder
  std::vector<int64_t> delays;  // seconds from now
  int nextIndex;
  bool problem;
};

TEST(NotificationSchedule, PlansTheSeriesFromTheConfiguration) {
  const std::vector<std::string> three = {"a", "b", "c"};
  // With three messages and start 2, the indices wrap as 2, 0, 1 and the delays are 1, 2 and 3
  // times the period; the next series starts at 2 again. Blank messages are skipped when used, but
  // nextIndex may still point at one: 0, 2, 0 is followed by 1, the blank. Refused rows plan
  // nothing and keep the given index.
  const std::vector<Case> cases = {
      {"three days from message 2", Config(true, 86400, 3, three), 2, {2, 0, 1}, {86400, 172800, 259200}, 2, false},
      {"from the first message", Config(true, 60, 2, three), 0, {0, 1}, {60, 120}, 2, false},
      {"more reminders than messages wrap",
       Config(true, 10, 5, {"a", "b"}),
       1,
       {1, 0, 1, 0, 1},
       {10, 20, 30, 40, 50},
       0,
       false},
      {"an index outside the list starts at 0", Config(true, 5, 2, three), 7, {0, 1}, {5, 10}, 2, false},
      {"a negative index starts at 0", Config(true, 5, 1, three), -3, {0}, {5}, 1, false},
      {"blank messages are passed over", Config(true, 5, 3, {"a", " ", "c"}), 0, {0, 2, 0}, {5, 10, 15}, 1, false},
      {"switched off", Config(false, 60, 3, three), 1, {}, {}, 1, true},
      {"zero count", Config(true, 60, 0, three), 1, {}, {}, 1, true},
      {"negative count", Config(true, 60, -2, three), 1, {}, {}, 1, true},
      {"negative spacing", Config(true, -60, 3, three), 1, {}, {}, 1, true},
      {"zero spacing", Config(true, 0, 3, three), 1, {}, {}, 1, true},
      {"missing texts", Config(true, 60, 3, {}), 0, {}, {}, 0, true},
      {"only blank texts", Config(true, 60, 3, {"", "  "}), 0, {}, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const game::NotificationPlan plan = NotificationSchedule::Plan(c.config, c.startIndex);
    std::vector<int> indices;
    std::vector<int64_t> delays;
    for (const game::PlannedReminder& r : plan.reminders) {
      indices.push_back(r.messageIndex);
      delays.push_back(r.delaySeconds);
      EXPECT_EQ(r.message, c.config.messages[static_cast<size_t>(r.messageIndex)]);
      EXPECT_EQ(r.extraData, R"({"id":"D)" + std::to_string(r.number) + "_" + std::to_string(r.messageIndex) +
                                 R"(","jsonData":""})");
    }
    EXPECT_EQ(indices, c.indices);
    EXPECT_EQ(delays, c.delays);
    EXPECT_EQ(plan.nextIndex, c.nextIndex);
    EXPECT_EQ(!plan.problem.empty(), c.problem) << plan.problem;
  }
}

TEST(NotificationSchedule, AHugeCountIsCutAndSaidSo) {
  // The period is the largest signed 32-bit value, so the second delay already needs 64 bits.
  // Unlike the refused rows above, a cut series still has reminders, so a non-empty problem does
  // not mean an empty plan.
  const game::NotificationPlan plan = NotificationSchedule::Plan(Config(true, 2147483647, 1000000, {"a"}), 0);
  ASSERT_EQ(plan.reminders.size(), static_cast<size_t>(NotificationSchedule::kMaxReminders));
  EXPECT_FALSE(plan.problem.empty());
  // The spacing times the count never overflows.
  EXPECT_EQ(plan.reminders.back().delaySeconds, int64_t{2147483647} * NotificationSchedule::kMaxReminders);
}

}  // namespace
