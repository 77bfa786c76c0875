// The stage builder, headless: placing, pinning, layers, fallbacks and pool reuse on small fixture levels.

#include "game/stage_builder/load_data_base.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/hinge_joint_2d.h"
#include "engine/render/camera.h"
#include "game/skins/data_manager_wexo.h"
#include "game/level_format/position_key.h"
#include "game/level_format/level_bounds.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/puzzle_skin.h"
#include "tests/engine/core/engine_test.h"
#include "tests/stage_builder/builder_scene.h"

namespace {

using buildertest::BuilderScene;
using engine::Vector3;

// The loader compares paths exactly, so this must match the builder's path character for
// character, backslashes included.
constexpr const char* kEasy1 = "Wexo\\Level\\Easy\\data_1";

// Writes one board entry: the kind, two tildes, then a JSON record. Callers join entries with
// "||". The extra text lands just before the closing brace, so it has to begin with a comma.
std::string Bar(float x, float y, int layer, const std::string& extra = "") {
  return "board:bar~~{\"pos\":{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
         ",\"z\":0},\"scale\":{\"x\":1,\"y\":1,\"z\":1},\"layer\":" + std::to_string(layer) + extra + "}";
}

// Every test starts with the fixture stage as the easy stage of level 1. A test that needs another
// stage overwrites or erases that text before it loads.
class BuilderTest : public BuilderScene {
 protected:
  void SetUp() override {
    BuilderScene::SetUp();
    files[kEasy1] = buildertest::FixtureText("builder_stage.txt");
    ASSERT_FALSE(files[kEasy1].empty()) << "fixture missing";
  }
  // `at` throws on a bad index, so a board that was not built fails the test instead of reading
  // past the list.
  game::Board_Item* Board(size_t i) { return root().listboard.at(i); }
  // A hidden nail leaves a joint that is switched off, so this can be lower than the number of
  // joints. Board 0 of the fixture has three joints and two enabled ones.
  static int EnabledJoints(const game::Board_Item* b) {
    return static_cast<int>(std::count_if(b->joints().begin(), b->joints().end(),
                                          [](const engine::HingeJoint2D* j) { return j->enabled(); }));
  }
};

// No frame runs between the load and the checks, so all placing has to be done when LoadLevelGame
// returns.
TEST_F(BuilderTest, PlacesEveryEntryOfTheFixture) {
  enginetest::LogCapture log;
  builder->LoadLevelGame(1);
  EXPECT_EQ(builder->loadedPath, kEasy1);
  // Entries that are skipped have to be counted off too, or this would not come back to zero.
  EXPECT_EQ(builder->itemCount, 0);
  ASSERT_EQ(root().listboard.size(), 3u);
  // Holes: the entry after a line break is not read; 1.5 and 1.504 share a key, the later one stays.
  EXPECT_EQ(root().litsslot_mydictionary.size(), 5u);
  // The hidden nail is not among these two; it goes into a list of its own.
  EXPECT_EQ(root().litsnail_mydictionary.size(), 2u);
  EXPECT_EQ(root().litslock_mydictionary.size(), 1u);
  EXPECT_EQ(root().listHiddenNail.size(), 1u);
  EXPECT_EQ(root().listkey.size(), 1u);
  EXPECT_EQ(root().listBoom.size(), 1u);
  EXPECT_EQ(root().listad.size(), 1u);
  EXPECT_EQ(root().listBoomBoard.size(), 1u);
  ASSERT_NE(root().bgItem, nullptr);
  EXPECT_FLOAT_EQ(root().bgItem->transform()->position().z, 6);  // the later background
  EXPECT_TRUE(log.Contains("entry skipped"));                    // the broken and the unknown entries
  // Finished: timer restarted, board count taken, layers ready.
  EXPECT_EQ(timer.resets, 1);
  EXPECT_GE(timer.textResets, 1);
  EXPECT_EQ(flow->totalWood, 3);
  // This is the physics layer of the second board: record layer 2 plus 7.
  EXPECT_EQ(builder->MaxLayerBoard, 9);
  EXPECT_FALSE(controller->nailLayerController.allxstring.empty());
  // One load reports one start, which is the base for the count of two in the missing-file test.
  EXPECT_EQ(servicestest::TestAnalytics().Count("level_start"), 1);
  EXPECT_EQ(game::GameMonitor::Instance().start_match_utc.ToString(), "2026-03-14 09:26:53");
}

// Record layer 0 becomes physics layer 7 and sorting order 5, and record layer 2 becomes 9 and 7.
// Both are the record's layer plus a constant, so the layers keep their order.
TEST_F(BuilderTest, BoardsTakeTheirRecord) {
  builder->LoadLevelGame(1);
  game::Board_Item* a = Board(0);
  EXPECT_EQ(a->transform()->parent(), mainParent);
  EXPECT_EQ(a->gameObject()->layer(), 7);
  EXPECT_EQ(a->spritemain->sortingOrder, 5);
  EXPECT_EQ(a->boardinfomation.material, "oak");
  EXPECT_EQ(a->materialBoard, nullptr);  // no such material resource: drawn without one
  EXPECT_EQ(Board(1)->gameObject()->layer(), 9);
  EXPECT_EQ(Board(1)->spritemain->sortingOrder, 7);
  EXPECT_TRUE(a->rb->isKinematic());
  EXPECT_EQ(a->outline()->sharedMaterial(), catalogue->physicMaterial);
  // The bomb board rides on the second board.
  game::BoomBoardItem* bomb = root().listBoomBoard[0];
  EXPECT_EQ(bomb->BoardItemParent, Board(1));
  EXPECT_EQ(bomb->gameObject()->layer(), 0);  // it meets the boards of every layer
  // As a child of the board the bomb moves with it, which is why its position and scale are
  // checked in the board's own space.
  EXPECT_EQ(bomb->transform()->parent(), Board(1)->transform());
  EXPECT_FLOAT_EQ(bomb->transform()->localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(bomb->transform()->localScale().x, 0.3f);
}

// The scale of 0.5 by 2 goes into the outline and the anchors. The template's corner (2, 0.5)
// becomes (2 * 0.5, 0.5 * 2) = (1, 1). The board itself stays at scale 1; scaling it too would
// apply the stretch twice and bring the half width down to 0.5.
TEST_F(BuilderTest, SlicedBoardsStretchOutlineAndAnchorsNotTheBoard) {
  builder->LoadLevelGame(1);
  game::Board_Item* s = Board(2);
  EXPECT_EQ(s->spritemain->drawMode, engine::SpriteDrawMode::Sliced);
  EXPECT_FLOAT_EQ(s->spritemain->size.x, 3);
  EXPECT_FLOAT_EQ(s->spritemain->size.y, 1);
  EXPECT_FLOAT_EQ(s->spritemain->transform()->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(s->spritemain->transform()->localScale().y, 2);
  EXPECT_FLOAT_EQ(s->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(s->x, 0.5f);
  EXPECT_FLOAT_EQ(s->y, 2);
  EXPECT_FLOAT_EQ(s->outline()->GetPath(0)[1].x, 1);
  EXPECT_FLOAT_EQ(s->outline()->GetPath(0)[2].y, 1);
  EXPECT_FLOAT_EQ(s->positionAnchor[2]->localPosition().x, 1);
  EXPECT_FLOAT_EQ(s->positionAnchor[2]->localPosition().y, 1);
  // An unsliced board keeps the template's outline and takes the scale itself.
  EXPECT_FLOAT_EQ(Board(0)->outline()->GetPath(0)[1].x, 2);
  EXPECT_EQ(Board(0)->spritemain->drawMode, engine::SpriteDrawMode::Simple);
}

// The key rounds to two decimals, so 1.504 and 1.5 both give 1.50, and -1.496 gives -1.50. That
// lets a nail and a hole with slightly different positions find each other, whichever is read
// first.
TEST_F(BuilderTest, HolesAndNailsLinkInEitherFileOrder) {
  builder->LoadLevelGame(1);
  // Nail entry first, hole entry (at 1.504) later.
  game::Nail_Item* right = NailAt("(1.50, 1.00, 0.00)");
  game::Slot_Item* rightHole = HoleAt("(1.50, 1.00, 0.00)");
  ASSERT_NE(right, nullptr);
  ASSERT_NE(rightHole, nullptr);
  EXPECT_EQ(rightHole->nail_item, right);
  EXPECT_EQ(right->slot_item, rightHole);
  EXPECT_EQ(right->preslot_item, rightHole);
  // The nail hangs under its hole, so the drawn size below is read as the total scale, parents
  // included.
  EXPECT_EQ(right->transform()->parent(), rightHole->transform());
  // Hole entry first, nail entry (at -1.496) later.
  game::Nail_Item* left = NailAt("(-1.50, 1.00, 0.00)");
  game::Slot_Item* leftHole = HoleAt("(-1.50, 1.00, 0.00)");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(leftHole->nail_item, left);
  EXPECT_EQ(left->slot_item, leftHole);
  // Drawn scale 1.35 times the record's.
  EXPECT_NEAR(left->transform()->lossyScale().x, 0.675f, 1e-5f);
  EXPECT_NEAR(left->transform()->lossyScale().z, 1.0f, 1e-5f);
  // The record keeps its own 0.5 and not the drawn 0.675, because the size of the holes cut in
  // boards is worked out from the record.
  EXPECT_EQ(left->nail.scale.x, 0.5f);
  // The free hole has no nail.
  EXPECT_EQ(HoleAt("(-3.00, -3.00, 0.00)")->nail_item, nullptr);
}

// Checks how the items attached to a hole refer to it: the lock is its child, and the key and the
// ad are reached through the hole's own fields.
TEST_F(BuilderTest, LocksKeysAdsBombsAndKeys) {
  builder->LoadLevelGame(1);
  game::Slot_Item* locked = HoleAt("(-3.00, 3.00, 0.00)");
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->hasLock);
  game::Lock_Item* lock = root().litslock_mydictionary.Find("(-3.00, 3.00, 0.00)");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->transform()->parent(), locked->transform());
  EXPECT_NEAR(lock->spriteRenderer->transform()->eulerAngles().z, 30, 1e-3f);
  EXPECT_NEAR(lock->spriteRenderer->transform()->localScale().x, 1.0f, 1e-5f);  // half of scale 2
  // The first lock of the scene is white; key and lock share it and the key sits at the offset.
  ASSERT_NE(locked->keyNew_Item, nullptr);
  // The key points back to the hole it opens, not to the lock item.
  EXPECT_EQ(locked->keyNew_Item->slotItemLock, locked);
  EXPECT_EQ(locked->keyNew_Item->color, engine::Color::White());
  EXPECT_EQ(lock->color, engine::Color::White());
  EXPECT_FLOAT_EQ(locked->keyNew_Item->transform()->localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(locked->keyNew_Item->transform()->localPosition().y, -0.25f);
  // One lock was built, so one colour has been handed out. The key took the lock's colour instead
  // of drawing a second one.
  EXPECT_EQ(builder->colorLength, 1);

  game::Slot_Item* adHole = HoleAt("(3.00, 3.00, 0.00)");
  ASSERT_NE(adHole->Aditem, nullptr);
  EXPECT_EQ(adHole->Aditem, root().listad[0]);
  // The ad sits 0.1 to the right of and 0.1 above its hole at (3, 3).
  EXPECT_NEAR(adHole->Aditem->transform()->position().x, 3.1f, 1e-5f);
  EXPECT_NEAR(adHole->Aditem->transform()->position().y, 3.1f, 1e-5f);

  game::Boom_Item* boom = root().listBoom[0];
  EXPECT_EQ(boom->TypeBoom, game::TypeBoom::Timer);
  // TimeDeath 30 is built as 31; the first tick comes at once and shows 30.
  EXPECT_EQ(boom->IntTime(), 30);
  EXPECT_TRUE(boom->running());
  EXPECT_EQ(root().listkey[0]->sortingOrder, 100);
}

// The delay is 0.15 s: after 8 frames (0.133 s) the boards are still held, after 10 (0.167 s) they
// are free. Joints have to exist before a board turns dynamic, or it would start to fall.
TEST_F(BuilderTest, PinningWaitsAFractionOfASecond) {
  builder->LoadLevelGame(1);
  for (game::Board_Item* b : root().listboard) EXPECT_TRUE(b->joints().empty());
  Frames(8);  // 0.133 s
  for (game::Board_Item* b : root().listboard) EXPECT_TRUE(b->rb->isKinematic());
  Frames(2);  // past 0.15 s
  // Joints are checked on board 0 because the sliced board gets none, yet every board is let go.
  EXPECT_FALSE(Board(0)->joints().empty());
  for (game::Board_Item* b : root().listboard) EXPECT_FALSE(b->rb->isKinematic());
}

// A nail through two boards cuts a hole in each, and each hole has its own hinge, so the boards
// can swing independently.
TEST_F(BuilderTest, ANailOverTwoLayersPinsBoth) {
  BuildAndPin(1);
  game::Nail_Item* right = NailAt("(1.50, 1.00, 0.00)");
  ASSERT_EQ(right->listSlotBoardItem.size(), 2u);
  std::vector<game::Board_Item*> pinned;
  for (game::Slot_board_Item* h : right->listSlotBoardItem) {
    ASSERT_NE(h->hingeJointInSlot, nullptr);
    EXPECT_TRUE(h->hingeJointInSlot->enabled());
    EXPECT_TRUE(h->hingeJointInSlot->enableCollision());
    // With no connected body a hinge holds the board to a fixed point in the world, not to the
    // nail's own body.
    EXPECT_EQ(h->hingeJointInSlot->connectedBody(), nullptr);
    // The mask stays off while a nail fills the hole; the holes left by hidden nails show it.
    EXPECT_FALSE(h->maskShown());
    pinned.push_back(h->boardItemParent);
    EXPECT_EQ(h->transform()->parent(), h->boardItemParent->transform());
    EXPECT_NEAR(h->transform()->localScale().x, 0.85f, 1e-5f);  // 0.5 / 1 * 1.7
    EXPECT_EQ(h->spriteBorder->sortingOrder, h->boardItemParent->boardinfomation.layer + 6);
  }
  EXPECT_EQ(pinned, (std::vector<game::Board_Item*>{Board(0), Board(1)}));
  // Its layer key marks board layers 0 and 2.
  EXPECT_EQ(right->keyLayer, "yXy");
  EXPECT_GE(right->gameObject()->layer(), 10);
  EXPECT_LE(right->gameObject()->layer(), 30);
  // Record layers 0 and 2 are physics layers 7 and 9. The nail ignores them so that the boards it
  // pins can turn around it, while a board on layer 8 still bumps into it.
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(right->gameObject()->layer(), 7));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(right->gameObject()->layer(), 9));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(right->gameObject()->layer(), 8));
}

// Being in a board's nail list means that the search found the nail near the board; a hole also
// needs the board's shape to contain the point. Board 1 is centred at 0.6 with half width 2, so
// its left edge is at -1.4 and the nail near -1.5 lies outside.
TEST_F(BuilderTest, ARejectingShapeListsTheNailButCutsNoHole) {
  BuildAndPin(1);
  game::Nail_Item* left = NailAt("(-1.50, 1.00, 0.00)");
  // Board 1 spans x from -1.4: the search square reaches it, its rectangle does not hold the nail.
  EXPECT_NE(std::find(Board(1)->listnail.begin(), Board(1)->listnail.end(), left), Board(1)->listnail.end());
  ASSERT_EQ(left->listSlotBoardItem.size(), 1u);
  EXPECT_EQ(left->listSlotBoardItem[0]->boardItemParent, Board(0));
  // Just the first letter is marked, so the nail goes on colliding with board 1, which it does not
  // pin.
  EXPECT_EQ(left->keyLayer, "yXX");
}

// An anchor is the nail's place in the board's space plus a small lean. For board 1 that is 1.5 -
// 0.6 = 0.9, less 0.02.
TEST_F(BuilderTest, HingeAnchorsLeanTowardsTheCentreLine) {
  BuildAndPin(1);
  game::Nail_Item* right = NailAt("(1.50, 1.00, 0.00)");
  // Board 0 stands at x = 0: +0.02; board 1 at x = 0.6: -0.02 (neither sprite is a bar sprite).
  engine::HingeJoint2D* j0 = right->listSlotBoardItem[0]->hingeJointInSlot;
  engine::HingeJoint2D* j1 = right->listSlotBoardItem[1]->hingeJointInSlot;
  EXPECT_NEAR(j0->anchor().x, 1.5f + 0.02f, 1e-4f);
  EXPECT_NEAR(j0->anchor().y, 0, 1e-4f);
  EXPECT_NEAR(j1->anchor().x, 0.9f - 0.02f, 1e-4f);
}

// The hidden nail at x = 0.25 crosses boards 0 and 1 and opens a hole in both. A switched-off
// joint marks the place without holding the board. The expected anchors are 0.25 on board 0 and
// 0.25 - 0.6 = -0.35 on board 1.
TEST_F(BuilderTest, HiddenNailsOpenHolesWithDisabledJoints) {
  BuildAndPin(1);
  int hidden = 0;
  for (game::Board_Item* b : {Board(0), Board(1)}) {
    for (game::Slot_board_Item* h : b->listslot) {
      ASSERT_NE(h->hingeJointInSlot, nullptr);
      // Enabled joints belong to visible nails, so they are passed over and just the open holes
      // are counted.
      if (h->hingeJointInSlot->enabled()) continue;
      ++hidden;
      EXPECT_TRUE(h->maskShown());
      // Anchored exactly at the point (no offset), where the hole sits on the board.
      EXPECT_NEAR(h->hingeJointInSlot->anchor().x, 0.25f - b->boardinfomation.pos.x, 1e-4f);
      EXPECT_NEAR(h->transform()->localPosition().x, h->hingeJointInSlot->anchor().x, 1e-4f);
    }
  }
  EXPECT_EQ(hidden, 2);
  // Board 0: two pins and the hidden hole; only the pins hold it.
  EXPECT_EQ(Board(0)->listslot.size(), 3u);
  EXPECT_EQ(EnabledJoints(Board(0)), 2);
  EXPECT_TRUE(Board(0)->CheckHigle());
  EXPECT_TRUE(Board(2)->listslot.empty());  // the sliced board hangs on nothing
}

// After one full build the pools hold all that the stage needs. If the object count grows on a
// reload, some item was not given back or was not reused.
TEST_F(BuilderTest, ReloadThroughClearRootMakesNoNewObjects) {
  BuildAndPin(1);
  Frames(2);
  const size_t objects = engine::World::Instance().ObjectCount();
  for (int i = 0; i < 3; ++i) {
    flow->LoadLevel();
    Frames(12);
    EXPECT_EQ(engine::World::Instance().ObjectCount(), objects) << "reload " << i;
  }
  EXPECT_EQ(root().listboard.size(), 3u);
  EXPECT_EQ(NailAt("(1.50, 1.00, 0.00)")->listSlotBoardItem.size(), 2u);
  // Two pins and one hidden hole. Joints left from an earlier use would raise this with every
  // reload.
  EXPECT_EQ(Board(0)->joints().size(), 3u);  // old joints went with the old use
  EXPECT_FLOAT_EQ(Board(2)->outline()->GetPath(0)[1].x, 1);  // stretched once, not twice
  EXPECT_EQ(flow->totalWood, 3);
  // The first load and three reloads.
  EXPECT_EQ(timer.resets, 4);
}

// The pointers are taken before the clear and used after it. That works because clearing puts
// items back in their pools instead of destroying them.
TEST_F(BuilderTest, ClearedItemsWaitInactiveUnderTheController) {
  BuildAndPin(1);
  game::Board_Item* board = Board(0);
  game::Nail_Item* nail = NailAt("(1.50, 1.00, 0.00)");
  game::Slot_Item* hole = HoleAt("(1.50, 1.00, 0.00)");
  game::Lock_Item* lock = root().litslock_mydictionary.Find("(-3.00, 3.00, 0.00)");
  root().ClearRoot();
  for (engine::Component* item : std::vector<engine::Component*>{board, nail, hole, lock}) {
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->transform()->parent(), controller->transform());
  }
  EXPECT_TRUE(root().listboard.empty());
}

// The sliced use leaves a stretched sprite, outline and anchors on the pooled board. The plain
// entry must undo all three: the outline corner goes from 1 back to the template's 2.
TEST_F(BuilderTest, ABoardUsedSlicedComesBackPlainForAnUnslicedEntry) {
  files[kEasy1] = R"(board:bar~~{"pos":{"x":0,"y":0,"z":0},"scale":{"x":0.5,"y":2,"z":1},"sliced":{"x":3,"y":1}})";
  BuildAndPin(1);
  game::Board_Item* board = Board(0);
  ASSERT_EQ(board->spritemain->drawMode, engine::SpriteDrawMode::Sliced);
  files[kEasy1] = Bar(0, 0, 0);
  flow->LoadLevel();
  Frames(12);
  // Without this check a fresh board would pass the rest of the test and prove nothing about
  // reuse.
  ASSERT_EQ(Board(0), board);  // the same pooled object
  EXPECT_EQ(board->spritemain->drawMode, engine::SpriteDrawMode::Simple);
  EXPECT_FLOAT_EQ(board->spritemain->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(board->outline()->GetPath(0)[1].x, 2);
  EXPECT_FLOAT_EQ(board->positionAnchor[1]->localPosition().x, 2);
}

// The board total covers the whole level, so the two boards of the second stage are added to the
// three of the first.
TEST_F(BuilderTest, TheDifficultStageAddsItsBoards) {
  files["Wexo\\Level\\Difficult\\1_data_super"] = Bar(0, 0, 0) + "||" + Bar(0, 3, 1);
  BuildAndPin(1);
  EXPECT_EQ(flow->totalWood, 3);
  auto* support = engine::GameObject::Create("HardSupport")->AddComponent<game::HardSupport>();
  // The idle phase is confirmed first, so the change seen later can be put down to starting the
  // difficult stage.
  ASSERT_EQ(support->phase(), game::HardSupport::Phase::Idle);
  flow->StartDifficlueLevel();
  Frames(12);
  EXPECT_EQ(builder->loadedPath, "Wexo\\Level\\Difficult\\1_data_super");
  EXPECT_EQ(root().listboard.size(), 2u);
  EXPECT_EQ(flow->totalWood, 5);
  EXPECT_NE(support->phase(), game::HardSupport::Phase::Idle);  // the support sequence began
}

TEST_F(BuilderTest, SwappedStagesPlayTheOtherFile) {
  // The swap table counts stages, two to a level: level 1 has stages 1 and 2, level 2 has 3 and 4.
  // Stage 4 is therefore the difficult stage of level 2, whose path begins with 2.
  catalogue->dictionarySwapLevel = {{1, 4}, {4, 1}};
  files["Wexo\\Level\\Difficult\\2_data_super"] = Bar(0, 0, 0);
  builder->LoadLevelGame(1);
  EXPECT_EQ(builder->loadedPath, "Wexo\\Level\\Difficult\\2_data_super");
  EXPECT_EQ(root().listboard.size(), 1u);
}

// A missing level does not stop play: the builder picks another one from 100 to 297.
TEST_F(BuilderTest, AMissingFilePlaysARandomLevel) {
  game::SavedLevel::level = 5;
  files.erase(kEasy1);
  // Every level in the random range gets a text, so any pick succeeds on the first try and the
  // result does not depend on the draw.
  for (int n = 100; n <= 297; ++n) files["Wexo\\Level\\Easy\\data_" + std::to_string(n)] = Bar(0, 0, 0);
  enginetest::LogCapture log;
  builder->LoadLevelGame(5);
  EXPECT_TRUE(log.Contains("Không tìm thấy file text có tên myTextFile trong thư mục Resources.Wexo\\Level\\Easy\\data_5"));
  EXPECT_GE(builder->loadedLevel, 100);
  EXPECT_LE(builder->loadedLevel, 297);
  EXPECT_EQ(builder->loadedPath, "Wexo\\Level\\Easy\\data_" + std::to_string(builder->loadedLevel));
  EXPECT_EQ(game::GameHud::Instance().caption, "Random");
  // The failed load and the random one each report a start. The last one still names level 5, the
  // player's saved level, and not the level that was drawn.
  EXPECT_EQ(servicestest::TestAnalytics().Count("level_start"), 2);
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(servicestest::TestAnalytics().Last("level_start"), "level"), "5");
  EXPECT_EQ(root().listboard.size(), 1u);
}

// With no texts the random picks fail as well, so the fallback has to give up at some point. The
// stage still finishes, which the single timer reset shows.
TEST_F(BuilderTest, NoLevelFilesAtAllEndsWithAnEmptyStageNotAHang) {
  files.clear();
  enginetest::LogCapture log;
  builder->LoadLevelGame(3);
  EXPECT_TRUE(log.Contains("the stage stays empty"));
  EXPECT_TRUE(root().listboard.empty());
  EXPECT_EQ(timer.resets, 1);
}

// The camera has to exist with its tag before the load, because the load is what sets its position
// and size.
TEST_F(BuilderTest, PastTheCatalogueARandomLevelWithNoticeAndCamera) {
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  game::SavedLevel::level = 1337;
  for (int n = 100; n <= 297; ++n) files["Wexo\\Level\\Easy\\data_" + std::to_string(n)] = Bar(0, 0, 0);
  builder->LoadLevelGame(1337);
  EXPECT_EQ(game::GameHud::Instance().notice, "New levels coming soon");
  EXPECT_EQ(game::GameHud::Instance().noticeColor, engine::Color::White());
  EXPECT_EQ(game::GameHud::Instance().caption, "Random");
  EXPECT_GE(builder->loadedLevel, 100);
  EXPECT_LE(builder->loadedLevel, 297);
  EXPECT_EQ(camera->transform()->position(), (Vector3{0, 0, -10}));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
  // Every stage load shows it again.
  builder->LoadLevelGame(1337);
  // Counts how often the notice was shown; the text alone would look the same after one load or
  // two.
  EXPECT_EQ(game::GameHud::Instance().notices, 2);
}

// Kind names are case-sensitive, so "Bar" is unknown. Unlike a broken entry, it ends the reading:
// the valid board after it is not built, while the one before it is pinned as usual.
TEST_F(BuilderTest, AnUnknownBoardKindStopsTheTextButTheStageFinishes) {
  files[kEasy1] = Bar(0, 0, 0) + "||board:Bar~~{}||" + Bar(0, 3, 1);
  enginetest::LogCapture log;
  BuildAndPin(1);
  EXPECT_TRUE(log.Contains("unknown board kind \"Bar\""));
  EXPECT_EQ(root().listboard.size(), 1u);
  EXPECT_EQ(timer.resets, 1);
  EXPECT_FALSE(Board(0)->rb->isKinematic());
}

// Three bad entries come before a good one: broken JSON, a bomb of unknown type and an unknown
// item kind. They are skipped one by one and the board after them is still built.
TEST_F(BuilderTest, BadEntriesAreSkippedAndCounted) {
  // The record then holds "layer" twice, 0 and 99. The 99 takes effect, and since 99 + 7 is far
  // past the last usable layer, the board ends on 30.
  files[kEasy1] = "slot:a~~{oops||spr:boom~~{\"type\":\"Bomb\"}||savable:ghost~~{}||" + Bar(0, 0, 0, ",\"layer\":99");
  enginetest::LogCapture log;
  BuildAndPin(1);
  EXPECT_EQ(builder->itemCount, 0);
  EXPECT_EQ(timer.resets, 1);
  EXPECT_TRUE(root().listBoom.empty());
  EXPECT_TRUE(log.Contains("neither Move nor Timer"));
  ASSERT_EQ(root().listboard.size(), 1u);
  EXPECT_EQ(Board(0)->gameObject()->layer(), 30);  // clamped into the shared board and nail layers
  // Reloading the same text skips (and reports) the same entries again.
  enginetest::LogCapture again;
  flow->LoadLevel();
  Frames(12);
  EXPECT_TRUE(again.Contains("entry 1: entry skipped"));
  EXPECT_TRUE(again.Contains("neither Move nor Timer"));
  EXPECT_EQ(timer.resets, 2);
  EXPECT_EQ(root().listboard.size(), 1u);
}

// The values are huge but still fit in a float. Such entries are placed, not dropped: three odd
// boards and the plain one make four. The frames that follow check that physics and pinning get
// through them.
TEST_F(BuilderTest, AbsurdNumbersDoNotStopTheStage) {
  files[kEasy1] = R"(board:bar~~{"pos":{"x":3e38,"y":1,"z":0},"scale":{"x":1,"y":1,"z":1}}||)"
                  R"(board:bar~~{"pos":{"x":0,"y":0,"z":0},"scale":{"x":1e30,"y":1,"z":1}}||)"
                  R"(board:bar~~{"pos":{"x":0,"y":0,"z":0},"rot":{"x":0,"y":0,"z":1e30}}||)"
                  R"(savable:nail~~{"pos":{"x":-3e38,"y":1,"z":0},"scale":{"x":1,"y":1,"z":1}}||)"
                  R"(slot:s~~{"pos":{"x":1,"y":2e38,"z":0},"scale":{"x":1,"y":1,"z":1},"hasNail":true}||)"
                  R"(savable:nailhidden~~{"pos":{"x":1e37,"y":1,"z":0},"scale":{"x":1,"y":1,"z":1}}||)" +
                  Bar(0, 0, 0);
  enginetest::LogCapture log;
  BuildAndPin(1);
  Frames(30);
  EXPECT_EQ(root().listboard.size(), 4u);
  // The hidden nail goes elsewhere, and the hole's "hasNail" does not create a nail by itself.
  EXPECT_EQ(root().litsnail_mydictionary.size(), 1u);
  EXPECT_EQ(timer.resets, 1);
  // The plain board comes last in the text, so its release shows that the odd ones before it did
  // not stop the pinning.
  EXPECT_FALSE(Board(3)->rb->isKinematic());
}

// The separators enclose nothing, so there is no entry whose handling could trigger the end of the
// stage; it has to finish anyway.
TEST_F(BuilderTest, AnEmptyTextFinishesAtOnce) {
  files[kEasy1] = "||||";
  BuildAndPin(1);
  EXPECT_EQ(timer.resets, 1);
  EXPECT_TRUE(root().listboard.empty());
}

// The reload comes after 3 frames (0.05 s), while the first load's pinning is still waiting. If
// that one ran as well, the nail would have four holes instead of two.
TEST_F(BuilderTest, ReloadingBeforeThePinningDoesNotPinTwice) {
  builder->LoadLevelGame(1);
  Frames(3);
  flow->LoadLevel();
  Frames(12);
  EXPECT_EQ(NailAt("(1.50, 1.00, 0.00)")->listSlotBoardItem.size(), 2u);
  EXPECT_EQ(Board(0)->listslot.size(), 3u);
}

// The colours repeat after three. Four calls use up white, red, green and white, so the lock built
// next gets red.
TEST_F(BuilderTest, LockColoursCycleWhiteRedGreen) {
  EXPECT_EQ(builder->ColorRandom(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(builder->ColorRandom(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(builder->ColorRandom(), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(builder->ColorRandom(), engine::Color(1, 1, 1, 1));
  // Not reset by a stage: the fixture's lock takes the next colour.
  builder->LoadLevelGame(1);
  EXPECT_EQ(HoleAt("(-3.00, 3.00, 0.00)")->keyNew_Item->color, engine::Color(1, 0, 0, 1));
}

// Each value is first set to something a fresh stage must not have, so a reset that was left out
// would show.
TEST_F(BuilderTest, PrepareBeforeLoadLevelResetsTheStage) {
  game::Nail_Item::checkchungdestroy = 1;
  flow->NumberBoardDestroy = 4;
  controller->nailLayerController.FindnewTypeNail = true;
  int restored = 0;
  // Preparing a stage must drop old subscribers, or undoing a move could act on items of the stage
  // before. The event is fired afterwards to show that nobody is listening.
  game::BackFeature::get_Instance()->EventBackFeature.Subscribe([&] { ++restored; });
  builder->PrepareBeforeLoadLevel();
  EXPECT_EQ(game::Nail_Item::checkchungdestroy, 0);
  EXPECT_EQ(flow->NumberBoardDestroy, 0);
  EXPECT_FALSE(controller->nailLayerController.FindnewTypeNail);
  game::BackFeature::get_Instance()->Active();
  EXPECT_EQ(restored, 0);
  EXPECT_EQ(timer.textResets, 1);
}

// The time table is keyed by stage number: level 1 has stage 1 (easy) and stage 2 (difficult), and
// LevelDifficule chooses between them.
TEST_F(BuilderTest, TheCatalogueTimerFollowsTheStage) {
  catalogue->dictionaryTimeConfig = {{1, 70}, {2, 140}};
  EXPECT_EQ(catalogue->GetTimer(), 70);
  flow->LevelDifficule = 1;
  EXPECT_EQ(catalogue->GetTimer(), 140);
}

// Boards without a bar sprite lean by 0.02: plus at x = 0 or to the left, minus to the right. Bars
// lean by 0.01, or by nothing when the point is practically at their origin, as at (0.005, 0.005).
TEST(HingeAnchorOffset, Table) {
  struct Case {
    bool bar;
    engine::Vector2 local;
    float boardX;
    // Decides the direction just for bars within 0.05 of the centre line: 0 gives plus, 1 gives
    // minus. At -0.06 the side decides again, so coin 1 still gives plus.
    int coin;
    float offset;
  };
  const std::vector<Case> cases = {
      {false, {1, 0}, 0, 0, 0.02f},       {false, {1, 0}, -3, 1, 0.02f},  {false, {1, 0}, 0.01f, 0, -0.02f},
      {false, {0, 0}, 2, 0, -0.02f},      {true, {0, 0}, 0, 0, 0},        {true, {0.005f, 0.005f}, 3, 1, 0},
      {true, {1, 0}, 0.04f, 0, 0.01f},    {true, {1, 0}, -0.05f, 1, -0.01f}, {true, {1, 0}, -0.06f, 1, 0.01f},
      {true, {1, 0}, 0.06f, 0, -0.01f},   {true, {0.02f, 0}, 1, 0, -0.01f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(game::LoadDataBase::HingeAnchorOffset(c.bar, c.local, c.boardX, c.coin), c.offset)
        << c.bar << " " << c.local.x << " " << c.boardX;
}

// A hole's scale is the nail's over the board's, times 1.7: for x, 0.5 / 2 * 1.7 = 0.425.
TEST(BoardHoleScale, FromTheTwoRecords) {
  Vector3 s = game::LoadDataBase::BoardHoleScale({0.5f, 0.4f, 1}, {2, 0.5f, 1});
  EXPECT_FLOAT_EQ(s.x, 0.425f);
  EXPECT_FLOAT_EQ(s.y, 1.7f);  // the nail's x over the board's y
  EXPECT_FLOAT_EQ(s.z, 1.7f);
  // A board scale of zero is treated as 1 instead of being divided by, so x becomes 0.5 * 1.7 =
  // 0.85.
  Vector3 z = game::LoadDataBase::BoardHoleScale({0.5f, 0.5f, 1}, {0, 0, 1});
  EXPECT_FLOAT_EQ(z.x, 0.85f);
}

// The two tables fall back differently: an unknown screw name gives 0, an unknown hole name gives
// 5. Hole names are case-sensitive, so "0001_Normal" falls back too.
TEST(DataManagerWexo, SkinIndexTables) {
  struct Case {
    const char* name;
    int index;
  };
  for (const Case& c : {Case{"s0_color_01", 0}, Case{"s0_color_02", 0}, Case{"s1_color_03", 1}, Case{"s1_color_04", 2},
                        Case{"s1_color_05", 0}, Case{"s0_color_06", 3}, Case{"s9_color_99", 0}, Case{"", 0}})
    EXPECT_EQ(game::DataManagerWexo::FootColorIndex(c.name), c.index) << c.name;
  for (const Case& c : {Case{"0001_normal", 0}, Case{"0002_normal", 1}, Case{"0003_normal", 2}, Case{"0004_normal", 3},
                        Case{"0005_normal", 4}, Case{"0006_normal", 5}, Case{"0007_normal", 6}, Case{"0010_normal", 9},
                        Case{"0011_normal", 5}, Case{"0001_Normal", 5}})
    EXPECT_EQ(game::DataManagerWexo::HoleSpriteIndex(c.name), c.index) << c.name;
}

// The skin source is set before the component is created, which applies the choice at once. Colour
// name 04 stands at index 2 of the table, and the nails built afterwards take that colour.
TEST_F(BuilderTest, SkinsReachNewNailsAndHoles) {
  game::DataManagerWexo::SetSkinSource([] {
    game::DataManagerWexo::SkinChoice s;
    s.screw = "s1_color_04";
    s.board = "0003_normal";
    return s;
  });
  auto* data = engine::GameObject::Create("DataManagerWexo")->AddComponent<game::DataManagerWexo>();
  EXPECT_EQ(data->ColorCurrentCrew, data->ColorScrews[2]);
  EXPECT_EQ(game::PuzzleSkin::ColorCurrentCrew, data->ColorScrews[2]);
  builder->LoadLevelGame(1);
  EXPECT_EQ(NailAt("(1.50, 1.00, 0.00)")->spriteCrewFoot->color, data->ColorScrews[2]);
  // The source is static and the scene's reset does not clear it, so it is removed here, and
  // Refresh then returns the shared colour to the first entry.
  game::DataManagerWexo::SetSkinSource({});
  data->Refresh();
  EXPECT_EQ(game::PuzzleSkin::ColorCurrentCrew, data->ColorScrews[0]);
}

}  // namespace

namespace {

// The text has 1600 entries, 400 boards and then 1200 holes, so it passes both limits. No frame is
// run, which keeps the test off the physics.
TEST_F(BuilderTest, AStageIsBoundInEntriesAndBoards) {
  // 400 copies of one board stalled the physics for tens of seconds; a stage takes 64 boards at most, and the
  // entries past the first thousand are not read at all.
  std::string text;
  for (int i = 0; i < 400; ++i) text += Bar(0, 2, 0) + "||";
  for (int i = 0; i < 1200; ++i) text += "slot:slot~~{\"pos\":{\"x\":3,\"y\":3,\"z\":0}}||";
  files[kEasy1] = text;
  enginetest::LogCapture log;
  builder->LoadLevelGame(1);
  // Entries refused by the board limit have to be counted off as well, or the stage would not
  // finish.
  EXPECT_EQ(builder->itemCount, 0);
  EXPECT_EQ(static_cast<int>(root().listboard.size()), game::LevelBounds::kMaxBoards);
  EXPECT_TRUE(log.Contains("boards; board bar not placed"));
  EXPECT_TRUE(log.Contains("are read"));
}

}  // namespace
