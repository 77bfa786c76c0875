/*
 * Turns the reminder settings and a starting index into a list of reminders without touching any
 * outside state. Checks come first and return an empty list with a reason; the loop after them
 * relies on what they established. The caller has to keep the returned index and pass it in next
 * time for the rotation to continue.
 */
#include "game/services/notification_schedule.h"

#include <algorithm>

#include "engine/json/json.h"

namespace game {
namespace {
// Empty text counts as blank too. The unsigned char parameter matters because isspace is undefined
// for negative char values, which UTF-8 bytes can be.
bool Blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

NotificationPlan NotificationSchedule::Plan(const NotificationConfigModule& config, int currentIndex) {
  NotificationPlan plan;
  // Set before the checks, so a refused plan hands back the index unchanged.
  plan.nextIndex = currentIndex;
  const int count = static_cast<int>(config.messages.size());
  if (!config.on) {
    plan.problem = "the reminders are switched off";
    return plan;
  }
  if (config.number_of_times <= 0) {
    plan.problem = "number_of_times is " + std::to_string(config.number_of_times) + ": no reminders";
    return plan;
  }
  if (config.period <= 0) {
    plan.problem = "period is " + std::to_string(config.period) + " s: the spacing must be positive";
    return plan;
  }
  // Also true for an empty list, so past this point count is at least 1 and the modulo below is
  // valid.
  if (std::all_of(config.messages.begin(), config.messages.end(), Blank)) {
    plan.problem = "no message texts";
    return plan;
  }
  int times = config.number_of_times;
  if (times > kMaxReminders) {
    plan.problem = "number_of_times " + std::to_string(times) + " cut to " + std::to_string(kMaxReminders);
    times = kMaxReminders;
  }
  int index = currentIndex;
  for (int i = 1; i <= times; ++i) {
    // Covers a saved index that no longer fits, for example 5 when the list now has 3 messages.
    if (index < 0 || index >= count) index = 0;
    // A blank entry is passed over; at least one has text, so this ends.
    while (Blank(config.messages[static_cast<size_t>(index)])) index = (index + 1) % count;
    PlannedReminder r;
    r.number = i;
    r.messageIndex = index;
    // Widened before multiplying, so a long period cannot overflow 32 bits: 30 * 100000000 is
    // 3000000000.
    r.delaySeconds = static_cast<int64_t>(i) * config.period;
    r.message = config.messages[static_cast<size_t>(index)];
    engine::Json extra = {{"id", "D" + std::to_string(i) + "_" + std::to_string(index)}, {"jsonData", ""}};
    r.extraData = engine::JsonDump(extra);
    plan.reminders.push_back(std::move(r));
    // With messages {"a", "", "c"}, start index 1 and three reminders, the indexes used are 2, 0,
    // 2 and the next series starts from 0.
    index = index + 1 >= count ? 0 : index + 1;
  }
  plan.nextIndex = index;
  return plan;
}

}  // namespace game
