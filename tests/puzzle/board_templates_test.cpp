// The shipped board templates: every kind loads, carries the shape class of the kind table, and its shape test
// accepts only points where a hole fits in the real wood of its outline.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/prefabs.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/level_format/board_kinds.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/puzzle_templates.h"
#include "tests/puzzle/puzzle_test.h"

namespace puzzletest {
namespace {

using engine::Vector3;

// Holds the shipped board data to what the puzzle needs from it. The fixture registers the
// templates, because the tests instantiate boards by kind name. Going through the kind table, the
// tests load each template, build its board and compare the two, then sample points around the
// board to see where Define_intersection would allow a hole. The last test takes the other path,
// where no data is found and a fallback template is built instead.
class BoardTemplatesTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    game::PuzzleTemplates::RegisterAll();
  }
};

// Names the shape classes whose hole test only asks whether a small square touches the board's
// collider. ShapeTestsStayInsideTheWood holds them to that weaker rule instead of asking for wood
// all around.
bool OwnColliderClass(std::string_view c) {
  return c == "BeigeRecBoard" || c == "LightBrownBar" || c == "SS2PINKBoard" || c == "Yellow3Bar";
}

TEST_F(BoardTemplatesTest, EveryKindHasItsData) {
  ASSERT_EQ(game::BoardKinds::All().size(), 45u);
  for (const game::BoardKindInfo& k : game::BoardKinds::All()) {
    std::optional<game::BoardTemplate> t = game::PuzzleTemplates::LoadBoardTemplate(k.kind);
    ASSERT_TRUE(t.has_value()) << k.kind;
    EXPECT_EQ(t->shapeClass, k.shapeClass) << k.kind;
    EXPECT_GT(t->mass, 0) << k.kind;
    EXPECT_GT(t->spriteWidth, 0) << k.kind;
    // A piece needs three points to enclose an area and may have at most eight. An empty outline
    // passes this loop; the shapeCount check in the next test is what rejects a board without a
    // shape.
    for (const game::TemplatePiece& piece : t->outline) {
      EXPECT_GE(piece.points.size(), 3u) << k.kind;
      EXPECT_LE(piece.points.size(), 8u) << k.kind;
    }
  }
}

TEST_F(BoardTemplatesTest, TemplatesBuildBoardsOfTheirShapeClass) {
  for (const game::BoardKindInfo& k : game::BoardKinds::All()) {
    engine::GameObject* g = engine::Prefabs::Instantiate(std::string(k.kind));
    ASSERT_NE(g, nullptr) << k.kind;
    auto* board = g->GetComponent<game::Board_Item>();
    ASSERT_NE(board, nullptr) << k.kind;
    // GetComponent finds the board through its base class, so the type name is what shows that the
    // right shape class was built.
    EXPECT_EQ(board->TypeName(), k.shapeClass);
    EXPECT_EQ(g->tag(), "Board");
    ASSERT_NE(board->rb, nullptr);
    EXPECT_TRUE(board->rb->isKinematic());
    ASSERT_NE(board->outline(), nullptr);
    EXPECT_GT(board->outline()->shapeCount(), 0) << k.kind;
    EXPECT_NE(board->spritemain, nullptr);
    std::optional<game::BoardTemplate> t = game::PuzzleTemplates::LoadBoardTemplate(k.kind);
    EXPECT_EQ(board->positionAnchor.size(), t->anchors.size()) << k.kind;
  }
}

// Every accepted point has wood all around it (0.08 units each way), and every kind accepts some points.
TEST_F(BoardTemplatesTest, ShapeTestsStayInsideTheWood) {
  constexpr float kStep = 0.05f, kRoom = 0.08f;
  for (const game::BoardKindInfo& k : game::BoardKinds::All()) {
    engine::GameObject* g = engine::Prefabs::Instantiate(std::string(k.kind));
    // Moved off the origin, so the hole test must handle world points: the sample at x = 0 is
    // asked for as 1.
    g->transform()->SetPosition({1, 2, 0});
    auto* board = g->GetComponent<game::Board_Item>();
    engine::PolygonCollider2D* wood = board->outline();
    std::optional<game::BoardTemplate> t = game::PuzzleTemplates::LoadBoardTemplate(k.kind);
    const float w = t->spriteWidth, h = t->spriteHeight;
    int accepted = 0, outside = 0;
    // From -w to w is twice the sprite's width, and the same goes for the height, so points well
    // outside the board are tried too.
    for (float x = -w; x <= w; x += kStep)
      for (float y = -h; y <= h; y += kStep) {
        Vector3 p{1 + x, 2 + y, 0};
        if (!board->Define_intersection(p)) continue;
        ++accepted;
        if (OwnColliderClass(k.shapeClass)) {
          // The test itself is "the 0.075 square touches the own collider": some point of that square is wood.
          bool touches = false;
          // Nine probes, at the centre and 0.0375 (half of 0.075) to each side. One on wood is
          // enough, so the point itself may lie just off the edge.
          for (float dx : {-0.0375f, 0.0f, 0.0375f})
            for (float dy : {-0.0375f, 0.0f, 0.0375f}) touches = touches || wood->OverlapPoint({p.x + dx, p.y + dy});
          if (!touches)
            ++outside;
          continue;
        }
        // The point and its four neighbours 0.08 away must all be wood. The break counts a bad
        // point once, however many neighbours miss.
        for (engine::Vector2 d : {engine::Vector2{0, 0}, {kRoom, 0}, {-kRoom, 0}, {0, kRoom}, {0, -kRoom}})
          if (!wood->OverlapPoint(engine::Vector2(p) + d)) {
            ++outside;
            break;
          }
      }
    // Without this floor, a hole test that refuses every point would pass the check below.
    EXPECT_GT(accepted, 20) << k.kind;
    EXPECT_EQ(outside, 0) << k.kind << ": accepted points without wood around them";
    // Removes this board before the next kind is placed at the same spot. The board and wood
    // pointers must not be used after this.
    engine::World::Instance().Clear();
  }
}

TEST_F(BoardTemplatesTest, MissingDataFallsBackToABarOfTheClass) {
  LogCaptureLines log;
  EXPECT_FALSE(game::PuzzleTemplates::LoadBoardTemplate("no_such_kind").has_value());
  game::BoardTemplate t = game::PuzzleTemplates::FallbackBoard("trigleBoard");
  engine::GameObject* g = engine::GameObject::Create("fallback");
  game::PuzzleTemplates::BuildBoard(*g, t);
  ASSERT_NE(g->GetComponent<game::Board_Item>(), nullptr);
  EXPECT_EQ(g->GetComponent<game::Board_Item>()->TypeName(), "trigleBoard");
  EXPECT_FALSE(log.lines.empty());
}

}  // namespace
}  // namespace puzzletest
