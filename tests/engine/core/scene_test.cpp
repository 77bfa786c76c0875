// Scenes: builders by name, single loads that keep survivors, loads in a later frame with progress.

#include <gtest/gtest.h>

#include "tests/engine/core/engine_test.h"

namespace {

using engine::GameObject;
using engine::Loop;
using engine::SceneManager;
using engine::World;
using enginetest::Probe;

class Scenes : public enginetest::EngineTest {
 protected:
  // The builders are registered once for the suite, while the engine is reset around each test, so
  // the tests depend on registrations outlasting a reset.
  static void SetUpTestSuite() {
    SceneManager::Register("test_scene_a", [] { GameObject::Create("a_root")->AddComponent<Probe>("A"); });
    SceneManager::Register("test_scene_b", [] {
      GameObject* b = GameObject::Create("b_root");
      b->AddComponent<Probe>("B");
      GameObject::Create("b_child", b->transform());
    });
  }
};

TEST_F(Scenes, LoadSingleReplacesTheSceneAndKeepsSurvivors) {
  // Builds the scene before returning, so its root can be looked up without running a frame.
  ASSERT_TRUE(SceneManager::LoadSceneNow("test_scene_a"));
  EXPECT_EQ(SceneManager::activeSceneName(), "test_scene_a");
  GameObject* a = World::Instance().Find("a_root");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->scene(), World::Instance().activeScene());

  GameObject* keeper = GameObject::Create("keeper");
  GameObject* keeperChild = GameObject::Create("keeper_child", keeper->transform());
  // Marking the parent is enough: the child made under it survives as well.
  keeper->DontDestroyOnLoad();
  EXPECT_TRUE(keeperChild->survivesSceneLoad());

  std::vector<std::string> loaded;
  auto sub = SceneManager::sceneLoaded().Subscribe([&](const std::string& n) { loaded.push_back(n); });
  ASSERT_TRUE(SceneManager::LoadScene("test_scene_b"));
  EXPECT_NE(World::Instance().Find("a_root"), nullptr) << "a single load happens at the end of the frame";
  Loop::RunFrame();
  // The subscriber writes to a local list, so it must be gone before the test returns.
  SceneManager::sceneLoaded().Unsubscribe(sub);

  EXPECT_EQ(World::Instance().Find("a_root"), nullptr);
  EXPECT_NE(World::Instance().Find("b_root"), nullptr);
  EXPECT_NE(World::Instance().Find("b_child"), nullptr);
  EXPECT_EQ(World::Instance().Find("keeper"), keeper);
  EXPECT_EQ(World::Instance().Find("keeper_child"), keeperChild);
  EXPECT_EQ(loaded, (std::vector<std::string>{"test_scene_b"}));
  EXPECT_EQ(SceneManager::activeSceneName(), "test_scene_b");
  // Two survivors (keeper and its child) plus b_root and b_child.
  EXPECT_EQ(World::Instance().ObjectCount(), 4u);
}

TEST_F(Scenes, AsyncLoadReportsProgressAndBuildsInALaterFrame) {
  SceneManager::LoadSceneNow("test_scene_a");
  int completed = 0;
  auto op = SceneManager::LoadSceneAsync("test_scene_b");
  // Set only after the call has returned, which works because a known scene is never finished
  // before a later frame.
  op->completed = [&] { ++completed; };
  EXPECT_FALSE(op->isDone);
  float last = op->progress;
  int frames = 0;
  // The limit of ten frames stops the loop if the load never completes.
  while (!op->isDone && frames < 10) {
    // Checked before each frame, so the new root must stay absent right up to the frame that
    // completes the load.
    EXPECT_EQ(World::Instance().Find("b_root"), nullptr);
    Loop::RunFrame();
    ++frames;
    // Progress may stand still between frames but must not go back.
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_GT(frames, 1) << "the scene is built in a later frame, not at once";
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_NE(World::Instance().Find("b_root"), nullptr);
  EXPECT_EQ(World::Instance().Find("a_root"), nullptr);
}

TEST_F(Scenes, AsyncLoadHoldsWhileActivationIsNotAllowed) {
  auto op = SceneManager::LoadSceneAsync("test_scene_b");
  // Cleared before the first frame runs, so the load cannot complete ahead of it.
  op->allowSceneActivation = false;
  Frames(10);
  EXPECT_FALSE(op->isDone);
  // Ten frames would be enough for a normal load; a held one waits at 0.9 with nothing built.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(World::Instance().Find("b_root"), nullptr);
  op->allowSceneActivation = true;
  // The waiting load needs just one more frame once it is allowed.
  Loop::RunFrame();
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(World::Instance().Find("b_root"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsRefusedWithOneLogLine) {
  enginetest::LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("no_such_scene"));
  EXPECT_EQ(log.lines.size(), 1u);
  auto op = SceneManager::LoadSceneAsync("no_such_scene");
  // A refused load still returns an operation, and it is already done, so a caller that loops
  // until isDone does not wait forever.
  EXPECT_TRUE(op->isDone);
  // The total for both attempts, one line each.
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(SceneManager::IsRegistered("test_scene_a"));
}

}  // namespace
