// Game resource paths to relative file paths: a pure mapping, table-driven.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/resources/resource_path.h"

namespace {

using engine::ResourcePath;

// One row of the table. An engaged relative is the exact result expected; nullopt means ToRelative
// must refuse and fill in a reason.
struct PathCase {
  const char* name;
  const char* game;
  std::optional<std::string> relative;  // nullopt: refused
};

const PathCase kPaths[] = {
    {"BackslashesAreFolders", "Wexo\\Level\\Easy\\data_1", "Wexo/Level/Easy/data_1"},
    {"DifficultLevel", "Wexo\\Level\\Difficult\\3_data_super", "Wexo/Level/Difficult/3_data_super"},
    {"SlashesToo", "Popups/PopupSetting", "Popups/PopupSetting"},
    {"MixedSeparators", "Wexo/LevelConfig\\Level_Config", "Wexo/LevelConfig/Level_Config"},
    {"PlainName", "LocalizeDB", "LocalizeDB"},
    {"DoubledAndDotPartsSkipped", "Wexo\\\\.\\Level\\", "Wexo/Level"},
    {"NoExtensionAdded", "a\\b.txt", "a/b.txt"},
    {"Empty", "", std::nullopt},
    {"OnlySeparators", "\\\\", std::nullopt},
    {"AbsoluteSlash", "/etc/passwd", std::nullopt},
    {"AbsoluteBackslash", "\\Wexo\\x", std::nullopt},
    {"DriveLetter", "C:\\Wexo\\x", std::nullopt},
    {"ParentPart", "Wexo\\..\\..\\secret", std::nullopt},
    {"ParentAtEnd", "Wexo\\..", std::nullopt},
};

// CTest names parameterised cases after the printed parameter.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ResourcePathTable : public ::testing::TestWithParam<PathCase> {};

TEST_P(ResourcePathTable, MapsOrRefuses) {
  const PathCase& c = GetParam();
  std::string why;
  auto got = ResourcePath::ToRelative(c.game, &why);
  // Comparing optionals covers both outcomes: a path where a refusal is expected fails, and so
  // does the reverse.
  EXPECT_EQ(got, c.relative);
  if (!c.relative) {
    EXPECT_FALSE(why.empty()) << "a refusal says why";
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, ResourcePathTable, ::testing::ValuesIn(kPaths));

TEST(ResourcePath, NulCharacterIsRefused) {
  // The six characters are W, e, x, o, one backslash and a. The NUL is appended separately because
  // a plain C string would end there; the std::string carries all eight characters into the call.
  std::string withNul("Wexo\\a", 6);
  withNul += '\0';
  withNul += "b";
  EXPECT_EQ(ResourcePath::ToRelative(withNul), std::nullopt);
}

TEST(ResourcePath, DataCandidatesTryTextThenJsonThenExactName) {
  auto c = ResourcePath::Candidates("Wexo/Level/Easy/data_1", ResourcePath::DataExtensions());
  // Stops the test before the indexing below could run past the end. Further extensions may sit
  // between .json and the bare name, which must stay last.
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c[0], "Wexo/Level/Easy/data_1.txt");
  EXPECT_EQ(c[1], "Wexo/Level/Easy/data_1.json");
  EXPECT_EQ(c.back(), "Wexo/Level/Easy/data_1");
}

}  // namespace
