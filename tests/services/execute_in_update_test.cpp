// The main-thread queue: actions run at the next frame, in order, also when queued from other threads.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/services/execute_in_update.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::ExecuteInUpdate;

// Queues callbacks with ExecuteInUpdate and steps the engine with Frames to see when they run.
// Nothing runs at the moment of queueing; the next frame drains the queue in order, including
// actions added during that drain. The last test queues from four threads while the main thread
// keeps stepping.
class ExecuteInUpdateTest : public enginetest::EngineTest {};

TEST_F(ExecuteInUpdateTest, RunsAtTheNextFrameInOrder) {
  std::vector<int> ran;
  ExecuteInUpdate::ExecuteInNextFrame([&] { ran.push_back(1); });
  ExecuteInUpdate::ExecuteInNextFrame(nullptr);  // empty actions are skipped
  ExecuteInUpdate::ExecuteInNextFrame([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  Frames(1);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ExecuteInUpdateTest, AnActionQueuedByAnActionRunsInTheSameFrame) {
  std::vector<int> ran;
  ExecuteInUpdate::ExecuteInNextFrame([&] {
    ran.push_back(1);
    ExecuteInUpdate::ExecuteInNextFrame([&] { ran.push_back(2); });
  });
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(ExecuteInUpdate::PendingCount(), 0u);
}

TEST_F(ExecuteInUpdateTest, ActionsFromOtherThreadsAllArrive) {
  std::atomic<int> queued{0};
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) {
        ExecuteInUpdate::ExecuteInNextFrame([&] { ++ran; });
        // Raised after the queueing call, so a total of 1000 (4 threads x 250) means that every
        // action is already queued.
        ++queued;
      }
    });
  }
  while (queued.load() < 1000) Frames(1);
  for (std::thread& t : threads) t.join();
  // The last actions may have arrived after the loop's final drain, so one more frame runs them.
  Frames(1);
  EXPECT_EQ(ran, 1000);
}

}  // namespace
