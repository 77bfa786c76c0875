// Layer keys and the nail layer assignment: shared layers, freed keys, the superset fallback and re-sort mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/layer_keys.h"
#include "game/puzzle/level_builder_base.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/nail_layer_controller.h"
#include "game/puzzle/slot_item.h"
#include "tests/puzzle/puzzle_test.h"

namespace puzzletest {
namespace {

using game::LayerKeys;
using game::Nail_Item;
using game::NailLayerController;

// A key has one character per board layer, maxLayerBoard - 6 in all, and starts as all X. Each
// input is an index that turns its character into y, so {1, 4, 5} with 12 gives "XyXXyy". Repeated
// inputs change nothing, and an index outside the key, such as 5 or -1 with three characters, is
// ignored.
TEST(LayerKeys, Table) {
  struct Case {
    int maxLayerBoard;
    std::vector<int> inputs;
    std::string key;
  } cases[] = {
      {9, {}, "XXX"},         {9, {0}, "yXX"},        {9, {0, 2}, "yXy"}, {9, {2, 0, 2}, "yXy"},
      {9, {5}, "XXX"},        {9, {-1}, "XXX"},       {7, {0}, "y"},      {12, {1, 4, 5}, "XyXXyy"},
      {6, {0}, ""},
  };
  for (const Case& c : cases) {
    std::string allx = LayerKeys::AllX(c.maxLayerBoard);
    // The length stops at zero, so a maxLayerBoard of 6 gives an empty key, and input 0 then has
    // no character to mark.
    EXPECT_EQ(allx.size(), static_cast<size_t>(std::max(0, c.maxLayerBoard - 6)));
    EXPECT_EQ(LayerKeys::Make(allx, c.inputs), c.key) << c.maxLayerBoard;
  }
}

// The result is an index into the list, not the layer stored beside the key. A candidate must
// carry every y of the wanted key. For "XyX", "yyy" has two extra marks and "Xyy" has one, while
// "yXX" lacks the needed mark, so index 1 wins.
TEST(LayerKeys, ClosestSupersetPrefersFewestMarksAndTheLastAmongEquals) {
  std::vector<std::pair<std::string, int>> keys{{"yyy", 28}, {"Xyy", 29}, {"yXX", 30}};
  EXPECT_EQ(LayerKeys::ClosestSuperset(keys, "XyX"), 1);
  // An exact match counts as a superset with no extra marks.
  EXPECT_EQ(LayerKeys::ClosestSuperset(keys, "yXX"), 2);
  EXPECT_EQ(LayerKeys::ClosestSuperset(keys, "yyX"), 0);
  std::vector<std::pair<std::string, int>> equals{{"yyX", 20}, {"Xyy", 21}};
  // Both candidates have one extra mark, so the later entry is taken.
  EXPECT_EQ(LayerKeys::ClosestSuperset(equals, "XyX"), 1);
  std::vector<std::pair<std::string, int>> none{{"yXX", 20}, {"XXy", 21}, {"yXy", 22}};
  EXPECT_EQ(LayerKeys::ClosestSuperset(none, "XyX"), -1);
}

// The empty load keeps any level from being built; the tests only set MaxLayerBoard on this
// component.
class Builder : public game::LevelBuilderBase {
 public:
  void LoadLevelGame(int) override {}
};

class LayerAssignmentTest : public PuzzleTest {
 protected:
  // The base set-up resets the engine, so it has to run before the two objects are created.
  void SetUp() override {
    PuzzleTest::SetUp();
    m_builder = engine::GameObject::Create("builder")->AddComponent<Builder>();
    m_cw = engine::GameObject::Create("ControllerWexo")->AddComponent<game::ControllerWexo>();
  }
  NailLayerController& layers() { return m_cw->nailLayerController; }
  // MaxLayerBoard is set before the layers are set up because the nail layers start just above it:
  // 9 makes 10 the first nail layer, 27 makes it 28.
  void Stage(int maxLayerBoard) {
    m_builder->MaxLayerBoard = maxLayerBoard;
    layers().ClearLayer();
    layers().SetupLayerBoard();
    layers().SetupLayer();
  }
  // The nail is registered under a running key ("0n", "1n") instead of its position, so nails
  // never replace each other in the map. The x position matters only where a test depends on
  // distance.
  Nail_Item* NewNail(float x) {
    engine::GameObject* g = engine::GameObject::Create("nail");
    g->SetTag("Nail");
    g->transform()->SetPosition({x, 0, 0});
    auto* n = g->AddComponent<Nail_Item>();
    std::string key = std::to_string(m_count++);
    key.append("n");
    m_cw->rootlevel->litsnail_mydictionary.Set(key, n);
    return n;
  }
  // InputNumber returns the layer, and the helper puts it on the game object, where later checks
  // read it.
  int Assign(Nail_Item* n, const std::vector<int>& inputs) {
    int layer = layers().InputNumber(inputs, n);
    n->gameObject()->SetLayer(layer);
    return layer;
  }
  Builder* m_builder = nullptr;
  game::ControllerWexo* m_cw = nullptr;
  int m_count = 0;
};

// Input i stands for board layer 7 + i, so {0, 2} pins layers 7 and 9. The order of the inputs
// does not matter: {2, 0} builds the same key "yXy" and gets the same layer 10.
TEST_F(LayerAssignmentTest, NailsPinningTheSameSetShareALayer) {
  Stage(9);
  Nail_Item* a = NewNail(0);
  Nail_Item* b = NewNail(1);
  Nail_Item* c = NewNail(2);
  int la = Assign(a, {0, 2});
  EXPECT_EQ(la, 10);
  EXPECT_EQ(Assign(b, {2, 0}), la);
  // "yXy" would cover this nail too, but unused layers remain, so the new key gets its own layer,
  // 11.
  int lc = Assign(c, {0});
  EXPECT_EQ(lc, 11);
  EXPECT_EQ(a->keyLayer, "yXy");
  EXPECT_EQ(c->keyLayer, "yXX");
  // The shared layer passes through the boards it pins and blocks the others.
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(la, 7));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(la, 8));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(la, 9));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(lc, 7));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(lc, 9));
  // Board layers collide only within themselves.
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(8, 8));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(7, 9));
}

// A key stays taken while at least one nail uses it. Moving a to layer 31 leaves "XyX" on layer 10
// for b; only when b leaves as well does LayerOf report -1.
TEST_F(LayerAssignmentTest, ANailPinningNothingGetsLayer31AndFreesItsKey) {
  Stage(9);
  Nail_Item* a = NewNail(0);
  Nail_Item* b = NewNail(1);
  Assign(a, {1});
  Assign(b, {1});
  ASSERT_EQ(layers().LayerOf("XyX"), 10);
  EXPECT_EQ(Assign(a, {}), 31);
  EXPECT_EQ(layers().LayerOf("XyX"), 10);  // b still uses it
  EXPECT_EQ(Assign(b, {}), 31);
  EXPECT_EQ(layers().LayerOf("XyX"), -1);  // freed
  EXPECT_EQ(b->keyLayer, "XXX");
  EXPECT_EQ(b->keyLayerPre, "XXX");
}

TEST_F(LayerAssignmentTest, ALayerOutsideTheMatrixIsLoggedAndSkipped) {
  Stage(9);
  LogCaptureLines log;
  layers().ResetLayer(40);
  EXPECT_TRUE(log.Contains("goa tri loi gap phai la 40"));
}

// The list has 30 consecutive entries whatever their range, here 10 to 39. Only those up to 30 are
// counted as usable, 10 to 30 making 21, since 31 is the layer of nails that pin nothing.
TEST_F(LayerAssignmentTest, NineBoardLayersLeaveTwentyOneNailLayers) {
  Stage(9);
  EXPECT_EQ(layers().allxstring, "XXX");
  ASSERT_EQ(layers().ListDefaultFullLayer.size(), 30u);
  EXPECT_EQ(layers().ListDefaultFullLayer.front(), 10);
  EXPECT_EQ(layers().ListDefaultFullLayer.back(), 39);
  int usable = 0;
  for (int l : layers().ListDefaultFullLayer) usable += l <= 30;
  EXPECT_EQ(usable, 21);
}

// A scene that once had many board layers keeps MaxLayerBoard high: three board layers in play, three nail layers.
class FullLayersTest : public LayerAssignmentTest {
 protected:
  // With 27 the list starts at 28, so 28, 29 and 30 are the only usable nail layers, and three
  // different keys exhaust them.
  void SetUp() override {
    LayerAssignmentTest::SetUp();
    Stage(27);
    ASSERT_EQ(layers().ListDefaultFullLayer.front(), 28);
  }
};

// The first three nails use up the layers, so {1} must share. Both the first key (marks 0, 1, 2)
// and the second (marks 1, 2) cover it; the second has fewer extra marks, hence layer 29.
TEST_F(FullLayersTest, SharesTheClosestSupersetRatherThanTheWidest) {
  EXPECT_EQ(Assign(NewNail(0), {0, 1, 2}), 28);
  EXPECT_EQ(Assign(NewNail(1), {1, 2}), 29);
  EXPECT_EQ(Assign(NewNail(2), {0}), 30);
  Nail_Item* n = NewNail(3);
  EXPECT_EQ(Assign(n, {1}), 29);
  // Sharing still counts as an error, although the nail got a layer and does not join the waiting
  // list.
  EXPECT_EQ(layers().checkerror, 1);
  // The nail takes over the key of the layer it shares, not the one its own input would give. The
  // length is 1 + 2 + 18 = 21, which is 27 - 6.
  EXPECT_EQ(n->keyLayer, std::string("X") + "yy" + std::string(18, 'X'));
  EXPECT_TRUE(layers().dictionaryNaillError.empty());
}

// None of the three keys in use marks index 1, so nothing can be shared. The nail keeps the all-X
// key, and the waiting list stores its inputs with it so that a layer can be assigned later.
TEST_F(FullLayersTest, WithNoSupersetTheNailWaitsOnLayer6) {
  Assign(NewNail(0), {0});
  Assign(NewNail(1), {2});
  Assign(NewNail(2), {0, 2});
  Nail_Item* n = NewNail(3);
  EXPECT_EQ(Assign(n, {1}), 6);
  EXPECT_EQ(layers().checkerror, 1);
  ASSERT_EQ(layers().dictionaryNaillError.size(), 1u);
  EXPECT_EQ(layers().dictionaryNaillError[0].first, std::vector<int>{1});
  EXPECT_EQ(layers().dictionaryNaillError[0].second, n);
  EXPECT_EQ(n->keyLayer, layers().allxstring);
}

// The far nail is queued first, so queue order alone would pick it. Measured from a at x = 0, the
// distances are 9 and 1.5, and the nearer nail wins.
TEST_F(FullLayersTest, AFreedLayerGoesToTheNearestWaitingNail) {
  Nail_Item* a = NewNail(0);
  Assign(a, {0});
  Assign(NewNail(1), {2});
  Assign(NewNail(2), {0, 2});
  Nail_Item* far = NewNail(9);
  Nail_Item* near = NewNail(1.5f);
  EXPECT_EQ(Assign(far, {1}), 6);
  EXPECT_EQ(Assign(near, {1, 2}), 6);  // no superset of "Xyy" either
  ASSERT_EQ(layers().dictionaryNaillError.size(), 2u);
  // a moves away from its boards: its key "yXX" is free, and the nail nearest to where a stood takes the layer.
  EXPECT_EQ(Assign(a, {}), 31);
  EXPECT_EQ(near->gameObject()->layer(), 28);
  EXPECT_EQ(far->gameObject()->layer(), 6);
  ASSERT_EQ(layers().dictionaryNaillError.size(), 1u);
  EXPECT_EQ(layers().dictionaryNaillError[0].second, far);
  // Layer 28 now follows the new owner's inputs {1, 2}: it passes through 8 and 9 and blocks 7,
  // the one board layer the old key "yXX" let through.
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(28, 8));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(28, 9));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(28, 7));
}

// The fourth nail finds no superset, which raises checkerror. The re-sort then puts all nails on
// layer 6, drops the assigned keys, refills the layer list and resets the error count.
TEST_F(FullLayersTest, ALoadWithErrorsTurnsOnReSortMode) {
  std::vector<Nail_Item*> nails;
  for (auto inputs : std::vector<std::vector<int>>{{0}, {2}, {0, 2}, {1}}) {
    nails.push_back(NewNail(static_cast<float>(nails.size())));
    Assign(nails.back(), inputs);
  }
  ASSERT_GT(layers().checkerror, 0);
  layers().Sapxeplaithutu();
  EXPECT_TRUE(layers().FindnewTypeNail);
  for (Nail_Item* n : nails) EXPECT_EQ(n->gameObject()->layer(), 6);
  EXPECT_TRUE(layers().keyValuePairs.empty());
  EXPECT_EQ(layers().checkerror, 0);
  EXPECT_EQ(layers().ListDefaultFullLayer.size(), 30u);
}

// With checkerror still 0 the same call changes nothing: the nail stays on 28 and the mode stays
// off.
TEST_F(FullLayersTest, ALoadWithoutErrorsKeepsTheLayers) {
  Nail_Item* n = NewNail(0);
  Assign(n, {0});
  layers().Sapxeplaithutu();
  EXPECT_FALSE(layers().FindnewTypeNail);
  EXPECT_EQ(n->gameObject()->layer(), 28);
}

}  // namespace
}  // namespace puzzletest
