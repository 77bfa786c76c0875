// The level-file grammar: entry splitting, prefixes, names, values and records.

#include "game/level_format/level_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level_format/level_text_writer.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::LevelEntry;
using game::LevelEntryKind;
using game::LevelText;

// Splitting goes by "||" alone and knows nothing of what an entry looks like, which is why plain
// letters serve as pieces. Empty pieces vanish: "||||" is two separators with nothing around them
// and gives 0 entries.
TEST(LevelTextSplit, DropsEmptyPiecesAndCountsEntries) {
  struct Case {
    std::string text;
    size_t entries;
  };
  const std::vector<Case> cases = {
      {R"(board:bar~~{}||||slot:a~~{}||)", 2},
      {"", 0},
      {"||||", 0},
      {"||slot:a~~{}", 1},
      {"a|b||c", 2},            // a single '|' does not separate
      {"slot:a~~{}|||slot:b~~{}", 2},  // "|||": one separator, then '|' starts the next piece
  };
  for (const Case& c : cases) EXPECT_EQ(LevelText::SplitEntries(c.text).size(), c.entries) << c.text;
  auto pieces = LevelText::SplitEntries("slot:a~~{}|||slot:b~~{}");
  // Stops the test here when the count is wrong, as the next line would index past the end.
  ASSERT_EQ(pieces.size(), 2u);
  // The separator is taken from the left, so the third '|' stays on the second piece. By the
  // prefix rule tested below, an entry that starts that way is not recognised.
  EXPECT_EQ(pieces[1], "|slot:b~~{}");
}

// The prefix and the name choose the kind together: "boom" is known after "spr:" but not after
// "savable:", while a slot takes any name, even an empty one.
TEST(LevelTextDecode, PrefixesAndNamesSelectTheRecord) {
  struct Case {
    std::string entry;
    LevelEntryKind kind;
    std::string name;
  };
  const std::vector<Case> cases = {
      {R"(board:bar~~{})", LevelEntryKind::Board, "bar"},
      {R"(board:Circle200_wood~~{})", LevelEntryKind::Board, "Circle200_wood"},
      {R"(slot:anything at all~~{})", LevelEntryKind::Slot, "anything at all"},
      {R"(slot:~~{})", LevelEntryKind::Slot, ""},
      {R"(savable:nail~~{})", LevelEntryKind::Nail, "nail"},
      {R"(savable:nailhidden~~{})", LevelEntryKind::HiddenNail, "nailhidden"},
      {R"(savable:bg~~{})", LevelEntryKind::Bg, "bg"},
      {R"(spr:boom~~{})", LevelEntryKind::Boom, "boom"},
      {R"(spr:key~~{})", LevelEntryKind::Key, "key"},
      // The name runs from the first ':' to the first "~~", so a second ':' belongs to the name.
      {R"(slot:board:x~~{})", LevelEntryKind::Slot, "board:x"},
      // Case-sensitive prefixes and names.
      {R"(Board:bar~~{})", LevelEntryKind::Unrecognised, ""},
      {R"(SLOT:a~~{})", LevelEntryKind::Unrecognised, ""},
      {R"(savable:Nail~~{})", LevelEntryKind::Unrecognised, "Nail"},
      {R"(spr:Key~~{})", LevelEntryKind::Unrecognised, "Key"},
      {R"(savable:boom~~{})", LevelEntryKind::Unrecognised, "boom"},
      // Nothing may stand before the prefix.
      {R"( board:bar~~{})", LevelEntryKind::Unrecognised, ""},
      {"\nslot:a~~{}", LevelEntryKind::Unrecognised, ""},
      {"\r\nsavable:nail~~{}", LevelEntryKind::Unrecognised, ""},
      {R"(xboard:bar~~{})", LevelEntryKind::Unrecognised, ""},
      {R"(other:bar~~{})", LevelEntryKind::Unrecognised, ""},
  };
  enginetest::LogCapture log;
  for (const Case& c : cases) {
    LevelEntry e = LevelText::DecodeEntry(c.entry);
    EXPECT_EQ(e.kind, c.kind) << c.entry;
    // An unrecognised row with an empty name makes no claim about the name, so it is not compared.
    // Rows such as "savable:Nail" do give one, because a known prefix with an unknown name still
    // reports that name.
    if (c.kind != LevelEntryKind::Unrecognised || !c.name.empty()) {
      EXPECT_EQ(e.name, c.name) << c.entry;
    }
    EXPECT_EQ(e.Usable(), c.kind != LevelEntryKind::Unrecognised) << c.entry;
  }
}

// The value holds a second "~~" inside a JSON string. Cutting at the last one would leave the name
// as everything up to "oak and the value as broken JSON.
TEST(LevelTextDecode, OnlyTheFirstSeparatorSplitsNameAndValue) {
  LevelEntry e = LevelText::DecodeEntry(R"(board:bar~~{"material":"oak~~dark","layer":2})");
  ASSERT_EQ(e.kind, LevelEntryKind::Board);
  EXPECT_EQ(e.name, "bar");
  // The value is kept as the raw text after the separator, next to the parsed record.
  EXPECT_EQ(e.value, R"({"material":"oak~~dark","layer":2})");
  const auto& b = std::get<game::Board>(e.record);
  EXPECT_EQ(b.material, "oak~~dark");
  EXPECT_EQ(b.layer, 2);
}

// The value also has spaces and line breaks between its tokens, which the reader must accept
// inside an entry even though none may stand before the prefix.
TEST(LevelTextDecode, MissingKeysAreZeroUnknownKeysIgnoredKeysCaseSensitive) {
  LevelEntry e = LevelText::DecodeEntry(
      "slot:h~~{ \"pos\" : {\"x\":1.5,\n\"y\":-2},\n \"HasNail\":true, \"hasLock\":true, \"extra\":[1,2,3] }");
  // The kind is asserted before std::get, which throws when the variant holds another record type.
  ASSERT_EQ(e.kind, LevelEntryKind::Slot);
  const auto& s = std::get<game::Slot>(e.record);
  EXPECT_FLOAT_EQ(s.pos.x, 1.5f);
  EXPECT_FLOAT_EQ(s.pos.y, -2.0f);
  EXPECT_FLOAT_EQ(s.pos.z, 0.0f);
  EXPECT_FALSE(s.hasNail);  // "HasNail" is another key
  EXPECT_TRUE(s.hasLock);
  EXPECT_FALSE(s.hasLockAds);
  EXPECT_EQ(s.iceUnlockNumber, 0);
  // A vector whose key is absent reads as zero in each coordinate, and IsNonZero is how callers
  // can tell that no position was given.
  EXPECT_FALSE(s.positionKey.IsNonZero());
  // Neither the unknown "extra" nor the differently cased "HasNail" is reported; fieldProblems is
  // for known keys with bad values.
  EXPECT_TRUE(e.fieldProblems.empty());
}

// There is no kind check before each std::get here: a wrong kind makes it throw, which fails the
// test just as well.
TEST(LevelTextDecode, EveryRecordReadsItsFields) {
  LevelEntry board = LevelText::DecodeEntry(
      R"(board:bar~~{"pos":{"x":1,"y":2,"z":3},"scale":{"x":2,"y":0.5,"z":1},"rot":{"x":0,"y":0,"z":45},"layer":1,)"
      R"("material":"m1","sliced":{"x":3,"y":1},"bomb":1,"bombPosition":{"x":0.5,"y":0,"z":0},"boomScale":{"x":0.3,"y":0.3,"z":1}})");
  const auto& b = std::get<game::Board>(board.record);
  EXPECT_EQ(b.pos, (game::XYZ{1, 2, 3}));
  EXPECT_EQ(b.rot.z, 45);
  EXPECT_EQ(b.sliced, (game::SliceBoard{3, 1}));
  EXPECT_TRUE(b.sliced.IsSliced());
  EXPECT_EQ(b.bomb, 1);
  EXPECT_EQ(b.boomScale, (game::XYZ{0.3f, 0.3f, 1}));

  LevelEntry nail = LevelText::DecodeEntry(R"(savable:nail~~{"pos":{"x":1,"y":1,"z":0},"scale":{"x":0.5,"y":0.4,"z":1}})");
  const auto& n = std::get<game::Nail>(nail.record);
  // A nail is drawn larger than its stored scale by 1.35 in x and y: 0.5 becomes 0.675 and 0.4
  // becomes 0.54. The z scale stays at 1.
  EXPECT_FLOAT_EQ(n.DrawnScale().x, 0.675f);
  EXPECT_FLOAT_EQ(n.DrawnScale().y, 0.54f);
  EXPECT_FLOAT_EQ(n.DrawnScale().z, 1.0f);

  LevelEntry boom = LevelText::DecodeEntry(R"(spr:boom~~{"type":"Timer","Alive":4,"TimeDeath":30,"Force":9})");
  const auto& bm = std::get<game::Boom>(boom.record);
  game::TypeBoom kind{};
  // The record stores the type as text, so it has to be turned into the enum first, and that can
  // fail for an unknown name.
  ASSERT_TRUE(bm.TryGetType(kind));
  EXPECT_EQ(kind, game::TypeBoom::Timer);
  // The type passed in picks the field to count from, not the record's own type: Timer gives
  // TimeDeath plus one, 30 + 1 = 31, and Move gives Alive unchanged, 4.
  EXPECT_EQ(bm.StartCount(kind), 31);
  EXPECT_EQ(bm.StartCount(game::TypeBoom::Move), 4);

  LevelEntry key = LevelText::DecodeEntry(R"(spr:key~~{"pos":{"x":-1},"layer":3})");
  EXPECT_EQ(std::get<game::Key>(key.record).layer, 3);
  EXPECT_FLOAT_EQ(std::get<game::Key>(key.record).pos.x, -1);
}

TEST(LevelTextDecode, BombTypeNamesAreExact) {
  // It starts as Timer so that the first parse has to write Move for the next check to hold.
  game::TypeBoom t = game::TypeBoom::Timer;
  EXPECT_TRUE(game::TryParseTypeBoom("Move", t));
  EXPECT_EQ(t, game::TypeBoom::Move);
  EXPECT_FALSE(game::TryParseTypeBoom("move", t));
  EXPECT_FALSE(game::TryParseTypeBoom("Timer ", t));
  // The two failed parses left the earlier result in place, so a caller's default survives an
  // unknown name.
  EXPECT_EQ(t, game::TypeBoom::Move);
  EXPECT_EQ(static_cast<int>(game::TypeBoom::Timer), 1);
}

// Broken differs from Unrecognised: here the prefix is a known one, but the "~~" is missing or the
// value is not exactly one JSON object. Text after a complete object breaks the entry too.
TEST(LevelTextDecode, BrokenValuesAreSkippedWithALogLine) {
  const std::vector<std::string> broken = {
      R"(slot:a~~{"pos":)",     // truncated JSON
      R"(slot:a~~[1,2])",       // not an object
      R"(savable:nail~~42)",    // not an object
      R"(savable:nail~~)",      // empty value
      R"(board:bar{"pos":{}})", // no "~~"
      R"(spr:key~~{} trailing)",
  };
  for (const std::string& text : broken) {
    // A new capture for each entry, so a line logged for an earlier one cannot satisfy the check
    // below.
    enginetest::LogCapture log;
    // The second argument names the source of the text and comes back at the start of the log
    // line.
    LevelEntry e = LevelText::DecodeEntry(text, "data_7");
    EXPECT_EQ(e.kind, LevelEntryKind::Broken) << text;
    EXPECT_FALSE(e.Usable());
    EXPECT_FALSE(e.problem.empty());
    EXPECT_TRUE(log.Contains("data_7: entry skipped")) << text;
  }
}

// A wrong type costs one field, not the entry: the layer stays 0, the position after it is still
// read, and the kind remains Board. Only a value that cannot be read as an object makes an entry
// Broken.
TEST(LevelTextDecode, WrongFieldTypesKeepTheirZeroAndAreListed) {
  enginetest::LogCapture log;
  LevelEntry e = LevelText::DecodeEntry(R"(board:bar~~{"layer":"two","pos":{"x":1}})");
  ASSERT_EQ(e.kind, LevelEntryKind::Board);
  EXPECT_EQ(std::get<game::Board>(e.record).layer, 0);
  EXPECT_FLOAT_EQ(std::get<game::Board>(e.record).pos.x, 1);
  EXPECT_FALSE(e.fieldProblems.empty());
}

TEST(LevelTextDecode, WholeTextInFileOrder) {
  enginetest::LogCapture log;
  auto entries = LevelText::Decode(
      R"(savable:nail~~{"pos":{"x":1}}||nonsense||slot:s~~{"hasNail":true}||board:bar~~{"layer":1})", "data_3");
  // The unusable piece keeps its place in the result, so positions still match the file and
  // callers have to check Usable before they take a record.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].kind, LevelEntryKind::Nail);
  EXPECT_EQ(entries[1].kind, LevelEntryKind::Unrecognised);
  EXPECT_EQ(entries[2].kind, LevelEntryKind::Slot);
  EXPECT_EQ(entries[3].kind, LevelEntryKind::Board);
  // Log lines count entries from 1, so entries[1] is "entry 2".
  EXPECT_TRUE(log.Contains("data_3 entry 2"));
}

// Validate is stricter than the kind alone, since it also checks a board's name against the known
// kinds. "Bar" fails there because of its capital letter.
TEST(LevelTextValidate, ReportsUnknownKindsAndBrokenEntriesQuietly) {
  enginetest::LogCapture log;
  auto problems = LevelText::Validate(R"(board:bar~~{}||board:Bar~~{}||slot:a~~{oops||spr:key~~{})");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("unknown board kind \"Bar\""), std::string::npos);
  EXPECT_NE(problems[1].find("entry 3"), std::string::npos);
  // The problems are handed back to the caller and not logged as well, unlike when Decode meets a
  // bad entry.
  EXPECT_TRUE(log.lines.empty());
}

TEST(LevelTextWriter, WritesWhatTheReaderReadsBack) {
  game::LevelTextWriter w;
  game::Board b;
  b.pos = {1.25f, -3, 0};
  // One '|' and one '~' are legal inside a value, since the grammar reserves only the doubled
  // forms. The text must come back unchanged.
  b.material = "odd|~name";
  b.layer = 2;
  ASSERT_TRUE(w.AddBoard("triangle", b));
  // Unknown board kinds are refused with false, and so is an unknown bomb type further down.
  EXPECT_FALSE(w.AddBoard("Triangle", b));
  game::Slot s;
  s.hasNail = true;
  ASSERT_TRUE(w.AddSlot(s));
  game::Nail n;
  n.pos = {1.25f, -3, 0};
  w.AddNail(n);
  game::Boom boom;
  boom.type = "Timer";
  boom.TimeDeath = 30;
  EXPECT_TRUE(w.AddBoom(boom));
  boom.type = "Bomb";
  EXPECT_FALSE(w.AddBoom(boom));
  auto entries = LevelText::Decode(w.Text());
  // Six additions were tried and two refused, so exactly four entries must be present: a refused
  // call may leave nothing in the text, not even a separator that shifts the order.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "triangle");
  // Whole records are compared, so a field that the writer leaves out shows up here once it is set
  // to something other than its default.
  EXPECT_EQ(std::get<game::Board>(entries[0].record), b);
  EXPECT_EQ(std::get<game::Slot>(entries[1].record), s);
  EXPECT_EQ(std::get<game::Nail>(entries[2].record), n);
  EXPECT_EQ(std::get<game::Boom>(entries[3].record).TimeDeath, 30);
}

}  // namespace

namespace {

// Every level file shipped with the game reads cleanly: no skipped entries and only kinds of the table.
TEST(ShippedLevels, EveryFileValidates) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(SCREWFALL_SOURCE_RESOURCES) / "Wexo" / "Level";
  // A checkout without level files skips the test. A folder that exists but holds no files fails
  // instead, through the count at the end.
  if (!fs::exists(root)) GTEST_SKIP() << "no level files shipped yet";
  int files = 0;
  for (const auto& f : fs::recursive_directory_iterator(root)) {
    if (!f.is_regular_file()) continue;
    // Binary mode keeps the line ends as they are in the file. They matter, because an entry with
    // a line break before its prefix is not recognised.
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ++files;
    // Comparing with an empty list, not calling empty(), makes a failure print the problem lines.
    EXPECT_EQ(LevelText::Validate(text.str()), std::vector<std::string>{}) << f.path();
    // No problems could also mean no entries, so each file must hold at least one.
    EXPECT_FALSE(LevelText::SplitEntries(text.str()).empty()) << f.path();
  }
  EXPECT_GT(files, 0);
}

}  // namespace
