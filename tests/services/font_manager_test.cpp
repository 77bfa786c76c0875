// The CJK font diagnostic: which font files can show the probe text.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/font.h"
#include "game/services/font_manager.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::FontManager;

// Checks which font files are reported as able to show CJK text, using two system fonts as
// samples. One has the CJK characters and the other has not, so a pass and a refusal are both
// covered. Tests that need a font file skip themselves where it is not installed.
const std::filesystem::path kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const std::filesystem::path kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontManager, ListsOnlyFontsWithEveryProbeCharacter) {
  if (!std::filesystem::exists(kCjk) || !std::filesystem::exists(kLatin)) GTEST_SKIP() << "system fonts missing";
  enginetest::LogCapture log;
  // Just one of the four counts: the Latin font lacks the characters, one path does not exist and
  // the last is no font.
  EXPECT_EQ(FontManager::LogCjkFonts({kLatin, kCjk, "/no/such/font.ttf", "/etc/hostname"}), 1);
  EXPECT_TRUE(log.Contains("System CJK Font: Noto Sans CJK"));
  EXPECT_TRUE(log.Contains(" - Path: " + kCjk.string()));
  EXPECT_FALSE(log.Contains("DejaVu"));
}

TEST(FontManager, FindsTheInstalledFontFiles) {
  if (!std::filesystem::exists(kLatin)) GTEST_SKIP() << "system fonts missing";
  const auto paths = FontManager::SystemFontPaths();
  EXPECT_NE(std::find(paths.begin(), paths.end(), kLatin), paths.end());
  EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
}

TEST(FontProbe, ChecksEveryCharacter) {
  if (!std::filesystem::exists(kLatin)) GTEST_SKIP() << "system fonts missing";
  EXPECT_TRUE(engine::Font::ProbeFile(kLatin.string(), "Hello Đồng").has_value());
  EXPECT_FALSE(engine::Font::ProbeFile(kLatin.string(), "Hello 中文").has_value());
  // The text ends after two bytes of a three-byte UTF-8 character, so it cannot be probed.
  EXPECT_FALSE(engine::Font::ProbeFile(kLatin.string(), "bad \xE4\xB8").has_value());
}

}  // namespace
