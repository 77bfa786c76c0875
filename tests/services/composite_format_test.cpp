// Filling the {0} places of localized texts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/services/composite_format.h"

namespace {

// Arguments are plain strings, so a number format such as D2 leaves "7" as it is. Width counts
// characters, not UTF-8 bytes: "đồng" has four and is not padded to 3. A positive width pads on
// the left, a negative one on the right.
TEST(CompositeFormat, FillsPlacesAndRefusesBrokenPatterns) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    // Empty where the pattern must be refused, such as a missing argument or an unmatched brace.
    std::optional<std::string> expect;
  };
  const Case cases[] = {
      {"Level {0}", {"5"}, "Level 5"},
      {"{1} / {0}", {"10", "3"}, "3 / 10"},
      {"{0}{0}", {"ab"}, "abab"},
      {"{{0}} is {0}", {"x"}, "{0} is x"},
      {"[{0,4}]", {"ab"}, "[  ab]"},
      {"[{0,-4}]", {"ab"}, "[ab  ]"},
      {"[{0,3}]", {"đồng"}, "[đồng]"},
      {"{0:D2} left", {"7"}, "7 left"},
      {"{ 0 }", {"x"}, "x"},
      {"no places", {}, "no places"},
      {"{1}", {"a"}, std::nullopt},
      {"{x}", {"a"}, std::nullopt},
      {"{0", {"a"}, std::nullopt},
      {"a } b", {}, std::nullopt},
      {"{}", {"a"}, std::nullopt},
      {"{-1}", {"a"}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(game::CompositeFormat::Format(c.pattern, c.args), c.expect) << c.pattern;
}

}  // namespace
