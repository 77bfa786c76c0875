/*
 * Tests how a component class keeps one registered instance of itself, and how a lookup searches
 * the scene when nothing is registered. Manager passes its static pointer to SceneInstance from
 * Awake and OnDestroy, so creating and destroying objects drives the registration. That pointer
 * outlives a single test, so the fixture clears it with every engine reset.
 */
#include "engine/core/scene_instance.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "tests/engine/core/engine_test.h"

namespace {

class Manager : public engine::Component {
 public:
  static inline Manager* s_instance = nullptr;
  void Awake() override { engine::SceneInstance::Register(s_instance, this); }
  void OnDestroy() override { engine::SceneInstance::Unregister(s_instance, this); }
};

class SceneInstanceTest : public enginetest::EngineTest {
 protected:
  void ResetEngine() override {
    enginetest::EngineTest::ResetEngine();
    Manager::s_instance = nullptr;
  }
};

TEST_F(SceneInstanceTest, TheFirstToAwakeIsTheInstanceAndLeavesOnDestroy) {
  engine::GameObject* a = engine::GameObject::Create("a");
  Manager* first = a->AddComponent<Manager>();
  engine::GameObject::Create("b")->AddComponent<Manager>();
  EXPECT_EQ(engine::SceneInstance::Find(Manager::s_instance, engine::SceneLookup::kRegisteredOnly), first);
  engine::GameObject::DestroyImmediate(a);
  // The second manager is still alive, but it is not promoted when the registered one leaves.
  EXPECT_EQ(Manager::s_instance, nullptr);
}

// Nothing registered (the cache was dropped): what each policy finds when the only manager is switched off.
TEST_F(SceneInstanceTest, ThePolicySaysWhetherAnInactiveObjectIsFound) {
  struct Case {
    engine::SceneLookup lookup;
    bool found;
  };
  const Case cases[] = {{engine::SceneLookup::kRegisteredOnly, false},
                        {engine::SceneLookup::kActiveOnly, false},
                        {engine::SceneLookup::kIncludeInactive, true}};
  engine::GameObject* g = engine::GameObject::Create("off");
  Manager* m = g->AddComponent<Manager>();
  g->SetActive(false);
  for (const Case& c : cases) {
    // Dropped for each case, because a pointer registered by Awake or cached by an earlier lookup
    // would answer before the policy is consulted.
    Manager::s_instance = nullptr;
    EXPECT_EQ(engine::SceneInstance::Find(Manager::s_instance, c.lookup), c.found ? m : nullptr)
        << static_cast<int>(c.lookup);
    EXPECT_EQ(Manager::s_instance, c.found ? m : nullptr) << "the answer is cached";
  }
  g->SetActive(true);
  Manager::s_instance = nullptr;
  // The same policy missed this object while it was switched off.
  EXPECT_EQ(engine::SceneInstance::Find(Manager::s_instance, engine::SceneLookup::kActiveOnly), m);
}

}  // namespace
