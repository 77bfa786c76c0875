/*
 * Tests the stage text format from both ends: StageText writes a StageDescription as entries of
 * prefix, name, "~~" and JSON joined by "||", and reads it back. Sample covers boards, slots, both
 * nail lists, a boom and the background, so one description exercises them together. Reading
 * collects problems and unknown entries and carries on. The last two tests use the game's own
 * reader and writer, so the tool and the game must agree on the text byte for byte.
 */
#include "tools/levelgen/stage_text.h"

#include <gtest/gtest.h>

#include "game/level_format/level_text.h"
#include "game/level_format/level_text_writer.h"

namespace levelgen {
namespace {

StageDescription Sample() {
  StageDescription d;
  StageBoard b;
  b.kind = "bar";
  b.record.pos = {0.5f, -1.25f, 0};
  b.record.scale = {1.2f, 1, 1};
  b.record.rot = {0, 0, 30};
  b.record.layer = 1;
  b.record.material = "wood_honey";
  b.record.sliced = {3, 0.6f};
  d.boards.push_back(b);
  game::Slot s;
  s.pos = {0.5f, -1.25f, 0};
  s.scale = {1, 1, 1};
  s.hasNail = true;
  d.slots.push_back(s);
  game::Slot locked;
  locked.pos = {-2, 3, 0};
  locked.scale = {1, 1, 1};
  locked.hasLock = true;
  locked.positionKey = {1, -2, 0};
  d.slots.push_back(locked);
  game::Nail n;
  n.pos = s.pos;
  n.scale = {1, 1, 1};
  d.nails.push_back(n);
  d.hiddenNails.push_back(n);
  game::Boom boom;
  boom.pos = {1, 1, 0};
  boom.scale = {1, 1, 1};
  boom.type = "Move";
  boom.Alive = 7;
  d.booms.push_back(boom);
  d.bg = game::Bg{{0, 0, 0}, {1, 1, 1}, {0, 0, 0}};
  return d;
}

TEST(StageTextTest, WritesEntriesJoinedByDoubleBarsInRecordOrder) {
  std::string text = StageText::Write(Sample());
  // Searching backwards from position 0 can only match at the start, so this checks the first
  // entry; the 0.0 also shows that whole floats keep a decimal.
  EXPECT_EQ(text.rfind("board:bar~~{\"pos\":{\"x\":0.5,\"y\":-1.25,\"z\":0.0},\"scale\":", 0), 0u) << text;
  EXPECT_NE(text.find("||slot:slot~~{\"pos\":"), std::string::npos);
  EXPECT_NE(text.find("||savable:nail~~{"), std::string::npos);
  EXPECT_NE(text.find("||savable:nailhidden~~{"), std::string::npos);
  EXPECT_NE(text.find("||spr:boom~~{\"pos\":"), std::string::npos);
  EXPECT_NE(text.find("\"type\":\"Move\",\"Alive\":7"), std::string::npos);
  EXPECT_EQ(text.find("\n"), std::string::npos);
  // Bars stand only between entries, so neither end of the text carries them.
  EXPECT_NE(text.substr(text.size() - 2), "||");
  EXPECT_NE(text.substr(0, 2), "||");
}

TEST(StageTextTest, ReadsBackWhatItWrote) {
  StageDescription d = Sample();
  std::vector<std::string> problems;
  StageDescription back = StageText::Read(StageText::Write(d), &problems);
  EXPECT_TRUE(problems.empty());
  // Equality is exact, so floats like 1.2f must be written with enough digits to come back
  // unchanged.
  EXPECT_EQ(back, d);
}

TEST(StageTextTest, ReaderFollowsTheGrammarEdges) {
  std::vector<std::string> problems;
  // Empty pieces are dropped; only the first "~~" separates; text before a prefix is not an entry.
  StageDescription d = StageText::Read(
      "||||slot:a~~{\"hasNail\":true}|| slot:b~~{}||savable:bg~~{\"pos\":{\"x\":1}}||spr:boom~~{\"type\":\"x~~y\"}",
      &problems);
  EXPECT_EQ(d.slots.size(), 1u);
  EXPECT_TRUE(d.slots[0].hasNail);
  ASSERT_TRUE(d.bg.has_value());
  EXPECT_EQ(d.bg->pos.x, 1.0f);
  ASSERT_EQ(d.booms.size(), 1u);
  EXPECT_EQ(d.booms[0].type, "x~~y");
  EXPECT_EQ(d.unknownEntries.size(), 1u);  // " slot:b..."
  // The unknown entry accounts for the one problem; a bg with only pos.x counts as readable.
  EXPECT_EQ(problems.size(), 1u);
}

TEST(StageTextTest, BrokenValuesAreReportedNotFatal) {
  std::vector<std::string> problems;
  StageDescription d = StageText::Read("board:bar~~{not json||slot:x~~[1,2]||slot:y~~{}", &problems);
  EXPECT_TRUE(d.boards.empty());
  EXPECT_EQ(d.slots.size(), 1u);
  // The broken JSON and the array in place of an object cost one problem each; the empty object is
  // a slot with default values.
  EXPECT_EQ(problems.size(), 2u);
}

TEST(StageTextTest, SeparatorCharactersInNamesCannotBreakEntries) {
  StageDescription d = Sample();
  d.boards[0].record.material = "odd|~name";
  std::string text = StageText::Write(d);
  // A raw bar must not reach the text, since bars separate entries; the writer encodes it in a
  // form that reading undoes.
  EXPECT_EQ(text.find("odd|"), std::string::npos);
  EXPECT_EQ(StageText::Read(text).boards[0].record.material, "odd|~name");
}

TEST(StageTextTest, TheGamesGrammarReadsTheGeneratedText) {
  std::string text = StageText::Write(Sample());
  EXPECT_TRUE(game::LevelText::Validate(text).empty());
  std::vector<game::LevelEntry> entries = game::LevelText::Decode(text, "test");
  // One board, two slots, one nail, one hidden nail, one boom and one background make 7, which
  // puts the nail at index 3.
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[0].kind, game::LevelEntryKind::Board);
  EXPECT_EQ(entries[0].name, "bar");
  EXPECT_EQ(std::get<game::Board>(entries[0].record), Sample().boards[0].record);
  EXPECT_EQ(entries[1].kind, game::LevelEntryKind::Slot);
  EXPECT_EQ(entries[3].kind, game::LevelEntryKind::Nail);
  EXPECT_EQ(entries[4].kind, game::LevelEntryKind::HiddenNail);
  EXPECT_EQ(entries[5].kind, game::LevelEntryKind::Boom);
  EXPECT_EQ(entries[6].kind, game::LevelEntryKind::Bg);
}

TEST(StageTextTest, SameBytesAsTheGamesWriter) {
  StageDescription d = Sample();
  // A name with separator characters makes the comparison cover their encoding as well.
  d.boards[0].record.material = "odd|~name";
  game::LevelTextWriter w;
  for (const StageBoard& b : d.boards) w.AddBoard(b.kind, b.record);
  for (const game::Slot& s : d.slots) w.AddSlot(s);
  for (const game::Nail& n : d.nails) w.AddNail(n);
  for (const game::Nail& n : d.hiddenNails) w.AddHiddenNail(n);
  for (const game::Boom& b : d.booms) w.AddBoom(b);
  w.AddBg(*d.bg);
  EXPECT_EQ(StageText::Write(d), w.Text());
}

}  // namespace
}  // namespace levelgen
