// Component lifecycle: call order, objects made during a frame, deferred destroy, activation cascades, templates.

#include <gtest/gtest.h>

#include "engine/core/prefabs.h"
#include "tests/engine/core/engine_test.h"

namespace {

using engine::GameObject;
using engine::Loop;
using engine::World;
using enginetest::Calls;
using enginetest::Probe;
using Strings = std::vector<std::string>;

class Lifecycle : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Calls() is a static that outlives each test. Emptying it after the engine reset also drops
    // anything recorded by an earlier test or during the reset itself.
    Calls().clear();
  }
  // The calls recorded since the last Take.
  static Strings Take() {
    // The swap empties the shared record and hands over its contents in one step, so each Take
    // covers only what happened since the one before.
    Strings out;
    out.swap(Calls());
    return out;
  }
};

TEST_F(Lifecycle, HooksRunInOrderAndStartOnlyOnce) {
  GameObject* g = GameObject::Create("a");
  g->AddComponent<Probe>("A");
  EXPECT_EQ(Take(), (Strings{"A.Awake", "A.OnEnable"}));
  Loop::RunFrame();
  EXPECT_EQ(Take(), (Strings{"A.Start", "A.Update", "A.LateUpdate"}));
  Loop::RunFrame();
  EXPECT_EQ(Take(), (Strings{"A.Update", "A.LateUpdate"}));

  GameObject::Destroy(g);
  // The pointer may still be read here because Destroy only marks the object. After the next frame
  // it must not be used.
  EXPECT_TRUE(g->destroyPending());
  EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
  Loop::RunFrame();
  EXPECT_EQ(Take(), (Strings{"A.OnDisable", "A.OnDestroy"})) << "a doomed object gets no more updates";
  EXPECT_EQ(World::Instance().ObjectCount(), 0u);
}

// Spawns an object with a probe during its first Update.
class Spawner : public engine::Component {
 public:
  void Update() override {
    // Without this guard every frame would create another "late" object, and the second Take would
    // contain its hooks too.
    if (spawned) return;
    spawned = true;
    GameObject::Create("late")->AddComponent<Probe>("B");
  }
  bool spawned = false;
};

TEST_F(Lifecycle, ObjectMadeDuringAFrameStartsInTheNextFrame) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Loop::RunFrame();
  EXPECT_EQ(Take(), (Strings{"B.Awake", "B.OnEnable"})) << "no Start, Update or LateUpdate in the frame it was made";
  Loop::RunFrame();
  EXPECT_EQ(Take(), (Strings{"B.Start", "B.Update", "B.LateUpdate"}));
}

// Destroys another object from its Update.
class Killer : public Probe {
 public:
  using Probe::Probe;
  void Update() override {
    // Recorded before the kill, so the log shows that the killer's own Update was reached.
    Probe::Update();
    if (victim) {
      GameObject::Destroy(victim);
      // Read straight after Destroy, while the object still exists, to prove that the mark is set
      // at once although the removal waits.
      seenPending = victim->destroyPending();
      // Dropped because the object is gone after this frame; a later Update would otherwise
      // destroy through a dangling pointer.
      victim = nullptr;
    }
  }
  GameObject* victim = nullptr;
  bool seenPending = false;
};

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredAndSkipsTheRestOfTheFrame) {
  // Created before the victim so that its Update comes first. That is why the expected list has no
  // V.Update: the victim is already doomed when its turn would come.
  Killer* k = GameObject::Create("killer")->AddComponent<Killer>("K");
  GameObject* v = GameObject::Create("victim");
  v->AddComponent<Probe>("V");
  Loop::RunFrame();
  // Throws away the creation and first-frame hooks, so that the next Take holds a single ordinary
  // frame.
  Take();
  k->victim = v;
  Loop::RunFrame();
  EXPECT_TRUE(k->seenPending);
  EXPECT_EQ(Take(), (Strings{"K.Update", "K.LateUpdate", "V.OnDisable", "V.OnDestroy"}));
  EXPECT_EQ(World::Instance().ObjectCount(), 1u);
}

TEST_F(Lifecycle, SetActiveCascadesParentFirstAndKeepsChildSelfState) {
  GameObject* p = GameObject::Create("p");
  p->AddComponent<Probe>("P");
  GameObject* c = GameObject::Create("c", p->transform());
  c->AddComponent<Probe>("C");
  Loop::RunFrame();
  Take();

  p->SetActive(false);
  EXPECT_EQ(Take(), (Strings{"P.OnDisable", "C.OnDisable"}));
  // The child's own flag is untouched by the parent; only its effective state in the hierarchy
  // changes.
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  Loop::RunFrame();
  EXPECT_TRUE(Take().empty()) << "inactive objects get no updates";

  p->SetActive(true);
  EXPECT_EQ(Take(), (Strings{"P.OnEnable", "C.OnEnable"}));

  // The child is switched off by itself first. Toggling the parent afterwards therefore fires only
  // P's hooks, as C is already disabled and its own flag keeps it so.
  c->SetActive(false);
  p->SetActive(false);
  p->SetActive(true);
  EXPECT_EQ(Take(), (Strings{"C.OnDisable", "P.OnDisable", "P.OnEnable"})) << "a child switched off stays off";
  EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(Lifecycle, InactiveObjectAwakensWhenFirstActivated) {
  GameObject* g = GameObject::Create("sleeper");
  // Switched off before the component is added, since AddComponent on an active object runs Awake
  // and OnEnable immediately.
  g->SetActive(false);
  g->AddComponent<Probe>("S");
  Loop::RunFrame();
  EXPECT_TRUE(Take().empty());
  g->SetActive(true);
  EXPECT_EQ(Take(), (Strings{"S.Awake", "S.OnEnable"}));
  Loop::RunFrame();
  EXPECT_EQ(Take(), (Strings{"S.Start", "S.Update", "S.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentWaitsForStartUntilEnabled) {
  Probe* p = GameObject::Create("x")->AddComponent<Probe>("X");
  // Awake and OnEnable have already run inside AddComponent, so this adds only OnDisable. The
  // frame that follows adds nothing, because Start is held back while the component is disabled.
  p->SetEnabled(false);
  Loop::RunFrame();
  EXPECT_EQ(Take(), (Strings{"X.Awake", "X.OnEnable", "X.OnDisable"}));
  p->SetEnabled(true);
  Loop::RunFrame();
  EXPECT_EQ(Take(), (Strings{"X.OnEnable", "X.Start", "X.Update", "X.LateUpdate"}));
  // Turning it off and on between two frames fires both hooks right away but does not make Start
  // due again.
  p->SetEnabled(false);
  p->SetEnabled(true);
  Loop::RunFrame();
  EXPECT_EQ(Take(), (Strings{"X.OnDisable", "X.OnEnable", "X.Update", "X.LateUpdate"})) << "Start runs once";
}

// Looks for its sibling probe and a probe on a child in Awake.
class Seeker : public Probe {
 public:
  Seeker() : Probe("Seeker") {}
  void Awake() override {
    Probe::Awake();
    // The walk covers the object itself and its descendants, and the argument true takes in
    // inactive ones. It also meets this Seeker, which is a Probe too, but its name matches none of
    // the cases.
    for (Probe* q : gameObject()->GetComponentsInChildren<Probe>(true)) {
      if (q->name() == "Sibling" || q->name() == "Late") sibling = q;
      if (q->name() == "Child") child = q;
    }
  }
  Probe* sibling = nullptr;
  Probe* child = nullptr;
};

// The Seeker is added first on purpose. It can find the other two only if Awake is held back until
// the whole template has been built.
void BuildSeekerTemplate(GameObject& g) {
  g.AddComponent<Seeker>();
  g.AddComponent<Probe>("Sibling");
  GameObject::Create("child", g.transform())->AddComponent<Probe>("Child");
}

TEST_F(Lifecycle, TemplateComponentSeesItsSiblingsAndChildrenInAwake) {
  engine::Prefabs::Register("test_seeker", &BuildSeekerTemplate);
  GameObject* g = engine::Prefabs::Instantiate("test_seeker");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->name(), "test_seeker");
  Seeker* s = g->GetComponent<Seeker>();
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->sibling, nullptr);
  EXPECT_NE(s->child, nullptr);
  // Each component gets Awake and then OnEnable before the next one gets either. The root's
  // components go first, in the order they were added, followed by the child's.
  EXPECT_EQ(Take(), (Strings{"Seeker.Awake", "Seeker.OnEnable", "Sibling.Awake", "Sibling.OnEnable", "Child.Awake",
                             "Child.OnEnable"}));

  // Without a build, Awake runs as each component is added: the later sibling does not exist yet.
  GameObject* plain = GameObject::Create("plain");
  // Awake has already run when this call returns, so the probe added on the next line comes too
  // late to be found.
  Seeker* early = plain->AddComponent<Seeker>();
  plain->AddComponent<Probe>("Late");
  EXPECT_EQ(early->sibling, nullptr);

  // Opened only now, so that the count covers just the failed instantiation below.
  enginetest::LogCapture log;
  EXPECT_EQ(engine::Prefabs::Instantiate("no_such_template"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Destroys another object at once from its OnDestroy.
class Chain : public Probe {
 public:
  using Probe::Probe;
  void OnDestroy() override {
    Probe::OnDestroy();
    // Runs while the components of this object are still being walked, so the other object's
    // teardown is nested inside that walk.
    GameObject::DestroyImmediate(other);
  }
  GameObject* other = nullptr;
};

TEST_F(Lifecycle, DestroyImmediateInsideOnDestroyKeepsTheWalkIntact) {
  GameObject* x = GameObject::Create("x");
  x->AddComponent<Probe>("X1");
  Chain* chain = x->AddComponent<Chain>("X2");
  x->AddComponent<Probe>("X3");
  GameObject* y = GameObject::Create("y");
  y->AddComponent<Probe>("Y");
  chain->other = y;
  Take();
  GameObject::DestroyImmediate(x);
  // All three components are disabled before any gets OnDestroy. Y's two hooks then run completely
  // inside X2.OnDestroy, and the interrupted walk still reaches X3.
  EXPECT_EQ(Take(), (Strings{"X1.OnDisable", "X2.OnDisable", "X3.OnDisable", "X1.OnDestroy", "X2.OnDestroy",
                             "Y.OnDisable", "Y.OnDestroy", "X3.OnDestroy"}));
  EXPECT_EQ(World::Instance().ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenParentFirst) {
  GameObject* p = GameObject::Create("p");
  p->AddComponent<Probe>("P");
  GameObject::Create("c", p->transform())->AddComponent<Probe>("C");
  Take();
  GameObject::Destroy(p);
  Loop::RunFrame();
  // The disable pass covers the whole subtree before the destroy pass begins, so no component sees
  // OnDestroy while a relative is still enabled.
  EXPECT_EQ(Take(), (Strings{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_EQ(World::Instance().ObjectCount(), 0u);
}

TEST_F(Lifecycle, ApplicationPauseReachesActiveComponentsOnly) {
  GameObject::Create("on")->AddComponent<Probe>("On");
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Probe>("Off");
  // The probe was active when added and has already awakened, so only the inactive state can keep
  // the pause from reaching it.
  off->SetActive(false);
  Take();
  // No frame is run here: the pause and resume hooks are called directly from ApplicationPause.
  Loop::ApplicationPause(true);
  Loop::ApplicationPause(false);
  EXPECT_EQ(Take(), (Strings{"On.Pause", "On.Resume"}));
}

TEST_F(Lifecycle, FindsAndLayers) {
  GameObject* p = GameObject::Create("root");
  GameObject* c = GameObject::Create("kid", p->transform());
  Probe* probe = c->AddComponent<Probe>("K");
  EXPECT_EQ(World::Instance().Find("kid"), c);
  EXPECT_EQ(World::Instance().FindObjectOfType<Probe>(), probe);
  EXPECT_EQ(p->GetComponentInChildren<Probe>(), probe);
  EXPECT_EQ(c->GetComponentInParent<Probe>(), probe);
  // From here on the default searches skip the child; passing true brings it back into the
  // results.
  c->SetActive(false);
  EXPECT_EQ(World::Instance().FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(World::Instance().FindObjectOfType<Probe>(true), probe);
  EXPECT_EQ(p->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(p->GetComponentInChildren<Probe>(true), probe);

  // Layers are clamped to 0 through 31, so 40 becomes 31 and -3 becomes 0.
  p->SetLayer(40);
  EXPECT_EQ(p->layer(), 31);
  p->SetLayer(-3);
  EXPECT_EQ(p->layer(), 0);
}

}  // namespace
