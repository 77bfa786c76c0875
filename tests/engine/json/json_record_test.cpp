// Reading and writing declared records.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "tests/engine/json/json_test_records.h"

namespace {

using engine::JsonRead;
using engine::JsonWrite;
using engine::LogLevel;
using jsontest::BombKind;
using jsontest::Hole;
using jsontest::LogCapture;
using jsontest::Point;
using jsontest::Stage;

// Builds the filled-in record shared by the write order and round trip tests. A change here also
// changes the exact text that WriteFollowsDeclarationOrder expects.
Stage FullStage() {
  Stage s;
  s.kind = "Circle200_wood";
  s.layer = -4;
  s.music = false;
  s.ticks = 638400000000000000;
  s.ratio = 0.1;
  s.speed = 0.3f;
  s.bomb = BombKind::Timer;
  s.colour = jsontest::Blue;
  s.holes = {Hole{{1.25f, -3, 0}, true, 2}, Hole{{0, 0.5f, 7}, false, 0}};
  s.numbers = {5, -1, 0};
  s.flags = {true, false, true};
  s.pools = {{1, 2}, {}, {3}};
  // Given as b before a, but the map keeps its keys sorted, so a is written first.
  s.counts = {{"b", 2}, {"a", 1}};
  s.anchor = {-1, -2, -3};
  return s;
}

TEST(JsonRecord, AbsentKeysKeepDefaults) {
  LogCapture log;
  // Missing keys are not problems: an empty object is a good read that reports nothing and logs
  // nothing.
  auto r = JsonRead<Stage>("{}");
  ASSERT_TRUE(r.Ok());
  EXPECT_FALSE(r.HasProblems());
  EXPECT_EQ(r.Value(), Stage{});
  EXPECT_TRUE(log.lines.empty());

  auto partial = JsonRead<Stage>(R"({"layer": 9, "anchor": {"y": 5}})");
  ASSERT_TRUE(partial.Ok());
  Stage expected;
  expected.layer = 9;
  expected.anchor = {1, 5, 3};  // nested record keeps its own defaults for absent keys
  EXPECT_EQ(partial.Value(), expected);
}

TEST(JsonRecord, ReadStartsFromGivenRecord) {
  Stage start;
  start.kind = "triangle";
  start.layer = 11;
  // The third argument replaces the type's defaults as the starting point, so the absent kind
  // stays "triangle" while layer goes from 11 to 2.
  auto r = JsonRead<Stage>(R"({"layer": 2})", "test", start);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Value().kind, "triangle");
  EXPECT_EQ(r.Value().layer, 2);
}

TEST(JsonRecord, UnknownKeysIgnored) {
  LogCapture log;
  // Unknown keys sit at the top level, inside a list element and inside that element's nested
  // point; all are skipped without a problem or a warning, whatever their values hold.
  auto r = JsonRead<Stage>(
      R"({"extra": 1, "layer": 2, "deep": {"a": [1, {"b": null}]}, "holes": [{"pos": {"x": 1, "w": 9}, "other": "x"}]})");
  ASSERT_TRUE(r.Ok());
  EXPECT_FALSE(r.HasProblems());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(r.Value().layer, 2);
  ASSERT_EQ(r.Value().holes.size(), 1u);
  EXPECT_EQ(r.Value().holes[0].pos, (Point{1, 0, 0}));
}

TEST(JsonRecord, KeysAreCaseSensitive) {
  auto r = JsonRead<Stage>(R"({"Layer": 7, "KIND": "x"})");
  ASSERT_TRUE(r.Ok());
  // Keys that differ only in case count as unknown ones, so both are passed over and the record
  // stays at its defaults.
  EXPECT_EQ(r.Value(), Stage{});
}

struct WrongTypeCase {
  const char* text;
  // The full path, so a fault inside a nested record is named "anchor.x" and not just "anchor".
  const char* field;  // named in the problem and the warning
};

class JsonWrongType : public ::testing::TestWithParam<WrongTypeCase> {};

// Every one of these keeps the whole record at its defaults, reports exactly one problem naming
// the field, logs it as a warning, and still gives a usable record.
TEST_P(JsonWrongType, KeepsDefaultAndWarns) {
  LogCapture log;
  const WrongTypeCase& c = GetParam();
  auto r = JsonRead<Stage>(c.text, "stage file");
  ASSERT_TRUE(r.Ok()) << c.text;
  ASSERT_EQ(r.Problems().size(), 1u) << c.text;
  // The quotes are part of the match, so 'anchor' would not be accepted where 'anchor.x' is due.
  EXPECT_NE(r.Problems()[0].find(std::string("'") + c.field + "'"), std::string::npos) << r.Problems()[0];
  EXPECT_EQ(r.Value(), Stage{}) << c.text;
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // The warning opens with the source name given to JsonRead, which lets a log reader find the
  // text that holds the bad field.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("stage file: field '") + c.field + "'"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A value outside the field's range is refused, not clamped or wrapped: 3000000000 is above
// 2147483647, and 9223372036854775808 is one more than the largest 64-bit signed integer. For
// floats the limit applies after rounding, so 3.4028236e38 fails while the accepted cases include
// -3.4028235e38. Numbers in quotes are not converted either.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonWrongType,
    ::testing::Values(WrongTypeCase{R"({"layer": "five"})", "layer"},        //
                      WrongTypeCase{R"({"layer": 1.5})", "layer"},           // not integral
                      WrongTypeCase{R"({"layer": 3000000000})", "layer"},    // beyond 32 bits
                      WrongTypeCase{R"({"layer": -2147483649})", "layer"},   //
                      WrongTypeCase{R"({"layer": 1e300})", "layer"},         //
                      WrongTypeCase{R"({"layer": null})", "layer"},          //
                      WrongTypeCase{R"({"layer": true})", "layer"},          //
                      WrongTypeCase{R"({"ticks": 9223372036854775808})", "ticks"},
                      WrongTypeCase{R"({"kind": 5})", "kind"},               //
                      WrongTypeCase{R"({"music": 1})", "music"},             // bools take only true/false
                      WrongTypeCase{R"({"music": "true"})", "music"},        //
                      WrongTypeCase{R"({"ratio": "0.5"})", "ratio"},         //
                      WrongTypeCase{R"({"speed": 1e39})", "speed"},          // beyond float
                      WrongTypeCase{R"({"speed": 3.4028236e38})", "speed"},  // rounds to infinity
                      WrongTypeCase{R"({"speed": [1]})", "speed"},           //
                      WrongTypeCase{R"({"bomb": "Bomb"})", "bomb"},          // unknown name
                      WrongTypeCase{R"({"bomb": 0.5})", "bomb"},             //
                      WrongTypeCase{R"({"colour": "Blue"})", "colour"},      // no names declared
                      WrongTypeCase{R"({"holes": {}})", "holes"},            //
                      WrongTypeCase{R"({"holes": 3})", "holes"},             //
                      WrongTypeCase{R"({"pools": "x"})", "pools"},           //
                      WrongTypeCase{R"({"counts": []})", "counts"},          //
                      WrongTypeCase{R"({"anchor": [1, 2, 3]})", "anchor"},   //
                      WrongTypeCase{R"({"anchor": {"x": "1"}})", "anchor.x"}));

TEST(JsonRecord, BadListElementsBecomeDefaultsInPlace) {
  LogCapture log;
  auto r = JsonRead<Stage>(
      R"({"numbers": [1, "x", 3], "flags": [true, 0], "holes": [{"hasNail": true}, 5, {"pos": {"y": "a"}, "unlock": 2}],
          "counts": {"a": 1, "b": "x"}})",
      "stage");
  ASSERT_TRUE(r.Ok());
  const Stage& s = r.Value();
  // The bad element becomes a default int and is not removed, so the 3 keeps index 2. Code that
  // pairs lists by index depends on this.
  EXPECT_EQ(s.numbers, (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(s.flags, (std::vector<bool>{true, false}));
  ASSERT_EQ(s.holes.size(), 3u);
  EXPECT_TRUE(s.holes[0].hasNail);
  EXPECT_EQ(s.holes[1], Hole{});
  // Only the bad part falls back: pos.y had a string, but unlock in the same element is still
  // read.
  EXPECT_EQ(s.holes[2].unlock, 2);
  EXPECT_EQ(s.holes[2].pos, Point{});
  EXPECT_EQ(s.counts, (std::map<std::string, int>{{"a", 1}, {"b", 0}}));
  // Problems come in declaration order.
  const std::vector<std::string> fields = {"'holes[1]'", "'holes[2].pos.y'", "'numbers[1]'", "'flags[1]'",
                                           "'counts.b'"};
  // The text has numbers first, yet the holes problems lead, because the reader walks the fields
  // as declared. The assertion also guards the indexing in the loop.
  ASSERT_EQ(r.Problems().size(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_NE(r.Problems()[i].find(fields[i]), std::string::npos) << r.Problems()[i];
  }
}

TEST(JsonRecord, ManyProblemsLogACappedNumberOfLines) {
  LogCapture log;
  std::string text = "{\"numbers\": [";
  // The comma goes before each element except the first, since a trailing one would make the text
  // malformed.
  for (int i = 0; i < 50; ++i) text += std::string(i ? "," : "") + "\"x\"";
  text += "]}";
  auto r = JsonRead<Stage>(text, "big");
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Problems().size(), 50u);
  EXPECT_EQ(r.Value().numbers, std::vector<int>(50, 0));
  // Ten problems are logged one by one and an eleventh line sums up the other 50 - 10 = 40. Only
  // the log is capped; Problems keeps all 50.
  EXPECT_EQ(log.Count(LogLevel::Warning), 11);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "40 more fields"));
}

// Holds the expected value of four fields for each text. Where the text leaves a field out, the
// expected value is the default: 3, 0, 0.5 and 1.5.
struct NumberCase {
  const char* text;
  int layer;
  std::int64_t ticks;
  double ratio;
  float speed;
};

class JsonNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumbers, AcceptedWhenLossless) {
  const NumberCase& c = GetParam();
  auto r = JsonRead<Stage>(c.text);
  ASSERT_TRUE(r.Ok());
  EXPECT_FALSE(r.HasProblems()) << c.text << ": " << (r.HasProblems() ? r.Problems()[0] : "");
  // These are exact comparisons, since a near match would hide a value that lost its last digits
  // on the way.
  EXPECT_EQ(r.Value().layer, c.layer) << c.text;
  EXPECT_EQ(r.Value().ticks, c.ticks) << c.text;
  EXPECT_EQ(r.Value().ratio, c.ratio) << c.text;
  EXPECT_EQ(r.Value().speed, c.speed) << c.text;
}

// Integer fields take a number with a fraction or exponent if its value is whole, so 1e3 gives
// 1000. 9007199254740993 is 2^53 + 1, which a double cannot hold, so the reader must not pass
// integers through one. Float fields accept rounding: 16777217 is 2^24 + 1 and becomes 16777216,
// and 1e-50 is too small for a float and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonNumbers,
    ::testing::Values(NumberCase{R"({"layer": 1.0, "ratio": 2, "speed": 0})", 1, 0, 2.0, 0.0f},
                      NumberCase{R"({"layer": -0.0, "ratio": -7})", 0, 0, -7.0, 1.5f},
                      NumberCase{R"({"layer": 2147483647, "ticks": -9223372036854775808})", 2147483647,
                                 std::numeric_limits<std::int64_t>::min(), 0.5, 1.5f},
                      NumberCase{R"({"layer": -2147483648, "ticks": 9223372036854775807})", -2147483648,
                                 std::numeric_limits<std::int64_t>::max(), 0.5, 1.5f},
                      NumberCase{R"({"layer": 1e3, "ticks": 4.0e15})", 1000, 4000000000000000, 0.5, 1.5f},
                      NumberCase{R"({"ticks": 9007199254740993})", 3, 9007199254740993, 0.5, 1.5f},
                      NumberCase{R"({"speed": 16777217})", 3, 0, 0.5, 16777216.0f},
                      NumberCase{R"({"speed": -3.4028235e38, "ratio": 1e308})", 3, 0, 1e308,
                                 std::numeric_limits<float>::lowest()},
                      NumberCase{R"({"speed": 1e-50, "ratio": -1e-320})", 3, 0, -1e-320, 0.0f}));

TEST(JsonRecord, EnumsReadCodesOrDeclaredNames) {
  // The two enums differ: bomb takes a declared name or its code, while colour has no names and
  // takes only the code.
  auto byName = JsonRead<Stage>(R"({"bomb": "Timer", "colour": 2})");
  ASSERT_TRUE(byName.Ok());
  EXPECT_FALSE(byName.HasProblems());
  EXPECT_EQ(byName.Value().bomb, BombKind::Timer);
  EXPECT_EQ(byName.Value().colour, jsontest::Blue);
  auto byCode = JsonRead<Stage>(R"({"bomb": 1, "colour": 0})");
  EXPECT_EQ(byCode.Value().bomb, BombKind::Timer);
  EXPECT_EQ(byCode.Value().colour, jsontest::Red);
}

TEST(JsonRecord, EnumsWrittenAsIntegers) {
  Stage s;
  s.bomb = BombKind::Timer;
  s.colour = jsontest::Blue;
  const engine::Json j = engine::JsonWriteValue(s);
  // A named enum is still written as its code, so the output for Timer is 1 and reads back through
  // the code path.
  ASSERT_TRUE(j["bomb"].is_number_integer());
  EXPECT_EQ(j["bomb"].get<int>(), 1);
  EXPECT_EQ(j["colour"].get<int>(), 2);
}

TEST(JsonRecord, WriteFollowsDeclarationOrder) {
  Stage s = FullStage();
  // 0.25 is exact in binary, so the expected text does not rest on how a float is shortened; that
  // has its own test below.
  s.speed = 0.25f;
  s.ratio = 0.1;
  const std::string expected =
      R"({"kind":"Circle200_wood","layer":-4,"music":false,"ticks":638400000000000000,"ratio":0.1,"speed":0.25,)"
      R"("bomb":1,"colour":2,"holes":[{"pos":{"x":1.25,"y":-3.0,"z":0.0},"hasNail":true,"unlock":2},)"
      R"({"pos":{"x":0.0,"y":0.5,"z":7.0},"hasNail":false,"unlock":0}],"numbers":[5,-1,0],)"
      R"("flags":[true,false,true],"pools":[[1,2],[],[3]],"counts":{"a":1,"b":2},"anchor":{"x":-1.0,"y":-2.0,"z":-3.0}})";
  // Compares the whole text, so the order of the fields is fixed as well as their values. Whole
  // floats keep a ".0", which marks them as floating point, and the map is written as an object in
  // key order.
  EXPECT_EQ(JsonWrite(s), expected);
}

TEST(JsonRecord, EmptyListsWrittenAsEmptyArrays) {
  const engine::Json j = engine::JsonWriteValue(Stage{});
  // Empty containers are written out, unlike an empty optional, whose key is left out.
  EXPECT_EQ(j["holes"], engine::Json::array());
  EXPECT_EQ(j["pools"], engine::Json::array());
  EXPECT_EQ(j["counts"], engine::Json::object());
}

TEST(JsonRecord, NestedRecordsAndListsRoundTrip) {
  const Stage s = FullStage();
  // The indent changes only the layout, so both texts must read back to an equal record.
  for (int indent : {-1, 2}) {
    auto r = JsonRead<Stage>(JsonWrite(s, indent));
    ASSERT_TRUE(r.Ok());
    EXPECT_FALSE(r.HasProblems());
    EXPECT_EQ(r.Value(), s);
  }
}

TEST(JsonRecord, TopLevelListOfRecords) {
  auto r = JsonRead<std::vector<Hole>>(R"([{"unlock": 1}, {"hasNail": true}])");
  ASSERT_TRUE(r.Ok());
  ASSERT_EQ(r.Value().size(), 2u);
  EXPECT_EQ(r.Value()[0].unlock, 1);
  EXPECT_TRUE(r.Value()[1].hasNail);
  LogCapture log;
  // At the top level there is no default field to fall back on, so an object where a list is due
  // fails the whole read and logs an error, not a warning.
  EXPECT_FALSE(JsonRead<std::vector<Hole>>(R"({"unlock": 1})").Ok());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

struct F {
  float f = 0;
  template <class V>
  void Fields(V& v) {
    v("f", f);
  }
};

// Fields hands each member to the visitor with its key, and the same template serves writing and
// reading, so a member not listed there would neither be written nor read back.
struct R {
  float f = 0;
  double d = 0;
  template <class V>
  void Fields(V& v) {
    v("f", f);
    v("d", d);
  }
};

TEST(JsonRecord, FloatsWriteShortestText) {
  // The text is the shortest that identifies the float. Widened to a double first, 0.1f would
  // print as 0.10000000149011612. One third needs eight digits, and 16777216 keeps its ".0".
  const std::pair<float, const char*> cases[] = {
      {0.1f, R"({"f":0.1})"}, {0.3f, R"({"f":0.3})"}, {1.0f / 3.0f, R"({"f":0.33333334})"},
      {-2.5f, R"({"f":-2.5})"}, {16777216.0f, R"({"f":16777216.0})"}, {3.4028235e38f, R"({"f":3.4028235e+38})"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(JsonWrite(F{value}), text);
  }
}

// Bit-exact round trips of many floats and doubles, including subnormals, extremes and -0.
TEST(JsonRecord, FloatsAndDoublesRoundTripExactly) {
  std::vector<R> values = {{0.0f, 0.0},
                           {-0.0f, -0.0},
                           {std::numeric_limits<float>::min(), std::numeric_limits<double>::min()},
                           {std::numeric_limits<float>::max(), std::numeric_limits<double>::max()},
                           {std::numeric_limits<float>::denorm_min(), std::numeric_limits<double>::denorm_min()},
                           {-std::numeric_limits<float>::lowest(), std::numeric_limits<double>::lowest()},
                           {0.1f, 0.1},
                           {1e-7f, 1e-300}};
  // The seed is fixed, so each run tests the same values and a failure can be repeated.
  std::mt19937_64 random(12345);
  while (values.size() < 5000) {
    // One draw supplies both numbers: its low 32 bits become the float and all 64 the double. Raw
    // bit patterns reach every exponent, which evenly spread values would not.
    const auto bits = random();
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const double d = std::bit_cast<double>(bits);
    // Infinities and NaNs are skipped because they are written as null and could not come back;
    // the loop draws again until there are 5000 pairs.
    if (std::isfinite(f) && std::isfinite(d)) values.push_back({f, d});
  }
  for (const R& value : values) {
    const std::string text = JsonWrite(value);
    auto back = JsonRead<R>(text);
    ASSERT_TRUE(back.Ok()) << text;
    // Bits are compared because == treats -0.0 and 0.0 as equal. ASSERT stops at the first
    // failure, so thousands of values cannot flood the output.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back.Value().f), std::bit_cast<std::uint32_t>(value.f)) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back.Value().d), std::bit_cast<std::uint64_t>(value.d)) << text;
  }
}

TEST(JsonRecord, ShortestFloatPicksAFloatExactDouble) {
  for (float f : {0.1f, 123.456f, 7e-45f, 1.17549435e-38f}) {
    const double d = engine::JsonWriter::ShortestFloat(f);
    // Whatever double is chosen, narrowing it must give the same float, also for the subnormal
    // 7e-45 and the smallest normal value.
    EXPECT_EQ(static_cast<float>(d), f);
  }
  // The result is the double nearest to the decimal 0.1, not 0.1f widened, which would be slightly
  // larger.
  EXPECT_EQ(engine::JsonWriter::ShortestFloat(0.1f), 0.1);
}

TEST(JsonRecord, NonFiniteWrittenAsNullAndLogged) {
  LogCapture log;
  Stage s;
  // JSON has no spelling for NaN or infinity, so the writer puts null and warns with the field's
  // name. Such a value does not survive a round trip.
  s.ratio = std::numeric_limits<double>::quiet_NaN();
  s.speed = std::numeric_limits<float>::infinity();
  const std::string text = JsonWrite(s);
  EXPECT_NE(text.find(R"("ratio":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("speed":null)"), std::string::npos);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'ratio'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'speed'"));
  auto back = JsonRead<Stage>(text);
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value().ratio, 0.5);  // null reads as a wrong type: the default stays
  EXPECT_EQ(back.Value().speed, 1.5f);
}

TEST(JsonRecord, StringsKeepUnicodeAndEscapes) {
  Stage s;
  s.kind = "Tháng mới \"quoted\" \\ \n\t 月 🎉";
  // Keys go through the same encoding as values, so a map key outside ASCII must come back
  // unchanged too.
  s.counts = {{"ключ", 1}};
  auto back = JsonRead<Stage>(JsonWrite(s));
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value().kind, s.kind);
  EXPECT_EQ(back.Value().counts, s.counts);
}

TEST(JsonRecord, InvalidUtf8IsReplacedOnWrite) {
  LogCapture log;
  Stage s;
  // Neither 0xff nor 0xfe can occur in valid UTF-8. The writer replaces them, so the text stays
  // readable and keeps its good prefix, but the original bytes are lost.
  s.kind = std::string("ab\xff\xfe", 4);
  const std::string text = JsonWrite(s);  // must not throw
  auto back = JsonRead<Stage>(text);
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value().kind.substr(0, 2), "ab");
  EXPECT_NE(back.Value().kind, s.kind);
}

}  // namespace

namespace {

// A record with a field that is there only sometimes and a fixed-size pair.
struct Sighting {
  std::array<double, 2> at{};
  std::optional<int> clock;
  // The outer optional tells a missing list from an empty one: the first leaves the key out, the
  // second writes [].
  std::optional<std::vector<std::array<float, 2>>> marks;
  std::vector<std::optional<int>> gaps;

  template <class V>
  void Fields(V& v) {
    v("at", at);
    v("clock", clock);
    v("marks", marks);
    v("gaps", gaps);
  }
  // Compares all members, including whether each optional is filled, so the round trip check also
  // catches an absent value turned into an empty one.
  bool operator==(const Sighting&) const = default;
};

TEST(JsonRecord, EmptyOptionalsAreLeftOutAndArraysAreLists) {
  Sighting s;
  s.at = {1.5, -2};
  s.gaps = {3, std::nullopt};
  // An empty optional field drops its key, but inside a list it is written as null; leaving it out
  // there would shift the elements after it.
  EXPECT_EQ(JsonWrite(s), R"({"at":[1.5,-2.0],"gaps":[3,null]})");
  // Zero is a value, so clock is written from now on; only an unset optional is left out.
  s.clock = 0;
  s.marks.emplace();
  EXPECT_EQ(JsonWrite(s), R"({"at":[1.5,-2.0],"clock":0,"marks":[],"gaps":[3,null]})");
  s.marks->push_back({0.1f, 2});
  auto r = JsonRead<Sighting>(JsonWrite(s));
  ASSERT_TRUE(r.Ok());
  EXPECT_FALSE(r.HasProblems());
  EXPECT_EQ(r.Value(), s);
  // With no key and no starting record given, the optional stays unset, and this is not a problem.
  EXPECT_EQ(JsonRead<Sighting>(R"({"at":[0,0],"gaps":[]})").Value().clock, std::nullopt);
}

TEST(JsonRecord, MistypedOptionalsAndArraysKeepTheirValues) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // An array of the wrong length is a fault of the whole field, so both [1] and [1,2,3] name "at",
  // while a bad element of a right-sized array names "at[1]". A null does not unset a filled
  // optional field: it counts as a wrong type.
  for (const Case& c : {Case{R"({"at":[1,2,3]})", "at"}, Case{R"({"at":[1]})", "at"},
                        Case{R"({"at":[1,"x"]})", "at[1]"}, Case{R"({"clock":"soon"})", "clock"},
                        Case{R"({"clock":null})", "clock"}, Case{R"({"marks":[[1,2],[3]]})", "marks[1]"},
                        Case{R"({"gaps":[1,"x"]})", "gaps[1]"}}) {
    LogCapture logs;
    Sighting start;
    // These values differ from the type's defaults of zeros and an unset clock, so a field that
    // was kept can be told from one that was reset.
    start.at = {7, 8};
    start.clock = 5;
    auto r = JsonRead<Sighting>(c.text, "sighting", start);
    ASSERT_TRUE(r.Ok()) << c.text;
    ASSERT_EQ(r.Problems().size(), 1u) << c.text;
    EXPECT_NE(r.Problems()[0].find("'" + std::string(c.problem) + "'"), std::string::npos) << r.Problems()[0];
    // Comparing through std::string compares the text; two const char pointers would be compared
    // by address.
    if (c.problem == std::string("at")) {
      EXPECT_EQ(r.Value().at, start.at) << c.text;
    }
    if (c.problem == std::string("clock")) {
      EXPECT_EQ(r.Value().clock, 5) << c.text;
    }
    if (c.problem == std::string("marks[1]")) {
      // The good first pair is not kept alone: a short inner array leaves the whole optional as it
      // was, here unset.
      EXPECT_EQ(r.Value().marks, std::nullopt) << c.text;
    }
  }
}

}  // namespace
