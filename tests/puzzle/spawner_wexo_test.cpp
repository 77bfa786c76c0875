// Pooled spawners: reuse, double release, the idle limit, the pool home and one spawner per type.

#include "game/puzzle/pools/spawner_wexo.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefabs.h"
#include "engine/core/world.h"
#include "game/level_format/board_kinds.h"
#include "game/puzzle/pools/board_spawner_set.h"
#include "game/puzzle/pools/pool_home.h"
#include "game/puzzle/pools/pooled_item.h"
#include "tests/engine/core/engine_test.h"

namespace {

// Counts its callbacks and checks the object's active state inside them. The order of switching
// the object on or off and calling the hook is therefore tested wherever a test takes or releases
// a probe, not just in the tests that look at the counters.
class PoolProbe : public engine::Component, public game::PooledItem<PoolProbe> {
 public:
  int starts = 0, resets = 0;
  bool dirty = false;
  void StartCreate() override {
    ++starts;
    EXPECT_TRUE(gameObject()->activeSelf()) << "taken items are active before StartCreate";
  }
  void ResetAfterRelease() override {
    ++resets;
    dirty = false;
    EXPECT_FALSE(gameObject()->activeSelf()) << "released items are inactive before ResetAfterRelease";
  }
};

// Two spawner types share one item type on purpose: the instance belongs to the spawner type, so a
// ProbeSpawner and an OtherSpawner can live side by side although both hand out PoolProbe.
class ProbeSpawner : public game::SpawnerWexo<ProbeSpawner, PoolProbe> {};
class OtherSpawner : public game::SpawnerWexo<OtherSpawner, PoolProbe> {};

// Registrars at namespace scope run before main, so both names can be looked up by the time a test
// asks for them. The bare template builds an object without a PoolProbe, for the case where the
// template exists but cannot serve as a pooled item.
const engine::PrefabRegistrar kProbeTemplate("PoolProbe", [](engine::GameObject& g) { g.AddComponent<PoolProbe>(); });
const engine::PrefabRegistrar kBareTemplate("PoolProbeBare", [](engine::GameObject&) {});

class SpawnerTest : public enginetest::EngineTest {
 protected:
  // The pool home is static and outlives a test, so it is set anew each time; otherwise the test
  // that sets it to null would change the ones that run after it.
  void SetUp() override {
    EngineTest::SetUp();
    home = engine::GameObject::Create("ControllerWexo");
    game::PoolHome::Set(home->transform());
    spawnerObject = engine::GameObject::Create("spawners");
    spawner = spawnerObject->AddComponent<ProbeSpawner>();
    // The name is set after AddComponent, so the pool has to read it when an item is taken and not
    // when the component is added.
    spawner->_poolItemPrefab = "PoolProbe";
  }
  engine::GameObject* home = nullptr;
  engine::GameObject* spawnerObject = nullptr;
  ProbeSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, TakenItemsAreActiveAndReleasedOnesWaitInactiveUnderTheHome) {
  EXPECT_EQ(ProbeSpawner::get_Instance(), spawner);
  EXPECT_TRUE(spawnerObject->survivesSceneLoad());
  PoolProbe* a = spawner->_pool.Get();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->gameObject()->activeInHierarchy());
  EXPECT_EQ(a->_pool, &spawner->_pool);
  EXPECT_EQ(a->IGetComponentWexo(), a);
  EXPECT_EQ(a->starts, 1);

  // Moved under another object first, so that finding it under the home afterwards shows that the
  // release really changed its parent.
  auto* parent = engine::GameObject::Create("MainLevelSetupCreateMap");
  a->transform()->SetParent(parent->transform());
  a->ResetPool();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(a->transform()->parent(), home->transform());
  EXPECT_EQ(a->resets, 1);
  EXPECT_EQ(spawner->_pool.CountInactive(), 1);
  EXPECT_EQ(spawner->_pool.CountActive(), 0);
}

TEST_F(SpawnerTest, ReleasedItemsAreReusedWithoutNewObjects) {
  std::vector<PoolProbe*> first;
  for (int i = 0; i < 30; ++i) first.push_back(spawner->_pool.Get());
  for (PoolProbe* p : first) p->ResetPool();
  // Counted while all 30 items lie idle, so one object built by the second round of Get calls
  // would raise the number.
  const size_t objects = engine::World::Instance().ObjectCount();
  std::vector<PoolProbe*> second;
  for (int i = 0; i < 30; ++i) second.push_back(spawner->_pool.Get());
  EXPECT_EQ(engine::World::Instance().ObjectCount(), objects);
  EXPECT_EQ(spawner->_pool.CountAll(), 30);
  for (PoolProbe* p : second) {
    EXPECT_NE(std::find(first.begin(), first.end(), p), first.end());
    // StartCreate runs on every take, not only when the object is built: once in the first round
    // and once in the second.
    EXPECT_EQ(p->starts, 2);
    EXPECT_TRUE(p->gameObject()->activeSelf());
  }
}

TEST_F(SpawnerTest, DoubleReleaseIsReportedAndIgnored) {
  PoolProbe* a = spawner->_pool.Get();
  a->ResetPool();
  enginetest::LogCapture log;
  EXPECT_FALSE(spawner->_pool.Release(a));
  // Releasing through the item takes the same path as calling the pool, so each of the two
  // attempts logs one error. Neither runs the reset hook again, which is why resets stays at 1.
  a->ResetPool();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains("already been released"));
  EXPECT_EQ(spawner->_pool.CountInactive(), 1);
  EXPECT_EQ(a->resets, 1);
  // Taken once more, it comes out once.
  EXPECT_EQ(spawner->_pool.Get(), a);
  // Had the second release put the item on the idle list twice, both calls would return it and two
  // users would share one object.
  EXPECT_NE(spawner->_pool.Get(), a);
}

TEST_F(SpawnerTest, ReservesRoomForAndKeepsAtMost150IdleItems) {
  EXPECT_GE(spawner->_pool.capacity(), 150u);
  EXPECT_EQ(spawner->_pool.maxSize(), 150);
  std::vector<PoolProbe*> taken;
  // The limit holds for idle items only, so 160 can be out at once. On release the first 150 are
  // kept and the other 10 dropped; CountAll falls to 150 at once, before their objects are gone.
  for (int i = 0; i < 160; ++i) taken.push_back(spawner->_pool.Get());
  EXPECT_EQ(spawner->_pool.CountAll(), 160);
  for (PoolProbe* p : taken) p->ResetPool();
  EXPECT_EQ(spawner->_pool.CountInactive(), 150);
  EXPECT_EQ(spawner->_pool.CountAll(), 150);
  Frames(1);  // the ten extra are destroyed at the end of the frame
  // The 150 that remain are idle and so inactive; the true argument makes the search include them.
  EXPECT_EQ(engine::World::Instance().FindObjectsOfType<PoolProbe>(true).size(), 150u);
}

TEST_F(SpawnerTest, ItemsDestroyedBehindThePoolsBackAreNotHandedOut) {
  PoolProbe* a = spawner->_pool.Get();
  a->ResetPool();
  engine::GameObject::DestroyImmediate(a->gameObject());
  PoolProbe* b = spawner->_pool.Get();
  ASSERT_NE(b, nullptr);
  // A new object may get the address of the destroyed one, so comparing the pointers would prove
  // nothing. One start shows that b is fresh, since a reused item would have two.
  EXPECT_EQ(b->starts, 1);
  // The destroyed item no longer counts, although it was never taken out of the pool by a call.
  EXPECT_EQ(spawner->_pool.CountAll(), 1);
}

TEST_F(SpawnerTest, ASecondSpawnerOfTheSameTypeRemovesItself) {
  auto* again = engine::GameObject::Create("scene copy");
  ProbeSpawner* second = again->AddComponent<ProbeSpawner>();
  // The surplus component is removed by the end of the frame, so its absence can only be checked
  // after one has run.
  Frames(1);
  EXPECT_EQ(ProbeSpawner::get_Instance(), spawner);
  EXPECT_EQ(again->GetComponent<ProbeSpawner>(), nullptr);
  EXPECT_NE(engine::World::Instance().Find("scene copy"), nullptr);  // only the component goes
  (void)second;
  // Another type has a spawner of its own.
  auto* other = engine::GameObject::Create("other")->AddComponent<OtherSpawner>();
  EXPECT_EQ(OtherSpawner::get_Instance(), other);
  EXPECT_EQ(ProbeSpawner::get_Instance(), spawner);
}

TEST_F(SpawnerTest, FoundOnFirstUseAfterTheInstanceIsGone) {
  engine::GameObject::DestroyImmediate(spawnerObject);
  // The answer is null rather than a pointer to the destroyed spawner, and it is not remembered:
  // the spawner added next is found.
  EXPECT_EQ(ProbeSpawner::get_Instance(), nullptr);
  auto* again = engine::GameObject::Create("again")->AddComponent<ProbeSpawner>();
  EXPECT_EQ(ProbeSpawner::get_Instance(), again);
}

TEST_F(SpawnerTest, WithoutAHomeReleasedItemsWaitUnderTheSpawner) {
  game::PoolHome::Set(nullptr);
  PoolProbe* a = spawner->_pool.Get();
  a->ResetPool();
  EXPECT_EQ(a->transform()->parent(), spawnerObject->transform());
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(SpawnerTest, MissingTemplatesAreLoggedAndGiveNothing) {
  enginetest::LogCapture log;
  // Two different failures: first no template has the name, then the template has no pooled
  // component. Both give null and leave CountAll at 0, so a failed take does not count as an item
  // in use.
  spawner->_poolItemPrefab = "NoSuchTemplate";
  EXPECT_EQ(spawner->_pool.Get(), nullptr);
  spawner->_poolItemPrefab = "PoolProbeBare";
  EXPECT_EQ(spawner->_pool.Get(), nullptr);
  EXPECT_TRUE(log.Contains("has no pooled item component"));
  EXPECT_EQ(spawner->_pool.CountAll(), 0);
}

TEST_F(SpawnerTest, ReleasingNullOrAnItemWithoutPoolIsLogged) {
  enginetest::LogCapture log;
  EXPECT_FALSE(spawner->_pool.Release(nullptr));
  // This probe was added to an object directly and did not come from a pool, so ResetPool has
  // nowhere to return it. It logs the second of the two expected errors.
  auto* loose = engine::GameObject::Create("loose")->AddComponent<PoolProbe>();
  loose->ResetPool();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(SpawnerTest, OnePoolPerBoardKind) {
  using Set = game::BoardSpawnerSet<PoolProbe>;
  auto* controller = engine::GameObject::Create("board spawners");
  Set::AddAll(*controller);
  Set::Table table;
  Set::FillTable(table);
  ASSERT_EQ(table.size(), 45u);
  EXPECT_NE(table.at("bar"), table.at("wavy"));
  // The kind names are the game's board templates (other tests register them); these two copy the probe.
  ASSERT_EQ(Set::BarSpawner::get_Instance()->_poolItemPrefab, "bar");
  // The table holds pointers to the pools inside the spawners, so a template name changed after
  // FillTable still takes effect on the next Get through the table.
  Set::BarSpawner::get_Instance()->_poolItemPrefab = "PoolProbe";
  Set::WavySpawner::get_Instance()->_poolItemPrefab = "PoolProbe";
  PoolProbe* bar = table.at("bar")->Get();
  ASSERT_NE(bar, nullptr);
  bar->ResetPool();
  EXPECT_EQ(table.at("bar")->CountInactive(), 1);
  EXPECT_EQ(table.at("wavy")->CountInactive(), 0);
  EXPECT_EQ(table.at("bar")->Get(), bar);
  // Filling again changes nothing.
  auto* bar2 = table.at("bar");
  Set::FillTable(table);
  EXPECT_EQ(table.at("bar"), bar2);
  EXPECT_EQ(table.count("Bar"), 0u);
}

TEST(BoardKinds, TableOf45CaseSensitiveKinds) {
  EXPECT_EQ(game::BoardKinds::All().size(), 45u);
  ASSERT_NE(game::BoardKinds::Find("triangle"), nullptr);
  // Spawner names follow no rule that would let them be derived from the kind, neither in wording
  // nor in case, so the table has to give them.
  EXPECT_EQ(game::BoardKinds::Find("triangle")->spawner, "boardtamgiacSpawner");
  EXPECT_EQ(game::BoardKinds::Find("ss2pink")->spawner, "SS2PINKBoardSpawner");
  EXPECT_EQ(game::BoardKinds::Find("Circle600_wood")->spawner, "Circle600woodSpawner");
  EXPECT_EQ(game::BoardKinds::Find("circle600_wood"), nullptr);
  EXPECT_FALSE(game::BoardKinds::IsKnown("Bar"));
  // A set drops duplicates, so 45 names here means that no kind is listed twice.
  std::set<std::string_view> names;
  for (const auto& k : game::BoardKinds::All()) names.insert(k.kind);
  EXPECT_EQ(names.size(), 45u);
}

}  // namespace
