// Parsing raw JSON text, and unusable text given to the record reader.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/json.h"
#include "tests/engine/json/json_test_records.h"

namespace {

using engine::Json;
using engine::JsonParse;
using engine::JsonRead;
using engine::LogLevel;
using jsontest::LogCapture;
using jsontest::Stage;

TEST(JsonParse, ReadsDynamicValues) {
  auto r = JsonParse(R"({"ads_config": {"interval": 30, "on": true}, "list": [1, 2.5, "x"], "z": null})");
  ASSERT_TRUE(r.Ok());
  const Json& j = r.Value();
  EXPECT_EQ(j["ads_config"]["interval"].get<int>(), 30);
  EXPECT_TRUE(j["ads_config"]["on"].get<bool>());
  EXPECT_EQ(j["list"].size(), 3u);
  EXPECT_EQ(j["list"][1].get<double>(), 2.5);
  EXPECT_TRUE(j["z"].is_null());
  // A successful result carries no error text, so Error can be tested for emptiness as well as Ok.
  EXPECT_TRUE(r.Error().empty());
}

TEST(JsonParse, KeepsMemberOrderWhenDumped) {
  auto r = JsonParse(R"({"zeta": 1, "alpha": [true, null], "mid": {"b": 1, "a": 2}})");
  ASSERT_TRUE(r.Ok());
  // Members come back in the order of the text, not sorted by key: zeta stays ahead of alpha, and
  // b ahead of a. The default dump adds no spaces.
  EXPECT_EQ(engine::JsonDump(r.Value()), R"({"zeta":1,"alpha":[true,null],"mid":{"b":1,"a":2}})");
}

TEST(JsonParse, AcceptsByteOrderMarkAndWhitespace) {
  // The first three bytes are the UTF-8 byte order mark; it and the blanks on both sides of the
  // value are skipped.
  auto r = JsonParse("\xEF\xBB\xBF  \n{\"a\": 1}\n\t ");
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Value()["a"].get<int>(), 1);
}

TEST(JsonParse, DumpReplacesInvalidUtf8) {
  Json j = Json::object();
  j["bad"] = std::string("x\xc3", 2);  // truncated two-byte sequence
  std::string text;
  EXPECT_NO_THROW(text = engine::JsonDump(j));
  // The lone lead byte cannot be written as it is, so the dump must put something valid in its
  // place; the check is that the output parses again, not which character was chosen.
  EXPECT_TRUE(JsonParse(text).Ok()) << text;
}

struct MalformedCase {
  const char* name;
  // A std::string rather than a pointer, because one case holds a NUL byte that would end a C
  // string early.
  std::string text;
};

// Gives nested empty arrays: Deep(2) is "[[]]".
std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class JsonMalformed : public ::testing::TestWithParam<MalformedCase> {};

// Unusable text: a failed result with a reason, a default value, one error line naming what was
// being read; never an exception.
TEST_P(JsonMalformed, IsAnErrorValue) {
  const MalformedCase& c = GetParam();
  {
    // Each block has its own capture, so the single expected error line belongs to one call and is
    // not added to the other's.
    LogCapture log;
    engine::JsonResult<Json> parsed;
    EXPECT_NO_THROW(parsed = JsonParse(c.text, "level data_7"));
    EXPECT_FALSE(parsed.Ok());
    EXPECT_FALSE(static_cast<bool>(parsed));
    EXPECT_NE(parsed.Error().find("level data_7"), std::string::npos) << parsed.Error();
    EXPECT_TRUE(parsed.Value().is_null());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  {
    LogCapture log;
    engine::JsonResult<Stage> record;
    EXPECT_NO_THROW(record = JsonRead<Stage>(c.text, "level data_7"));
    EXPECT_FALSE(record.Ok());
    EXPECT_FALSE(record.Error().empty());
    // A failed read still holds a record, equal to a default one, so a caller that ignores Ok gets
    // defaults and not half-read fields.
    EXPECT_EQ(record.Value(), Stage{});
    Stage fallback;
    fallback.kind = "fallback";
    EXPECT_EQ(record.ValueOr(fallback).kind, "fallback");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

// The name of each case becomes part of the test name, so it must be unique and made of letters
// and digits. NulByte passes its length of 9 because the text would otherwise stop after the
// colon. 1e400 is valid JSON grammar but lies beyond the largest double, about 1.8e308, and is
// refused instead of becoming infinity.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonMalformed,
    ::testing::Values(MalformedCase{"Empty", ""},                                          //
                      MalformedCase{"Blank", "  \n "},                                     //
                      MalformedCase{"Words", "not json at all"},                           //
                      MalformedCase{"Truncated", R"({"layer": 5, "holes": [{"pos": {"x")"},  //
                      MalformedCase{"TruncatedString", R"({"kind": "bar)"},                //
                      MalformedCase{"MissingValue", R"({"layer": })"},                     //
                      MalformedCase{"TrailingComma", R"({"layer": 5,})"},                  //
                      MalformedCase{"TrailingText", R"({"layer": 5} {"layer": 6})"},       //
                      MalformedCase{"SingleQuotes", "{'layer': 5}"},                       //
                      MalformedCase{"Comment", "{\"layer\": 5 // five\n}"},                //
                      MalformedCase{"BadEscape", R"({"kind": "\q"})"},                     //
                      MalformedCase{"InvalidUtf8", "{\"kind\": \"\xff\"}"},                //
                      MalformedCase{"NulByte", std::string("{\"a\":\0 1}", 9)},            //
                      MalformedCase{"NaN", R"({"ratio": NaN})"},                           //
                      MalformedCase{"NumberOverflow", R"({"ratio": 1e400})"},              //
                      MalformedCase{"TooDeep", Deep(100000)}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// Valid JSON of the wrong shape is unusable as a record.
TEST(JsonRead, NonObjectIsAnErrorValue) {
  // These texts are all valid JSON, so the failure comes from the record reader's demand for an
  // object and not from the parser.
  for (const char* text : {"[1, 2]", "5", "\"text\"", "null", "true"}) {
    LogCapture log;
    auto r = JsonRead<Stage>(text, "stage");
    EXPECT_FALSE(r.Ok()) << text;
    EXPECT_NE(r.Error().find("expected a JSON object"), std::string::npos) << r.Error();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
    EXPECT_TRUE(JsonParse(text).Ok()) << text;  // fine as a dynamic value
  }
}

TEST(JsonParse, DepthLimitAllowsOrdinaryNesting) {
  // The limit is inclusive: nesting of exactly kJsonMaxDepth is accepted and one level more is
  // refused.
  EXPECT_TRUE(JsonParse(Deep(engine::kJsonMaxDepth)).Ok());
  EXPECT_FALSE(JsonParse(Deep(engine::kJsonMaxDepth + 1)).Ok());
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(JsonParse("[\"" + std::string(5000, '[') + "\\\"" + std::string(5000, '{') + "\"]").Ok());
}

TEST(JsonRead, DuplicateKeysTakeTheLastValue) {
  // A repeated key is not an error; the second value overwrites the first, so layer ends as 2.
  auto r = JsonRead<Stage>(R"({"layer": 1, "layer": 2})");
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Value().layer, 2);
}

}  // namespace
