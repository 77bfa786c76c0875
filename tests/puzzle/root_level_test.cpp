// The level records: the clear order, map replacement and the hole ↔ nail look-ups in either file order.

#include "game/puzzle/root_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/engine/core/engine_test.h"

namespace {

// One log shared by all fake items, so the order of returns across different types can be
// compared. It is static and outlives a test, which is why SetUp clears it.
std::vector<std::string>& Returned() {
  static std::vector<std::string> r;
  return r;
}

struct FakeSlot;
struct FakeNail;

// Returning an item only counts and logs it. The object stays alive, so a test can still inspect
// its links and its return count afterwards.
struct FakeItem : engine::Component {
  explicit FakeItem(std::string k) : kind(std::move(k)) {}
  std::string kind;
  int returns = 0;
  void ResetPool() {
    ++returns;
    Returned().push_back(kind);
  }
};
struct FakeSlot : FakeItem {
  FakeSlot() : FakeItem("slot") {}
  bool hasNail = false;
  FakeNail* nail_item = nullptr;
};
// Linking sets both pointers to the hole.
struct FakeNail : FakeItem {
  FakeNail() : FakeItem("nail") {}
  FakeSlot* slot_item = nullptr;
  FakeSlot* preslot_item = nullptr;
};
// Each of these items needs a type of its own for Items, but differs only in the text it logs.
#define FAKE(Name, text) \
  struct Name : FakeItem { \
    Name() : FakeItem(text) {} \
  };
FAKE(FakeLock, "lock")
FAKE(FakeBoard, "board")
FAKE(FakeKey, "key")
FAKE(FakeBoom, "boom")
FAKE(FakeAd, "ad")
FAKE(FakeBoomBoard, "boomboard")
FAKE(FakeBg, "bg")
#undef FAKE

struct Items {
  using Slot = FakeSlot;
  using Lock = FakeLock;
  using Nail = FakeNail;
  using Board = FakeBoard;
  using Key = FakeKey;
  using Boom = FakeBoom;
  using Ad = FakeAd;
  using BoomBoard = FakeBoomBoard;
  using Bg = FakeBg;
};
using Root = game::RootLevelOf<Items>;

class RootLevelTest : public enginetest::EngineTest {
 protected:
  // The log is emptied after the engine set-up so that returns from an earlier test are not
  // counted.
  void SetUp() override {
    EngineTest::SetUp();
    Returned().clear();
  }
  // The position is set before the component is handed out because AddSlot and AddNail take no key
  // and derive it from where the item stands.
  template <class T>
  T* Make(engine::Vector3 at = {}) {
    auto* g = engine::GameObject::Create("item");
    g->transform()->SetPosition(at);
    return g->AddComponent<T>();
  }
  Root root;
};

// Items are added with the board first, yet slots, locks and nails come back before the boards, so
// the expected list shows the fixed clear order and not the order of insertion.
TEST_F(RootLevelTest, ClearRootReturnsEverythingInOrderThenEmptiesThenRunsTheFollowUp) {
  root.listboard.push_back(Make<FakeBoard>());
  root.listkey.push_back(Make<FakeKey>());
  root.listBoom.push_back(Make<FakeBoom>());
  root.listad.push_back(Make<FakeAd>());
  root.listBoomBoard.push_back(Make<FakeBoomBoard>());
  root.bgItem = Make<FakeBg>();
  root.AddSlot(Make<FakeSlot>({1, 0, 0}));
  root.AddSlot(Make<FakeSlot>({2, 0, 0}));
  // Unlike slots and nails, a lock is filed under a key passed in as text, with two decimals per
  // coordinate; this one matches the first slot.
  root.AddLock("(1.00, 0.00, 0.00)", Make<FakeLock>());
  root.AddNail(Make<FakeNail>({3, 0, 0}));
  // These two lists must be emptied as well, but they add nothing to the return log.
  root.listHand.push_back({});
  root.listHiddenNail.push_back({});
  bool emptyWhenCalled = false;
  // The callback checks the containers itself, since a check after ClearRoot could not tell
  // whether they were emptied before or after the follow-up ran.
  root.ClearRoot([&] {
    emptyWhenCalled = root.listboard.empty() && root.listkey.empty() && root.listBoom.empty() && root.listad.empty() &&
                      root.listBoomBoard.empty() && !root.bgItem && root.litsslot_mydictionary.empty() &&
                      root.litslock_mydictionary.empty() && root.litsnail_mydictionary.empty() &&
                      root.listHand.empty() && root.listHiddenNail.empty();
    Returned().push_back("after");
  });
  EXPECT_TRUE(emptyWhenCalled);
  EXPECT_EQ(Returned(), (std::vector<std::string>{"slot", "slot", "lock", "nail", "board", "key", "boom", "ad",
                                                  "boomboard", "bg", "after"}));
}

TEST_F(RootLevelTest, ClearRootWithoutFollowUpOnlyEmpties) {
  root.listboard.push_back(Make<FakeBoard>());
  root.ClearRoot();
  EXPECT_TRUE(root.listboard.empty());
  EXPECT_EQ(Returned(), (std::vector<std::string>{"board"}));
  // A second clear finds nothing left, so the board is not returned again and the log keeps its
  // single entry.
  root.ClearRoot();
  EXPECT_EQ(Returned().size(), 1u);
}

// Keys round to two decimals, so 1.004 and 0.996 both become 1.00 and the hole and nail meet
// although their positions differ by 0.008.
TEST_F(RootLevelTest, HoleFirstThenNailLinks) {
  FakeSlot* hole = Make<FakeSlot>({1.004f, 2, 0});
  hole->hasNail = true;
  root.AddSlot(hole);
  root.Findsnailforslot(hole);  // no nail yet: nothing happens
  EXPECT_EQ(hole->nail_item, nullptr);
  FakeNail* nail = Make<FakeNail>({0.996f, 2, 0});
  // The look-up searches the holes, so the nail can be linked before it is added to the nail map.
  EXPECT_TRUE(root.Findslotfornail(nail));
  root.AddNail(nail);
  EXPECT_EQ(hole->nail_item, nail);
  EXPECT_EQ(nail->slot_item, hole);
  EXPECT_EQ(nail->preslot_item, hole);
  EXPECT_EQ(nail->transform()->parent(), hole->transform());
  // Parenting must not snap the nail to its hole, which stands at 1.004.
  EXPECT_FLOAT_EQ(nail->transform()->position().x, 0.996f);  // the world position stays
}

// In this order the first look-up fails, and the nail must still be added: the link is made later
// by Findsnailforslot, which searches the nail map for the hole's key.
TEST_F(RootLevelTest, NailFirstThenHoleLinks) {
  FakeNail* nail = Make<FakeNail>({-1.25f, 3, 0});
  EXPECT_FALSE(root.Findslotfornail(nail));
  root.AddNail(nail);
  FakeSlot* hole = Make<FakeSlot>({-1.25f, 3, 0});
  hole->hasNail = true;
  root.AddSlot(hole);
  root.Findsnailforslot(hole);
  EXPECT_EQ(hole->nail_item, nail);
  EXPECT_EQ(nail->slot_item, hole);
  EXPECT_EQ(nail->preslot_item, hole);
  EXPECT_EQ(nail->transform()->parent(), hole->transform());
}

// A matching key is not enough; the hole must also expect a nail. The flag is set before the
// second look-up, so that one fails on position alone: 0.01 gives a different key from 0.00.
TEST_F(RootLevelTest, AHoleWithoutHasNailDoesNotTakeTheNail) {
  FakeSlot* hole = Make<FakeSlot>({0, 0, 0});
  root.AddSlot(hole);
  FakeNail* nail = Make<FakeNail>({0, 0, 0});
  EXPECT_FALSE(root.Findslotfornail(nail));
  EXPECT_EQ(nail->slot_item, nullptr);
  EXPECT_EQ(hole->nail_item, nullptr);
  FakeNail* far = Make<FakeNail>({0.01f, 0, 0});
  hole->hasNail = true;
  EXPECT_FALSE(root.Findslotfornail(far));
}

// A null nail logs exactly one error and is reported as not found.
TEST_F(RootLevelTest, NullNailIsAnErrorAndFalse) {
  enginetest::LogCapture log;
  EXPECT_FALSE(root.Findslotfornail(nullptr));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// 1.001 rounds to 1.00, so b lands on a's key. The map keeps one entry, the newer, and the older
// item is returned once.
TEST_F(RootLevelTest, ANewHoleOrLockAtAnOccupiedKeyReplacesAndReturnsTheOld) {
  FakeSlot* a = Make<FakeSlot>({1, 1, 0});
  FakeSlot* b = Make<FakeSlot>({1.001f, 1, 0});
  root.AddSlot(a);
  root.AddSlot(b);
  EXPECT_EQ(a->returns, 1);
  EXPECT_EQ(root.litsslot_mydictionary.size(), 1u);
  EXPECT_EQ(root.litsslot_mydictionary.Find("(1.00, 1.00, 0.00)"), b);
  FakeLock* l1 = Make<FakeLock>();
  FakeLock* l2 = Make<FakeLock>();
  root.AddLock("(1.00, 1.00, 0.00)", l1);
  root.AddLock("(1.00, 1.00, 0.00)", l2);
  EXPECT_EQ(l1->returns, 1);
  EXPECT_EQ(l2->returns, 0);
}

// The old hole is the nail's parent, so returning it without detaching the nail would leave the
// nail under an item already given back. The nail moves up to the hole's own parent, and the links
// on both sides are cleared.
TEST_F(RootLevelTest, AReplacedHoleLetsGoOfItsNailAndTakesItsLockAlong) {
  auto* stage = engine::GameObject::Create("stage");
  FakeSlot* a = Make<FakeSlot>({2, 2, 0});
  a->transform()->SetParent(stage->transform());
  a->hasNail = true;
  root.AddSlot(a);
  FakeLock* lock = Make<FakeLock>();
  root.AddLock("(2.00, 2.00, 0.00)", lock);
  FakeNail* nail = Make<FakeNail>({2, 2, 0});
  ASSERT_TRUE(root.Findslotfornail(nail));
  root.AddNail(nail);
  FakeSlot* b = Make<FakeSlot>({2, 2, 0});
  root.AddSlot(b);
  EXPECT_EQ(a->returns, 1);
  EXPECT_EQ(lock->returns, 1);
  EXPECT_TRUE(root.litslock_mydictionary.empty());
  EXPECT_EQ(nail->transform()->parent(), stage->transform());
  EXPECT_EQ(nail->slot_item, nullptr);
  EXPECT_EQ(a->nail_item, nullptr);
  // The new hole can take the nail.
  b->hasNail = true;
  // The nail never left the nail map, so the new hole finds it by key once hasNail is set.
  root.Findsnailforslot(b);
  EXPECT_EQ(b->nail_item, nail);
  EXPECT_EQ(nail->transform()->parent(), b->transform());
}

// n2 is linked to the hole before AddNail removes n1 from the map. Removing n1 must therefore
// leave the hole's nail_item alone, as it already points to n2.
TEST_F(RootLevelTest, ASecondNailAtAKeyReplacesTheFirstAndTheFirstGoesBack) {
  FakeSlot* hole = Make<FakeSlot>({0, 0, 0});
  hole->hasNail = true;
  root.AddSlot(hole);
  FakeNail* n1 = Make<FakeNail>({0, 0, 0});
  root.Findslotfornail(n1);
  root.AddNail(n1);
  FakeNail* n2 = Make<FakeNail>({0, 0, 0});
  root.Findslotfornail(n2);
  root.AddNail(n2);
  EXPECT_EQ(root.litsnail_mydictionary.size(), 1u);
  EXPECT_EQ(root.litsnail_mydictionary.Find("(0.00, 0.00, 0.00)"), n2);
  EXPECT_EQ(hole->nail_item, n2);
  EXPECT_EQ(n1->returns, 1);
  root.ClearRoot();
  // A replaced nail is no longer in the map, so clearing returns n2 alone.
  EXPECT_EQ(n1->returns, 1);  // not returned twice
  EXPECT_EQ(n2->returns, 1);
}

}  // namespace
