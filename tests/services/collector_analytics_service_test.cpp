/*
 * Runs the collector analytics service against real HTTP servers on the local machine and checks
 * that queued events arrive despite refused connections, error answers and a killed process.
 * Events go from SendEvents or a child process into an event log in the test's folder, and from
 * there in batches to a handler that hands them to Collector. Collector keeps repeats, so
 * comparing its unique and total counts tells lost events from doubled ones. Handlers run on
 * server threads, so what they share with the test is atomic or guarded by a mutex.
 */
#include "game/services/collector_analytics_service.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/storage/event_log.h"
#include "tests/services/local_http_server.h"

// POSIX leaves it to the program to declare this. It is passed to posix_spawn so the child
// inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using servicestest::LocalHttpServer;

/// A collector that records every event id it was sent, repeats included.
struct Collector {
  // Called from a server thread. The body is parsed before the lock is taken, and a batch that
  // does not parse fails the test and returns without recording anything. The ASSERT macro needs
  // this method to return void.
  void Take(const httplib::Request& req) {
    engine::JsonResult<engine::Json> body = engine::JsonParse(req.body, "batch");
    ASSERT_TRUE(body.Ok());
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& e : body.Value()["events"]) ids.push_back(e["id"].get<std::string>());
    ++batches;
  }
  size_t Unique() {
    std::lock_guard<std::mutex> lock(mutex);
    return std::set<std::string>(ids.begin(), ids.end()).size();
  }
  size_t Total() {
    std::lock_guard<std::mutex> lock(mutex);
    return ids.size();
  }
  std::mutex mutex;
  std::vector<std::string> ids;
  int batches = 0;
};

// Polls about every 5 ms. The condition is tested before the deadline, so it is checked at least
// once even when `seconds` is 0.
bool WaitFor(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class CollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test programs running side by side from sharing an event
    // log.
    dir = fs::temp_directory_path() / ("screwfall_collector_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  game::ServiceSettings Settings(const std::string& url) {
    game::ServiceSettings s;
    s.analytics_collector_url = url;
    s.analytics_batch_size = 25;
    // Short waits between tries, so that the retries these tests provoke fit well inside their 20
    // second limits.
    s.analytics_retry_min_seconds = 0.05;
    s.analytics_retry_max_seconds = 0.2;
    s.analytics_timeout_seconds = 2;
    return s;
  }
  static void SendEvents(game::AnalyticsService& service, int count) {
    for (int i = 0; i < count; ++i) {
      game::AnalyticsEvent e;
      e.id = game::AnalyticsEvent::NewId();
      e.name = "test_event";
      e.params = {{"n", std::to_string(i)}};
      service.Send(std::move(e));
    }
  }

  fs::path dir;
};

TEST_F(CollectorTest, EventsQueuedWhileTheCollectorIsDownArriveOnceItIsUp) {
  // The port is picked before anything listens on it. Uploads to it fail until the server below
  // binds the same number.
  const int port = servicestest::FreePort();
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/collect";
  game::CollectorAnalyticsService service(dir, Settings(url));
  SendEvents(service, 240);
  ASSERT_TRUE(service.Flush(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few refused tries

  Collector collector;
  httplib::Server server;
  server.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
    collector.Take(req);
    res.status = 200;
  });
  // Binding happens on the test's thread, so a port that cannot be taken fails here, before the
  // listening thread exists.
  ASSERT_TRUE(server.bind_to_port("127.0.0.1", port));
  std::thread thread([&] { server.listen_after_bind(); });
  EXPECT_TRUE(WaitFor([&] { return collector.Unique() == 240; }, 20));
  // Leaves time for an unwanted repeat to show up before the totals are compared.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  server.stop();
  thread.join();
  EXPECT_EQ(collector.Total(), 240u);  // every event exactly once
  EXPECT_EQ(engine::EventLog(dir / game::LocalAnalyticsService::kFileName, 1000).PendingCount(), 0);
}

TEST_F(CollectorTest, ACollectorThatFailsEveryOtherBatchStillGetsEveryEventOnce) {
  LocalHttpServer http;
  Collector collector;
  std::atomic<int> calls{0};
  http.server.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
    // Odd calls are refused before Take sees them, so their ids are not recorded and the total can
    // still be exactly 100. With 25 events to a batch, call 1 is refused, call 2 accepted, and so
    // on.
    if (++calls % 2 == 1) {
      res.status = 503;
      return;
    }
    collector.Take(req);
    res.status = 204;
  });
  http.Start();
  game::CollectorAnalyticsService service(dir, Settings(http.Url("/collect")));
  SendEvents(service, 100);
  EXPECT_TRUE(WaitFor([&] { return collector.Unique() == 100; }, 20));
  EXPECT_EQ(collector.Total(), 100u);
  EXPECT_GE(calls.load(), 8);  // four batches, each refused once
}

// A game killed while a batch is on its way loses nothing: the next start sends what was not confirmed, under the
// same ids, so the collector can drop the repeat.
TEST_F(CollectorTest, AKillDuringAnUploadLosesNothing) {
  LocalHttpServer http;
  Collector collector;
  std::mutex gate;
  std::condition_variable gateOpen;
  bool firstArrived = false, release = false;
  http.server.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
    collector.Take(req);
    std::unique_lock<std::mutex> lock(gate);
    // Just the first batch is held. Waiting gives up the mutex, so the test can take it to see
    // firstArrived and later to set release.
    if (!firstArrived) {
      firstArrived = true;
      gateOpen.notify_all();
      gateOpen.wait(lock, [&] { return release; });  // the sender dies while this answer is held back
    }
    res.status = 200;
  });
  http.Start();

  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end. The parent closes its own copy after
  // the spawn, so that the read below ends instead of hanging if the child exits without printing.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string dataDir = dir.string(), url = http.Url("/collect");
  std::vector<char*> argv = {const_cast<char*>(ANALYTICS_CHILD), const_cast<char*>(dataDir.c_str()),
                             const_cast<char*>(url.c_str()), const_cast<char*>("60"), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, ANALYTICS_CHILD, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // Zero-filled and read one byte short of its size, so the text stays terminated for the
  // comparison.
  char line[16] = {};
  ASSERT_GT(::read(out[0], line, sizeof line - 1), 0);
  ::close(out[0]);
  EXPECT_STREQ(line, "stored\n");
  {
    std::unique_lock<std::mutex> lock(gate);
    // Makes sure the kill falls while a batch has been received but not yet answered.
    ASSERT_TRUE(gateOpen.wait_for(lock, std::chrono::seconds(20), [&] { return firstArrived; }));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Tells a child that died from the signal from one that had already exited by itself.
  EXPECT_TRUE(WIFSIGNALED(status));
  {
    std::lock_guard<std::mutex> lock(gate);
    release = true;
  }
  gateOpen.notify_all();

  // Read before the restart, because the new service sends from this same file. All 60 events must
  // still be there, since no batch had been confirmed.
  const std::vector<engine::StoredEvent> stored = engine::EventLog::ReadFile(dir / game::LocalAnalyticsService::kFileName);
  ASSERT_EQ(stored.size(), 60u);
  {
    game::CollectorAnalyticsService restarted(dir, Settings(http.Url("/collect")));
    EXPECT_TRUE(WaitFor([&] { return collector.Unique() == 60; }, 20));
  }
  std::set<std::string> expected, received;
  for (const auto& e : stored) expected.insert(e.id);
  {
    // The held batch has 10 events, the child's batch size, and the restart sends all 60 again,
    // which gives the limit of 70.
    std::lock_guard<std::mutex> lock(collector.mutex);
    received.insert(collector.ids.begin(), collector.ids.end());
    // Only the batch whose answer never reached the killed game comes twice.
    EXPECT_LE(collector.ids.size(), 70u);
  }
  EXPECT_EQ(received, expected);
}

}  // namespace
