#pragma once
// Font: a pixel size of the game's typeface (DejaVu Sans, with Noto Sans CJK for glyphs DejaVu lacks) and its
// cache of rendered glyphs.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

class Font {
 public:
  /// A rendered glyph: coverage bitmap placed relative to the pen on the baseline.
  struct Glyph {
    /// Pen advance, pixels.
    int advance = 0;
    int width = 0;
    int height = 0;
    /// Bitmap's left edge relative to the pen, pixels.
    int left = 0;
    /// Bitmap's top edge above the baseline, pixels.
    int top = 0;
    /// Coverage 0..255, row-major, top row first.
    std::vector<uint8_t> alpha;
  };

  /// The font at a pixel size (clamped to 4..512); null when no font file opens (logged once).
  static Font* Get(int pixelSize, bool bold = false);
  /// True when the primary typeface can be opened.
  static bool Available();
  /// Closes every font and the TTF library (renderer shutdown, tests).
  static void Shutdown();
  /// Face of the Noto CJK collection to use (0 JP, 1 KR, 2 SC, 3 TC, 4 HK); default 2.
  static void SetCjkFace(int faceIndex);
  /// Family name of the font file at `path` (its first face) when it opens at `pixelSize` and has a glyph for every
  /// character of the UTF-8 `text`; nothing otherwise (also for a file that is not a font). Diagnostics only.
  static std::optional<std::string> ProbeFile(const std::string& path, std::string_view text, int pixelSize = 12);

  int pixelSize() const { return m_size; }
  bool bold() const { return m_bold; }
  /// Pixels from the baseline up to the top of the line, and down to its bottom (positive).
  int ascent() const { return m_ascent; }
  int descent() const { return m_descent; }
  /// Distance between baselines, pixels.
  int lineHeight() const { return m_lineHeight; }
  /// Glyph with an outline of `outline` pixels around it (0 = the glyph itself); cached.
  const Glyph& GetGlyph(char32_t codepoint, int outline = 0);
  /// Kerning between two glyphs of the primary face, pixels.
  int Kerning(char32_t left, char32_t right);
  /// Glyphs rendered so far (cache size).
  size_t cachedGlyphs() const { return m_glyphs.size(); }

  Font(int pixelSize, bool bold);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

 private:
  _TTF_Font* FaceFor(char32_t codepoint, int outline);
  _TTF_Font* Open(bool cjk, int outline);
  int m_size;
  bool m_bold;
  int m_ascent = 0, m_descent = 0, m_lineHeight = 0;
  std::map<int, _TTF_Font*> m_primary;  // by outline
  std::map<int, _TTF_Font*> m_cjk;      // by outline
  bool m_cjkMissing = false;
  std::map<uint64_t, Glyph> m_glyphs;
};

}  // namespace engine
