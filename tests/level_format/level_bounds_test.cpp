// Values from a level file that the physics or the counters cannot take are moved into range when read.

#include "game/level_format/level_bounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_format/level_text.h"

namespace {

using game::LevelText;

// Each entry breaks one limit and leaves its other values in range, so a missing report can be
// traced to a single field. The values are too small (a scale of 0.0001, a count of -5) as well as
// too large.
TEST(LevelBounds, OutOfRangeValuesAreMovedIntoRangeAndReported) {
  struct Case {
    std::string entry;
    std::string field;  // the problem line names it
  };
  const std::vector<Case> cases = {
      {R"(savable:nail~~{"pos":{"x":0,"y":0,"z":0},"scale":{"x":0.0001,"y":1,"z":1}})", "scale.x"},
      {R"(board:bar~~{"rot":{"x":0,"y":2147483647,"z":0},"scale":{"x":1,"y":1,"z":1}})", "rot.y"},
      {R"(board:bar~~{"rot":{"x":90,"y":0,"z":0},"scale":{"x":1,"y":1,"z":1}})", "rot.x"},
      {R"(board:bar~~{"layer":2147483647,"scale":{"x":1,"y":1,"z":1}})", "layer"},
      {R"(board:bar~~{"pos":{"x":1e30,"y":0,"z":0},"scale":{"x":1,"y":1,"z":1}})", "pos.x"},
      {R"(board:bar~~{"scale":{"x":1,"y":1,"z":1},"sliced":{"x":1e-9,"y":2}})", "sliced.x"},
      {R"(spr:boom~~{"type":"Timer","TimeDeath":2147483647,"scale":{"x":1,"y":1,"z":1}})", "TimeDeath"},
      {R"(spr:boom~~{"type":"Move","Alive":-5,"scale":{"x":1,"y":1,"z":1}})", "Alive"},
      {R"(slot:slot~~{"scale":{"x":1,"y":1e9,"z":1}})", "scale.y"},
  };
  for (const Case& c : cases) {
    game::LevelEntry e = LevelText::DecodeEntry(c.entry, "test");
    // An out-of-range value does not spoil its entry: the record stays usable and the change is
    // listed in fieldProblems.
    ASSERT_TRUE(e.Usable()) << c.entry;
    bool named = false;
    // The quotes are part of the search, so the report must give the whole field path; a longer
    // name that merely contains "pos.x" does not count.
    for (const std::string& p : e.fieldProblems) named = named || p.find("\"" + c.field + "\"") != std::string::npos;
    EXPECT_TRUE(named) << c.entry;
    EXPECT_FALSE(LevelText::Validate(c.entry).empty()) << c.entry;
  }
  // These lookups go by position in the table above (0 the nail, 3 the layer, 6 the timer), so a
  // new case belongs at its end.
  game::LevelEntry nail = LevelText::DecodeEntry(cases[0].entry, "test");
  EXPECT_FLOAT_EQ(std::get<game::Nail>(nail.record).scale.x, game::LevelBounds::kMinScale);
  game::LevelEntry layer = LevelText::DecodeEntry(cases[3].entry, "test");
  EXPECT_EQ(std::get<game::Board>(layer.record).layer, game::LevelBounds::kMaxBoardLayer);
  game::LevelEntry bomb = LevelText::DecodeEntry(cases[6].entry, "test");
  const game::Boom& b = std::get<game::Boom>(bomb.record);
  // A timer starts one above its TimeDeath, so a TimeDeath cut to kMaxBombSeconds starts at
  // kMaxBombSeconds + 1.
  EXPECT_EQ(b.StartCount(game::TypeBoom::Timer), game::LevelBounds::kMaxBombSeconds + 1);
}

TEST(LevelBounds, ShippedLikeValuesAreLeftAlone) {
  const std::string entry =
      R"(board:bar~~{"pos":{"x":-3.4,"y":-6.55,"z":0},"scale":{"x":0.6,"y":1.1,"z":1},"rot":{"x":0,"y":0,"z":360},)"
      R"("layer":4,"sliced":{"x":3,"y":1.809},"bomb":1,"bombPosition":{"x":-0.7,"y":0.5,"z":0},)"
      R"("boomScale":{"x":0.8333333,"y":0.71428573,"z":1}})";
  game::LevelEntry e = LevelText::DecodeEntry(entry, "test");
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(e.fieldProblems.empty()) << e.fieldProblems.front();
  // A full turn is kept as 360 and not folded to 0.
  EXPECT_EQ(std::get<game::Board>(e.record).rot.z, 360);
}

TEST(LevelBounds, ABombCountSaturatesRatherThanWraps) {
  game::Boom b;
  // The record is filled directly, without the decoder that would cut this value, so StartCount
  // itself has to avoid the signed overflow of adding one.
  b.TimeDeath = 2147483647;
  EXPECT_EQ(b.StartCount(game::TypeBoom::Timer), 2147483647);
}

}  // namespace
