/*
 * Tests StageValidator mainly by spoiling a stage that passes. Good builds the sound base; each
 * bad case changes a copy and looks for a phrase among the errors. Check works on a description
 * and CheckText on stage text, so the latter also covers entries that cannot be read. Errors make
 * Ok false, while a warning leaves it true. The frame passed in decides how far boards and holes
 * may reach.
 */
#include "tools/levelgen/stage_validator.h"

#include <gtest/gtest.h>

#include <functional>

#include "tools/levelgen/stage_text.h"

namespace levelgen {
namespace {

StageDescription Good() {
  StageDescription d;
  StageBoard b;
  b.kind = "square";
  b.record.pos = {0, 0, 0};
  b.record.scale = {1, 1, 1};
  d.boards.push_back(b);
  game::Slot s;
  s.pos = {0, 0.5f, 0};
  s.scale = {1, 1, 1};
  s.hasNail = true;
  d.slots.push_back(s);
  game::Slot free;
  free.pos = {2, 0, 0};
  free.scale = {1, 1, 1};
  d.slots.push_back(free);
  game::Nail n;
  // The nail copies its hole's position, because nails and holes are paired by place.
  n.pos = s.pos;
  n.scale = {1, 1, 1};
  d.nails.push_back(n);
  return d;
}

TEST(StageValidatorTest, AcceptsASoundStage) {
  ValidationReport r = StageValidator::Check(Good(), StageFrame{});
  EXPECT_TRUE(r.Ok()) << (r.errors.empty() ? "" : r.errors.front());
  EXPECT_TRUE(StageValidator::CheckText(StageText::Write(Good()), StageFrame{}).Ok());
}

// One way to ruin Good: spoil edits the description in place, and expect is a phrase that must
// occur in at least one error.
struct BadCase {
  const char* name;
  std::function<void(StageDescription&)> spoil;
  const char* expect;
};

TEST(StageValidatorTest, RejectsWhatCouldBreakLoading) {
  // The limits show in the values: holes 0.001 apart count as one place, and a board at x 2.4
  // leaves the default frame.
  std::vector<BadCase> cases = {
      {"unknown kind", [](StageDescription& d) { d.boards[0].kind = "Square"; }, "unknown board kind"},
      {"zero board scale", [](StageDescription& d) { d.boards[0].record.scale.x = 0; }, "scale"},
      {"zero hole scale", [](StageDescription& d) { d.slots[1].scale = {0, 0, 0}; }, "scale"},
      {"layer too high", [](StageDescription& d) { d.boards[0].record.layer = 9; }, "layer 9"},
      {"negative layer", [](StageDescription& d) { d.boards[0].record.layer = -1; }, "layer -1"},
      {"nail in no hole", [](StageDescription& d) { d.nails[0].pos = {1, 1, 0}; }, "stands in no hole"},
      {"hole without its nail", [](StageDescription& d) { d.slots[1].hasNail = true; }, "expects a nail"},
      {"two holes one place", [](StageDescription& d) { d.slots[1].pos = {0.001f, 0.5f, 0}; }, "shares position"},
      {"board out of frame", [](StageDescription& d) { d.boards[0].record.pos.x = 2.4f; }, "outside the visible"},
      {"hole out of frame", [](StageDescription& d) { d.slots[1].pos.y = 30; }, "outside the visible"},
      {"bad bomb type",
       [](StageDescription& d) {
         game::Boom b;
         b.scale = {1, 1, 1};
         // The type is matched by case: "Move" is the accepted spelling.
         b.type = "move";
         d.booms.push_back(b);
       },
       "neither Move nor Timer"},
      {"move bomb at zero",
       [](StageDescription& d) {
         game::Boom b;
         b.scale = {1, 1, 1};
         // The type is valid here and Alive is left unset, so the error comes from the count
         // alone.
         b.type = "Move";
         d.booms.push_back(b);
       },
       "Alive above 0"},
      {"no boards", [](StageDescription& d) { d.boards.clear(); }, "no boards"},
      {"ad hole with a nail", [](StageDescription& d) { d.slots[0].hasLockAds = true; }, "never be lifted"},
      {"unknown entry", [](StageDescription& d) { d.unknownEntries.push_back("spr:ghost~~{}"); }, "does not know"},
  };
  for (const BadCase& c : cases) {
    StageDescription d = Good();
    c.spoil(d);
    ValidationReport r = StageValidator::Check(d, StageFrame{});
    // Stopping here keeps errors.front() below from running on an empty list.
    ASSERT_FALSE(r.Ok()) << c.name;
    bool found = false;
    for (const std::string& e : r.errors) found = found || e.find(c.expect) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": " << r.errors.front();
  }
}

TEST(StageValidatorTest, RejectsTextTheLoaderWouldSkip) {
  EXPECT_FALSE(StageValidator::CheckText("board:bar~~{broken", StageFrame{}).Ok());
  std::string leadingSpace(" ");
  leadingSpace.append(StageText::Write(Good()));  // appended: `" " + text` trips a false -Wrestrict at -O2
  // The space becomes part of the first entry's prefix, so the board is no longer recognised.
  EXPECT_FALSE(StageValidator::CheckText(leadingSpace, StageFrame{}).Ok());
  EXPECT_FALSE(StageValidator::CheckText("", StageFrame{}).Ok());
}

TEST(StageValidatorTest, WarnsAboutABoardThatFallsAtOnce) {
  StageDescription d = Good();
  StageBoard loose = d.boards[0];
  // No nail reaches this second square, so nothing holds it up; that is worth a warning but does
  // not refuse the stage.
  loose.record.pos = {0, -2.5f, 0};
  d.boards.push_back(loose);
  ValidationReport r = StageValidator::Check(d, StageFrame{});
  EXPECT_TRUE(r.Ok());
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("falls at once"), std::string::npos);
}

TEST(StageValidatorTest, WideFrameFromLevel319) {
  StageDescription d = Good();
  d.boards[0].record.pos.x = 2.4f;
  // Hole and nail move along with the board, so they stay paired and only the frame's width
  // decides.
  d.slots[0].pos.x = d.nails[0].pos.x = 2.4f;
  EXPECT_FALSE(StageValidator::Check(d, StageFrame::ForLevel(318)).Ok());
  EXPECT_TRUE(StageValidator::Check(d, StageFrame::ForLevel(319)).Ok());
}

}  // namespace
}  // namespace levelgen
