/*
 * Runs the reminder unit and its manager through whole game starts, with the remote values in a
 * temporary file and a service that records instead of notifying. Run builds the service object,
 * Settle lets the start-up checks and the manager's wait pass, and EndRun drops the object and
 * reloads the save, so a test can chain several starts over one store. The permission answer, the
 * token and the index of the next text travel between starts through that store.
 */
#include "game/services/lum_notification.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/profile/game_manager.h"
#include "game/services/notification_manager.h"
#include "tests/services/recording_notification_service.h"
#include "tests/services/service_test.h"

namespace {

namespace fs = std::filesystem;
using game::LumNotification;
using game::NotificationManager;
using Permission = LumNotification::Permission;
using servicestest::RecordingNotificationService;

/// The service object as the loading scene makes it (remote configuration, the notification unit and its
/// manager), the remote values read from a local file, the reminders recorded.
class NotificationTest : public servicestest::ServiceTest {
 protected:
  // The notification unit and GameManager keep static state, so both are pointed at this test's
  // store and emptied here. LoadSaveData comes last because it reads through the store set just
  // before it.
  void ResetEngine() override {
    ServiceTest::ResetEngine();
    LumNotification::SetStore(store.get());
    LumNotification::OnInitCompleted().Clear();
    LumNotification::DeviceTokenID.clear();
    game::GameManager::ResetForTests();
    game::GameManager::SetStore(store.get());
    // The game clock starts at a fixed morning and moves with the engine's unscaled time, so
    // running frames also moves the date the game sees and no result depends on the real day.
    game::GameManager::SetClock(
        [] { return game::DateTime::FromParts(2026, 3, 1, 9).AddSeconds(engine::Time::unscaledTime()); });
    game::GameManager::LoadSaveData();
  }
  // The static store pointers are dropped so that nothing reaches the fixture's store after it is
  // gone. The error code keeps remove from throwing when a test wrote no file.
  void TearDown() override {
    ServiceTest::TearDown();
    LumNotification::SetStore(nullptr);
    game::GameManager::ResetForTests();
    std::error_code ec;
    fs::remove(configFile, ec);
  }

  /// Writes the remote values with this notification_config and starts a run.
  LumNotification* Run(const std::string& notificationConfig, std::shared_ptr<RecordingNotificationService> service) {
    configFile = fs::temp_directory_path() / ("sf-noti-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the configuration unit can read it. The text goes in as it is and must be valid JSON
    // itself.
    std::ofstream(configFile) << R"({"general_config":{"notification_config":)" << notificationConfig << "}}";
    game::ServiceSettings settings;
    settings.remote_config_file = configFile.string();
    game::LumGame::SetSettingsForTests(settings);
    object = engine::GameObject::Create("LumGame");
    auto* bootstrap = object->AddComponent<game::LumGame>();
    auto* remote = object->AddComponent<game::LumRemoteConfig>();
    object->AddComponent<game::RemoteConfigManager>();
    auto* unit = object->AddComponent<LumNotification>();
    object->AddComponent<NotificationManager>();
    // The service and the unit list are set before the first frame runs, so the start-up that
    // Settle drives finds both in place.
    unit->SetService(std::move(service));
    bootstrap->units = {remote, unit};
    return unit;
  }
  /// Ends a run: the service object goes, the save record is read again from the store as the next start does.
  void EndRun() {
    engine::GameObject::Destroy(object);
    Frames(2);
    // Dropping the save data in memory means that what LoadSaveData returns can come from the
    // store alone; an index that was never saved would be lost here.
    game::GameManager::ResetForTests();
    game::GameManager::SetStore(store.get());
    game::GameManager::LoadSaveData();
  }
  /// Frames until the checks and the manager's one-second wait are over.
  void Settle() {
    RunUntil([] { return LumGame_Initialised(); }, 5);
    // This condition is never true, so the call simply runs frames for its full time limit. The 90
    // frames after it are more than the one second the manager waits.
    RunUntil([] { return false; }, 0.1);
    Frames(90);
  }
  static bool LumGame_Initialised() { return game::LumGame::Instance() && game::LumGame::Instance()->initialised(); }
  // Takes the text index from the last character of the id, so \"D1_2\" gives 2. This works for
  // one-digit indices; an empty id gives -1 and so cannot pass for text 0.
  static std::vector<int> Indices(const std::vector<game::ScheduledReminder>& list) {
    std::vector<int> out;
    for (const auto& r : list) out.push_back(r.id.empty() ? -1 : r.id.back() - '0');
    return out;
  }

  fs::path configFile;
  engine::GameObject* object = nullptr;
};

constexpr const char* kThreeDays =
    R"({"on":true,"period":86400,"number_of_times":3,"messages":["first","second","third"]})";

TEST_F(NotificationTest, TheSeriesDependsOnThePlayersAnswer) {
  struct Case {
    const char* name;
    const char* stored;  // the answer kept from an earlier run ("" never asked)
    int dialog;          // the answer given in this run's dialog: -1 none asked, 0 not now, 1 allow
    bool channel;
    size_t reminders;
    int indexAfter;
  };
  const Case cases[] = {
      {"granted earlier", "granted", -1, true, 2, 1},
      {"denied earlier", "denied", -1, false, 0, 2},
      {"never asked", "", -1, false, 0, 2},
      {"allowed in the dialog", "", 1, true, 2, 1},
      // Refused in the dialog: the channel is registered all the same and the series runs, but nothing is shown.
      {"refused in the dialog", "", 0, true, 0, 1},
  };
  constexpr const char* kTwoDays =
      R"({"on":true,"period":86400,"number_of_times":2,"messages":["first","second","third"]})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEngine();
    // For an empty answer the key is not written at all, which is how a player who was never asked
    // looks to the unit.
    if (*c.stored) store->SetString(LumNotification::kPermissionKey, c.stored);
    // With three texts and a series of two, starting at 2 uses texts 2 and 0 and leaves (2 + 2) %
    // 3 = 1 for the next run. Where no series runs, the index stays at 2.
    game::GameManager::dataSave().currentNotiIndex = 2;
    auto service = std::make_shared<RecordingNotificationService>();
    LumNotification* unit = Run(kTwoDays, service);
    unit->askPermission = [&c](std::function<void(std::optional<bool>)> answer) { answer(c.dialog == 1); };
    Settle();
    // The dialog comes after Settle, so the start-up check has already ended without an answer.
    // The further 90 frames give the manager time to react to the new one.
    if (c.dialog >= 0) {
      unit->RequestNotificationPermission({});
      Frames(90);
    }
    EXPECT_EQ(unit->canSendAndroidNotification, c.channel);
    EXPECT_EQ(service->cancels, c.channel ? 1 : 0);  // registering the channel takes back what was pending
    ASSERT_EQ(service->scheduled.size(), c.reminders);
    if (c.reminders == 2) {
      EXPECT_EQ(Indices(service->scheduled), (std::vector<int>{2, 0}));
      EXPECT_EQ(service->scheduled[0].body, "third");
      EXPECT_EQ(service->scheduled[0].title, "Screwfall");
      EXPECT_EQ(service->scheduled[0].id, "D1_2");
      // The reminders fall one and two periods ahead, at 86400 and 172800 seconds; the three
      // seconds of slack cover the engine time that passes during the waits.
      for (int i = 0; i < 2; ++i) EXPECT_NEAR(service->scheduled[i].delaySeconds, 86400 * (i + 1), 3);
    }
    EXPECT_EQ(game::GameManager::dataSave().currentNotiIndex, c.indexAfter);
    // The count follows the channel and not the reminders: after a refusal in the dialog it is 1
    // although the recorded list is empty.
    EXPECT_EQ(NotificationManager::Instance()->seriesScheduled(), c.channel ? 1 : 0);
  }
}

TEST_F(NotificationTest, TextsRotateAcrossRunsAndTheNextStartTakesBackWhatWasPending) {
  store->SetString(LumNotification::kPermissionKey, "granted");
  constexpr const char* kTwoOfThree =
      R"({"on":true,"period":3600,"number_of_times":2,"messages":["first","noti_message_2","third"]})";
  auto first = std::make_shared<RecordingNotificationService>();
  Run(kTwoOfThree, first);
  Settle();
  EXPECT_EQ(Indices(first->scheduled), (std::vector<int>{0, 1}));
  // A key of the localization database is shown in the player's language.
  EXPECT_EQ(first->scheduled[1].body, "A new puzzle is waiting for you.");
  EndRun();
  EXPECT_EQ(game::GameManager::dataSave().currentNotiIndex, 2);  // saved at once, read back at the next start

  auto second = std::make_shared<RecordingNotificationService>();
  // The one cancel has to clear this copied list before the new series is added, or the last run's
  // reminders would stand in pending beside texts 2 and 0.
  second->pending = first->pending;  // what the desktop still holds from the last run
  Run(kTwoOfThree, second);
  Settle();
  EXPECT_EQ(second->cancels, 1);
  EXPECT_EQ(Indices(second->scheduled), (std::vector<int>{2, 0}));
  EXPECT_EQ(Indices(second->pending), (std::vector<int>{2, 0}));  // only this run's series is left
  EXPECT_EQ(game::GameManager::dataSave().currentNotiIndex, 1);
}

TEST_F(NotificationTest, BadSettingsScheduleNothingAndSaySo) {
  store->SetString(LumNotification::kPermissionKey, "granted");
  // A negative period, a count of zero, a missing list and a list of blank texts each have to stop
  // the series on their own.
  const char* configs[] = {
      R"({"on":true,"period":-60,"number_of_times":3,"messages":["a"]})",
      R"({"on":true,"period":60,"number_of_times":0,"messages":["a"]})",
      R"({"on":true,"period":60,"number_of_times":3})",
      R"({"on":true,"period":60,"number_of_times":3,"messages":["", " "]})",
  };
  for (const char* config : configs) {
    SCOPED_TRACE(config);
    ResetEngine();
    // A granted answer rules out the permission as the reason for an empty schedule.
    store->SetString(LumNotification::kPermissionKey, "granted");
    enginetest::LogCapture log;
    auto service = std::make_shared<RecordingNotificationService>();
    Run(config, service);
    Settle();
    EXPECT_TRUE(service->scheduled.empty());
    // A refused configuration must not use up a text, so the index does not move.
    EXPECT_EQ(game::GameManager::dataSave().currentNotiIndex, 0);
    EXPECT_TRUE(log.Contains("NotificationManager")) << "no log line says why";
  }
}

TEST_F(NotificationTest, AskingThePlayerRegistersTheChannelAndSchedulesTheSeriesOnce) {
  auto service = std::make_shared<RecordingNotificationService>();
  LumNotification* unit = Run(kThreeDays, service);
  int asked = 0;
  std::function<void(std::optional<bool>)> answer;
  // The callback is kept instead of answered, so the test can look at the state while the dialog
  // is still open.
  unit->askPermission = [&](std::function<void(std::optional<bool>)> a) {
    ++asked;
    answer = std::move(a);
  };
  Settle();
  EXPECT_FALSE(unit->canSendAndroidNotification);
  EXPECT_EQ(LumNotification::StoredPermission(), Permission::NeverAsked);

  // The argument is a delay in seconds: 30 frames are too few for the dialog to appear, 70 are
  // enough.
  NotificationManager::Instance()->RequestNotificationPermission(1);
  Frames(30);
  EXPECT_EQ(asked, 0);  // after one second of game time
  Frames(40);
  ASSERT_EQ(asked, 1);
  int completed = 0;
  answer(true);
  EXPECT_EQ(LumNotification::StoredPermission(), Permission::Granted);
  EXPECT_TRUE(unit->canSendAndroidNotification);
  Frames(90);
  EXPECT_EQ(service->scheduled.size(), 3u);

  // Asking again keeps the answer: no second dialog.
  unit->RequestNotificationPermission([&] { ++completed; });
  EXPECT_EQ(asked, 1);
  // With an answer already stored, the completion callback runs within the call, before another
  // frame.
  EXPECT_EQ(completed, 1);
}

TEST_F(NotificationTest, WithoutANotificationServiceTheUnitLogsOnceAndSchedulesNothing) {
  store->SetString(LumNotification::kPermissionKey, "granted");
  enginetest::LogCapture log;
  // The false makes the recorder report that no service is there, although the permission is
  // granted.
  auto service = std::make_shared<RecordingNotificationService>(false);
  LumNotification* unit = Run(kThreeDays, service);
  Settle();
  unit->RequestNotificationPermission({});
  Frames(120);
  EXPECT_TRUE(unit->serviceChecked());
  EXPECT_FALSE(unit->serviceAvailable());
  EXPECT_FALSE(unit->canSendAndroidNotification);
  EXPECT_TRUE(service->scheduled.empty());
  EXPECT_EQ(service->cancels, 0);
  size_t lines = 0;
  // Matching lines are counted, since a mere search would not notice the message being logged once
  // at the start and again at the permission request.
  for (const auto& l : log.lines) lines += l.second.find("no notification service") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

TEST_F(NotificationTest, TheMessagingTokenIsARandomIdKeptForThisInstall) {
  Run(kThreeDays, std::make_shared<RecordingNotificationService>());
  Settle();
  const std::string token = LumNotification::DeviceTokenID;
  ASSERT_EQ(token.size(), 32u);
  EXPECT_EQ(store->GetString(LumNotification::kTokenKey), token);
  EndRun();
  // The static token would survive into the next run, so it is cleared; an equal token afterwards
  // must have been read from the store.
  LumNotification::DeviceTokenID.clear();
  Run(kThreeDays, std::make_shared<RecordingNotificationService>());
  Settle();
  EXPECT_EQ(LumNotification::DeviceTokenID, token);
  // A damaged token is replaced, not used.
  EndRun();
  store->SetString(LumNotification::kTokenKey, "not a token");
  Run(kThreeDays, std::make_shared<RecordingNotificationService>());
  Settle();
  EXPECT_EQ(LumNotification::DeviceTokenID.size(), 32u);
  EXPECT_NE(LumNotification::DeviceTokenID, token);
}

}  // namespace
