/*
 * Checks that stored events survive on disk, remain pending until they are marked sent, and leave
 * oldest first when the log exceeds its bound. Each test works on a database file in its own
 * temporary folder, which the fixture creates and removes. Batches carry numbered ids, so the ids
 * left over show which events were kept. The tests append with a seq of 0 and take the real
 * numbers from Pending before they call MarkSent.
 */
#include "engine/storage/event_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/core/engine_test.h"

namespace {

namespace fs = std::filesystem;
using engine::EventLog;
using engine::StoredEvent;

class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("screwfall_event_log_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "analytics.sqlite3";
  }
  void TearDown() override { fs::remove_all(dir); }

  // The range excludes its end: Events(0, 5) makes id0 to id4.
  static std::vector<StoredEvent> Events(int from, int to) {
    std::vector<StoredEvent> out;
    for (int i = from; i < to; ++i)
      out.push_back({0, "id" + std::to_string(i), 1000.0 + i, "e", "{\"n\":" + std::to_string(i) + "}", false});
    return out;
  }

  fs::path dir, file;
};

TEST_F(EventLogTest, EventsAreKeptAcrossReopeningUntilMarkedSent) {
  {
    EventLog log(file, 100);
    ASSERT_TRUE(log.IsPersistent());
    ASSERT_TRUE(log.Append(Events(0, 5)));
    std::vector<StoredEvent> pending = log.Pending(2);
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, "id0");
    ASSERT_TRUE(log.MarkSent({pending[0].seq, pending[1].seq}));
  }
  EventLog again(file, 100);
  EXPECT_EQ(again.Count(), 5);
  EXPECT_EQ(again.PendingCount(), 3);
  EXPECT_EQ(again.Pending(10).front().id, "id2");
  EXPECT_EQ(EventLog::ReadFile(file).size(), 5u);
}

TEST_F(EventLogTest, PastItsBoundTheOldestEventsGoAndTheLogSaysSo) {
  enginetest::LogCapture capture;
  EventLog log(file, 10);
  ASSERT_TRUE(log.Append(Events(0, 8)));
  ASSERT_TRUE(log.MarkSent({log.Pending(3)[0].seq, log.Pending(3)[1].seq, log.Pending(3)[2].seq}));
  // 8 + 6 = 14 events against a bound of 10, so id0 to id3 go. The first three were marked sent,
  // which leaves id3 as the one never uploaded.
  ASSERT_TRUE(log.Append(Events(8, 14)));
  EXPECT_EQ(log.Count(), 10);
  EXPECT_EQ(log.All().front().id, "id4");
  EXPECT_EQ(log.dropped(), 4);
  EXPECT_TRUE(capture.Contains("dropped the 4 oldest (1 of them never uploaded)"));
}

TEST_F(EventLogTest, AnIdAppendedTwiceIsKeptOnce) {
  EventLog log(file, 100);
  ASSERT_TRUE(log.Append(Events(0, 3)));
  // The batches share id2, so five ids come to four events.
  ASSERT_TRUE(log.Append(Events(2, 4)));
  EXPECT_EQ(log.Count(), 4);
}

TEST_F(EventLogTest, AFileThatIsNoDatabaseIsMovedAsideAndAFreshLogStarts) {
  {
    std::ofstream junk(file);
    junk << std::string(4096, 'x');
  }
  enginetest::LogCapture capture;
  EventLog log(file, 100);
  EXPECT_TRUE(log.IsPersistent());
  EXPECT_TRUE(log.Append(Events(0, 1)));
  EXPECT_TRUE(capture.Contains("moved aside"));
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
  EXPECT_GE(aside, 1);
}

}  // namespace
