/*
 * Turns UTF-8 text with simple tags into styled lines and then into an RGBA bitmap. ParseRichText
 * cuts the text into runs, and Layout decodes them into items, wraps these into lines and has
 * FinishLine measure each line. Measure reports the size of that layout, while Render paints it
 * into a float buffer and converts the result to bytes. Items refer to their style by index, so
 * lines are only meaningful together with the styles vector they were built with.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/font.h"

namespace engine {
namespace {

struct Style {
  Color color;
  bool bold = false;
  int size = 32;
};

// Accepts a name or a # value, optionally in matching quotes. Names are compared exactly, so "Red"
// is not found; a false result makes the caller keep the tag as literal text.
bool ParseColorValue(std::string_view v, Color& out) {
  // The length test keeps a lone quote from being taken as both opening and closing quote.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  struct Named {
    const char* name;
    Color c;
  };
  static const Named names[] = {
      {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},   {"lime", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},         {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Named& n : names)
    if (v == n.name) {
      out = n.c;
      return true;
    }
  if (v.empty() || v.front() != '#') return false;
  std::string hex(v);
  // Six or eight digits after the #; the short form #fff has 4 characters and is refused.
  if (hex.size() != 7 && hex.size() != 9) return false;
  return Color::TryParseHex(hex.c_str(), out);
}

// The style is an index because the styles vector still grows while items are added, which would
// invalidate pointers into it.
struct Item {
  char32_t cp;
  int style;
};

// Characters that may be separated from their neighbours without a space. Hangul syllables are
// included, and so is the ideographic space U+3000, which is therefore not trimmed like a plain
// space.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x20000 && c <= 0x2FFFF);
}

// The measurements are only valid after FinishLine. Ascent is the distance from the line's top to
// its baseline, and height already includes the line spacing.
struct Line {
  std::vector<Item> items;
  float width = 0;
  int ascent = 0;
  int height = 0;
};

// Width and height leave the outline out; Measure and Render add it on both sides.
struct Laid {
  std::vector<Line> lines;
  std::vector<Style> styles;
  int outline = 0;
  float width = 0;
  int height = 0;
};

// Kerning applies only within one style, since a pair from two styles may come from two fonts. A
// missing font counts as no width.
float Advance(const std::vector<Style>& styles, const Item& it, const Item* prev) {
  Font* f = Font::Get(styles[it.style].size, styles[it.style].bold);
  if (!f) return 0;
  float a = static_cast<float>(f->GetGlyph(it.cp).advance);
  if (prev && prev->style == it.style) a += static_cast<float>(f->Kerning(prev->cp, it.cp));
  return a;
}

// Kerning makes widths depend on neighbours, so callers measure a whole candidate line again
// instead of adding up word widths.
float MeasureItems(const std::vector<Style>& styles, const std::vector<Item>& items) {
  float w = 0;
  for (size_t i = 0; i < items.size(); ++i) w += Advance(styles, items[i], i ? &items[i - 1] : nullptr);
  return w;
}

void FinishLine(const std::vector<Style>& styles, Line& line, int baseSize, float spacing) {
  // Trailing spaces do not count for alignment.
  while (!line.items.empty() && line.items.back().cp == U' ') line.items.pop_back();
  line.width = MeasureItems(styles, line.items);
  int asc = 0, lh = 0;
  for (const Item& it : line.items) {
    if (Font* f = Font::Get(styles[it.style].size, styles[it.style].bold)) {
      asc = std::max(asc, f->ascent());
      lh = std::max(lh, f->lineHeight());
    }
  }
  // A blank line has no items to take a height from, so the base font supplies it and the gap
  // between paragraphs is kept.
  if (lh == 0)
    if (Font* f = Font::Get(baseSize, false)) {
      asc = f->ascent();
      lh = f->lineHeight();
    }
  line.ascent = asc;
  // Only the height is scaled, so extra spacing falls below the text: a line height of 40 at 1.25
  // becomes 50 with the same ascent. The floor of 0.1 keeps lines from collapsing or running
  // upwards.
  line.height = static_cast<int>(std::lround(lh * std::max(0.1f, spacing)));
}

Laid Layout(std::string_view text, const TextStyle& style, int maxWidth) {
  Laid out;
  out.outline = std::max(0, style.outlineWidth);
  std::vector<TextRun> runs;
  if (style.richText) {
    runs = TextLayout::ParseRichText(text, style.color, style.bold, style.fontSize);
  } else {
    runs.push_back({std::string(text), style.color, style.bold, style.fontSize});
  }
  std::vector<Item> items;
  for (const TextRun& r : runs) {
    out.styles.push_back({r.color, r.bold, r.size});
    for (char32_t c : TextLayout::DecodeUtf8(r.text)) items.push_back({c, static_cast<int>(out.styles.size() - 1)});
  }
  bool wrap = style.wrap && maxWidth > 0;
  // The outline takes room on both sides: 200 pixels with an outline of 3 leave 194 for glyphs.
  float limit = static_cast<float>(maxWidth - 2 * out.outline);
  Line line;
  size_t i = 0;
  // The end of the text is handled like a newline, which is why i may equal the size. Text "a"
  // followed by a newline gives two lines, the second one empty.
  while (i <= items.size()) {
    if (i == items.size() || items[i].cp == U'\n') {
      FinishLine(out.styles, line, style.fontSize, style.lineSpacing);
      out.lines.push_back(std::move(line));
      line = Line{};
      ++i;
      if (i > items.size()) break;
      continue;
    }
    if (items[i].cp == U'\r') {
      ++i;
      continue;
    }
    // Next word: up to and including the spaces after it; a CJK character is a word of its own.
    size_t j = i;
    if (IsCjk(items[j].cp)) {
      ++j;
    } else {
      while (j < items.size() && items[j].cp != U' ' && items[j].cp != U'\n' && !IsCjk(items[j].cp)) ++j;
    }
    while (j < items.size() && items[j].cp == U' ') ++j;
    std::vector<Item> word(items.begin() + i, items.begin() + j);
    if (wrap && !line.items.empty()) {
      std::vector<Item> trial = line.items;
      trial.insert(trial.end(), word.begin(), word.end());
      std::vector<Item> trimmed = trial;
      while (!trimmed.empty() && trimmed.back().cp == U' ') trimmed.pop_back();
      // Measured without trailing spaces, so a word that just fits is not pushed to the next line
      // by the space behind it.
      if (MeasureItems(out.styles, trimmed) > limit) {
        FinishLine(out.styles, line, style.fontSize, style.lineSpacing);
        out.lines.push_back(std::move(line));
        line = Line{};
      }
    }
    // Also reached right after the break above, because a word moved to a fresh line may still be
    // too long for it.
    if (wrap && line.items.empty()) {
      // A word longer than the line is broken between characters.
      std::vector<Item> trimmed = word;
      while (!trimmed.empty() && trimmed.back().cp == U' ') trimmed.pop_back();
      if (MeasureItems(out.styles, trimmed) > limit && trimmed.size() > 1) {
        size_t k = 0;
        while (k < trimmed.size()) {
          std::vector<Item> piece;
          while (k < trimmed.size()) {
            piece.push_back(trimmed[k]);
            // A piece keeps at least one character even if that alone is too wide; otherwise k
            // would not advance and the loop would not end. At a limit of 50, five characters of
            // 20 without kerning split into 2, 2 and 1.
            if (piece.size() > 1 && MeasureItems(out.styles, piece) > limit) {
              piece.pop_back();
              break;
            }
            ++k;
          }
          if (k < trimmed.size()) {
            line.items = piece;
            FinishLine(out.styles, line, style.fontSize, style.lineSpacing);
            out.lines.push_back(std::move(line));
            line = Line{};
          } else {
            // The last piece stays open so that following words can join it.
            line.items = piece;
          }
        }
        // Spaces cut off for measuring come back here, or the next word would stick to this one.
        for (size_t s = trimmed.size(); s < word.size(); ++s) line.items.push_back(word[s]);
        i = j;
        continue;
      }
    }
    line.items.insert(line.items.end(), word.begin(), word.end());
    i = j;
  }
  for (const Line& l : out.lines) {
    out.width = std::max(out.width, l.width);
    out.height += l.height;
  }
  return out;
}

// Source-over blending in straight alpha, with parts of the glyph outside the buffer clipped.
void Blend(std::vector<float>& buf, int w, int h, int x0, int y0, const Font::Glyph& g, Color c) {
  for (int y = 0; y < g.height; ++y) {
    int ty = y0 + y;
    if (ty < 0 || ty >= h) continue;
    for (int x = 0; x < g.width; ++x) {
      int tx = x0 + x;
      if (tx < 0 || tx >= w) continue;
      float sa = g.alpha[static_cast<size_t>(y) * g.width + x] / 255.0f * c.a;
      // Skipping empty pixels also keeps oa above zero for the division below.
      if (sa <= 0) continue;
      float* d = &buf[(static_cast<size_t>(ty) * w + tx) * 4];
      float da = d[3];
      float oa = sa + da * (1 - sa);
      for (int k = 0; k < 3; ++k) {
        float sc = k == 0 ? c.r : (k == 1 ? c.g : c.b);
        // Dividing by oa returns the colour to straight alpha: 0.5 over 0.5 gives oa 0.75, and the
        // new colour weighs 0.5 / 0.75, two thirds.
        d[k] = (sc * sa + d[k] * da * (1 - sa)) / oa;
      }
      d[3] = oa;
    }
  }
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    // The top bits of the lead byte give the length and the rest start the code point: C3 A9 gives
    // 3, then 3 * 64 + 0x29 = 0xE9.
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    int len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c >> 4) == 14) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c >> 3) == 30) {
      len = 4;
      cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut short by the end of the text becomes one U+FFFD, and decoding stops there.
    if (i + len > s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded by itself:
      // C3 41 gives U+FFFD and then A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Colours and sizes are stacks whose bottom entry is the base look and is never popped, so surplus
// closing tags do no harm. Bytes can be scanned directly because in UTF-8 '<' and '>' do not occur
// inside longer sequences.
std::vector<TextRun> TextLayout::ParseRichText(std::string_view text, Color baseColor, bool baseBold, int baseSize) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{baseColor};
  std::vector<int> sizes{baseSize};
  int bold = baseBold ? 1 : 0;
  std::string current;
  auto style = [&]() { return TextRun{"", colors.back(), bold > 0, sizes.back()}; };
  TextRun pending = style();
  // Ends the text collected under the pending look, so it has to run before a tag changes the
  // stacks. Neighbours with an equal look are merged, which also keeps kerning across a tag that
  // changed nothing.
  auto flush = [&]() {
    if (current.empty()) return;
    pending.text = current;
    if (!runs.empty() && runs.back().color == pending.color && runs.back().bold == pending.bold &&
        runs.back().size == pending.size)
      runs.back().text += current;
    else
      runs.push_back(pending);
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        Color c;
        if (tag == "b") {
          flush();
          ++bold;
        } else if (tag == "/b") {
          flush();
          // Bold is a nesting count that does not drop below the base, so text that starts bold
          // stays bold after a stray closing tag.
          if (bold > (baseBold ? 1 : 0)) --bold;
        } else if (tag == "i" || tag == "/i") {
          flush();  // no italic face: accepted and ignored
        } else if (tag.substr(0, 6) == "color=" && ParseColorValue(tag.substr(6), c)) {
          flush();
          colors.push_back(c);
        } else if (tag == "/color") {
          flush();
          if (colors.size() > 1) colors.pop_back();
        } else if (tag.substr(0, 5) == "size=" && tag.size() > 5 &&
                   std::all_of(tag.begin() + 5, tag.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
                   tag.size() <= 8) {
          flush();
          // At most three digits get here, so stoi cannot overflow: 999 is clamped to 512, while a
          // tag with 1000 stays literal.
          sizes.push_back(std::clamp(std::stoi(std::string(tag.substr(5))), 4, 512));
        } else if (tag == "/size") {
          flush();
          if (sizes.size() > 1) sizes.pop_back();
        } else {
          known = false;
        }
        if (known) {
          pending = style();
          i = close + 1;
          continue;
        }
      }
    }
    // After an unknown tag only its '<' is taken literally and scanning goes on behind it, so
    // "<x<b>" still switches to bold.
    current.push_back(text[i]);
    ++i;
  }
  flush();
  return runs;
}

std::string TextLayout::StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text, Color::White(), false, 32)) out += r.text;
  return out;
}

// Gives the layout with its outline but not the margin Render adds: width 50 and outline 2 measure
// 54, while the bitmap is 56 wide.
Vector2 TextLayout::Measure(std::string_view text, const TextStyle& style, int maxWidth) {
  if (text.empty() || !Font::Get(style.fontSize, style.bold)) return {0, 0};
  Laid l = Layout(text, style, maxWidth);
  return {l.width + 2.0f * l.outline, static_cast<float>(l.height + 2 * l.outline)};
}

TextBitmap TextLayout::Render(std::string_view text, const TextStyle& style, int maxWidth) {
  TextBitmap bmp;
  if (text.empty() || !Font::Get(style.fontSize, style.bold)) return bmp;
  Laid l = Layout(text, style, maxWidth);
  // The extra 2 is a margin of one pixel on each side; pen and baseline start at outline + 1 to
  // match.
  int w = static_cast<int>(std::ceil(l.width)) + 2 * l.outline + 2;
  int h = l.height + 2 * l.outline + 2;
  // Text made only of spaces or newlines has no width after trimming and yields an empty bitmap.
  if (l.width <= 0 || h <= 0) return bmp;
  std::vector<float> buf(static_cast<size_t>(w) * h * 4, 0.0f);
  int align = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
  // The outline of the whole label is painted before any fill, so the outline of one glyph cannot
  // cover the fill of its neighbour.
  for (int pass = (l.outline > 0 ? 0 : 1); pass < 2; ++pass) {
    int baseline = l.outline + 1;
    for (const Line& line : l.lines) {
      // With the widest line at 100, a line of 60 starts 20 further right when centred and 40 when
      // right-aligned.
      float pen = l.outline + 1 + (align == 0 ? 0 : (align == 1 ? (l.width - line.width) * 0.5f : l.width - line.width));
      int base = baseline + line.ascent;
      for (size_t k = 0; k < line.items.size(); ++k) {
        const Item& it = line.items[k];
        const Style& st = l.styles[it.style];
        Font* f = Font::Get(st.size, st.bold);
        if (!f) continue;
        // Same kerning rule as in Advance; if the two differ, lines no longer end where they were
        // measured.
        if (k > 0 && line.items[k - 1].style == it.style) pen += static_cast<float>(f->Kerning(line.items[k - 1].cp, it.cp));
        const Font::Glyph& g = f->GetGlyph(it.cp, pass == 0 ? l.outline : 0);
        int gx = static_cast<int>(std::lround(pen)) + g.left;
        int gy = base - g.top;
        // The outline also takes the run's own alpha, so translucent text gets an equally fainter
        // outline.
        Color c = pass == 0 ? Color{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                                    style.outlineColor.a * st.color.a}
                            : st.color;
        Blend(buf, w, h, gx, gy, g, c);
        // Both passes advance by the plain glyph, which keeps outline and fill in step.
        pen += static_cast<float>(f->GetGlyph(it.cp).advance);
      }
      baseline += line.height;
    }
  }
  bmp.width = w;
  bmp.height = h;
  bmp.lineCount = static_cast<int>(l.lines.size());
  bmp.rgba.resize(buf.size());
  for (size_t k = 0; k < buf.size(); ++k)
    bmp.rgba[k] = static_cast<uint8_t>(std::lround(std::clamp(buf[k], 0.0f, 1.0f) * 255.0f));
  return bmp;
}

}  // namespace engine
