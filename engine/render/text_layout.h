#pragma once
// TextLayout: rich-text parsing, line breaking and rasterising of labels into RGBA bitmaps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Where text sits in its box.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  /// Glyph size, pixels.
  int fontSize = 32;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Understand <color=#RRGGBB>..</color>, <b>..</b> and <size=N>..</size>.
  bool richText = true;
  /// Break lines at the box width.
  bool wrap = true;
  bool bold = false;
  /// Multiplier of the font's line height.
  float lineSpacing = 1.0f;
  /// Outline thickness, pixels (0 none).
  int outlineWidth = 0;
  Color outlineColor = Color::Black();
  bool operator==(const TextStyle&) const = default;
};

/// A stretch of text with one look.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  /// Pixel size of the run.
  int size = 32;
  bool operator==(const TextRun&) const = default;
};

/// A rasterised label: straight-alpha RGBA8, top row first; lines aligned inside the bitmap's width.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  int lineCount = 0;
};

class TextLayout {
 public:
  /// Splits rich text into runs. Unknown or malformed tags stay as literal text; unclosed tags run to the end.
  static std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold, int baseSize);
  /// The text without its rich-text tags.
  static std::string StripRichText(std::string_view text);
  /// Renders text; maxWidth > 0 with style.wrap breaks lines at that many pixels. An empty bitmap when the text
  /// is empty or no font is available.
  static TextBitmap Render(std::string_view text, const TextStyle& style, int maxWidth = 0);
  /// Size the text would take, pixels.
  static Vector2 Measure(std::string_view text, const TextStyle& style, int maxWidth = 0);
  /// Decodes UTF-8; invalid bytes become U+FFFD.
  static std::u32string DecodeUtf8(std::string_view text);
};

}  // namespace engine
