/*
 * Checks how reminders are handed to systemd user timers, cancelled by a later start, and kept in
 * the game when there is no timer service. A recording launcher takes the place of real processes,
 * so the tests read the argument lists the service would have run. Text and unit names meet in a
 * pending file in the data folder, which is how a new service object on the same folder knows what
 * an earlier one left. The launcher must outlive the services that hold a pointer to it, so those
 * live in inner blocks.
 */
#include "game/services/desktop_notification_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/services/recording_process_launcher.h"

namespace {

namespace fs = std::filesystem;
using game::DesktopNotificationService;

// A scratch folder standing for the data folder and XDG_RUNTIME_DIR (with or without a user timer service).
class DesktopNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sf-notify-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned. The new
    // value names a folder that does not exist yet, so a test starts out without user timers.
    if (old) oldRuntime = old;
    ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
  }
  // The variable belongs to the whole process, so it is put back for the tests that follow.
  void TearDown() override {
    if (oldRuntime.empty())
      ::unsetenv("XDG_RUNTIME_DIR");
    else
      ::setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
    fs::remove_all(dir);
  }
  // An empty plain file at systemd/private under the runtime folder is enough for the service to
  // find user timers. Call this before making the service.
  void WithUserTimers() {
    fs::create_directories(dir / "run" / "systemd");
    std::ofstream(dir / "run" / "systemd" / "private") << "";
  }
  // The launcher is used from the service's worker: wait until it has seen `n` runs.
  bool WaitRuns(const game::RecordingProcessLauncher& l, size_t n) {
    // Gives up after 2000 sleeps of 1 ms, roughly two seconds or a little more. The count is read
    // once more for the result.
    for (int i = 0; i < 2000 && l.runs().size() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return l.runs().size() >= n;
  }
  fs::path dir;
  std::string oldRuntime;
};

TEST_F(DesktopNotificationTest, AReminderGoesToAUserTimerAsAnArgumentListThatCarriesNoText) {
  WithUserTimers();
  game::RecordingProcessLauncher launcher;
  {
    DesktopNotificationService service(dir / "data", &launcher);
    game::ScheduledReminder r;
    // The id and body carry shell syntax on purpose, to show that none of it reaches the command.
    r.id = "D1_2; rm -rf ~";
    r.title = "Screwfall";
    r.body = "$(reboot) `id` <b>come back</b>";
    r.delaySeconds = 86400;
    ASSERT_TRUE(service.Schedule(r));
    ASSERT_TRUE(WaitRuns(launcher, 1));
  }
  const std::vector<std::string> argv = launcher.runs().at(0);
  ASSERT_GE(argv.size(), 10u);
  EXPECT_EQ(argv[0], "systemd-run");
  EXPECT_EQ(argv[1], "--user");
  EXPECT_NE(std::find(argv.begin(), argv.end(), "--on-active=86400s"), argv.end());
  const auto show = std::find(argv.begin(), argv.end(), "--show-reminder");
  ASSERT_NE(show, argv.end());
  const std::string unit = *(show + 1);
  // The semicolon, the spaces and the tilde are dropped from the id, leaving D1_2rm-rf, and a dash
  // separates it from the rest of the name.
  EXPECT_EQ(unit.rfind("screwfall-reminder-D1_2rm-rf-", 0), 0u) << unit;
  EXPECT_NE(std::find(argv.begin(), argv.end(), "--unit=" + unit), argv.end());
  for (const std::string& a : argv) {
    EXPECT_EQ(a.find("reboot"), std::string::npos) << a;
    EXPECT_EQ(a.find(';'), std::string::npos) << a;
  }
  // The text waits in the data folder under the unit's name.
  std::ifstream in(dir / "data" / DesktopNotificationService::kPendingFile);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(unit), std::string::npos);
  EXPECT_NE(text.find("$(reboot)"), std::string::npos);
}

TEST_F(DesktopNotificationTest, TheNextStartStopsEveryTimerTheLastRunLeftAndClearsTheFile) {
  WithUserTimers();
  game::RecordingProcessLauncher launcher;
  std::vector<std::string> units;
  {
    DesktopNotificationService first(dir / "data", &launcher);
    for (int i = 1; i <= 3; ++i) {
      game::ScheduledReminder r;
      r.id = "D" + std::to_string(i) + "_0";
      r.delaySeconds = 60 * i;
      first.Schedule(r);
    }
    // The runs are recorded from the worker, so the unit names can be read only once all three
    // have come in.
    ASSERT_TRUE(WaitRuns(launcher, 3));
    for (const auto& argv : launcher.runs())
      units.push_back(*(std::find(argv.begin(), argv.end(), "--show-reminder") + 1));
  }
  {
    DesktopNotificationService next(dir / "data", &launcher);
    next.CancelAll();
    ASSERT_TRUE(WaitRuns(launcher, 4));
  }
  // The launcher is shared by the services in this test, so the three timer starts are runs 0 to 2
  // and the stop is run 3.
  const std::vector<std::string> stop = launcher.runs().at(3);
  // Three words checked below, one further argument and one entry per timer: 4 + 3 = 7. A single
  // command stops them all.
  ASSERT_EQ(stop.size(), 4u + units.size());
  EXPECT_EQ(std::vector<std::string>(stop.begin(), stop.begin() + 3),
            (std::vector<std::string>{"systemctl", "--user", "stop"}));
  for (const std::string& u : units) EXPECT_NE(std::find(stop.begin(), stop.end(), u + ".timer"), stop.end()) << u;
  // Nothing is left to cancel a second time, and a cancelled reminder is no longer shown by its timer.
  {
    DesktopNotificationService again(dir / "data", &launcher);
    again.CancelAll();
  }
  // Still the three starts and one stop, so cancelling with an empty file launches nothing.
  EXPECT_EQ(launcher.runs().size(), 4u);
  EXPECT_EQ(DesktopNotificationService::ShowStoredReminder(dir / "data", units[0]), 1);
}

TEST_F(DesktopNotificationTest, WithoutAUserTimerServiceRemindersWaitInTheGameAndStartNothing) {
  game::RecordingProcessLauncher launcher;
  {
    DesktopNotificationService service(dir / "data", &launcher);
    game::ScheduledReminder r;
    r.id = "D1_0";
    r.delaySeconds = 3600;
    // Scheduling succeeds even though no process is started, because the reminder is kept for
    // Poll.
    EXPECT_TRUE(service.Schedule(r));
    service.Poll();  // not due: nothing shown
    service.CancelAll();
  }
  EXPECT_TRUE(launcher.runs().empty());
  EXPECT_FALSE(DesktopNotificationService::HaveUserTimers());
}

TEST(DesktopNotificationIds, KeepOnlyLettersDigitsUnderscoresAndDashes) {
  EXPECT_EQ(DesktopNotificationService::SafeId("D3_1"), "D3_1");
  // Dots, slashes, the space and the dollar sign go, so the id cannot form a path. An id with
  // nothing in it becomes R, and a long one is cut to 64 characters.
  EXPECT_EQ(DesktopNotificationService::SafeId("../../x y$"), "xy");
  EXPECT_EQ(DesktopNotificationService::SafeId(""), "R");
  EXPECT_EQ(DesktopNotificationService::SafeId(std::string(100, 'a')).size(), 64u);
}

}  // namespace
