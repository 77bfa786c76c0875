/*
 * Hands out fonts by pixel size and weight and turns their glyphs into alpha bitmaps on first
 * request. Get starts SDL_ttf and opens the primary face; GetGlyph then asks FaceFor which face
 * has the character, and Open supplies the handle for the wanted outline. The state behind S()
 * owns the fonts Get returns, so Shutdown and a changed CJK face end the life of those pointers
 * and of their glyph references.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/core/log.h"

namespace engine {
namespace {

const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

struct FontState {
  bool ttfReady = false;
  bool primaryMissingLogged = false;
  bool cjkMissingLogged = false;
  int cjkFace = 2;
  std::map<int, std::unique_ptr<Font>> fonts;  // key: size * 2 + bold
};

FontState& S() {
  static FontState s;
  return s;
}

// A library that is already running is used as it is. After a failed start ttfReady stays false,
// so the next call tries again.
bool EnsureTtf() {
  if (S().ttfReady) return true;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log::Error(std::string("Font: cannot start SDL_ttf: ") + TTF_GetError());
    return false;
  }
  S().ttfReady = true;
  return true;
}

}  // namespace

Font* Font::Get(int pixelSize, bool bold) {
  if (!EnsureTtf()) return nullptr;
  // Clamping before the key is built lets sizes 1 and 4 share one font. Size 16 has key 32 when
  // regular and 33 when bold.
  pixelSize = std::clamp(pixelSize, 4, 512);
  int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = S().fonts.find(key);
  if (it != S().fonts.end()) return it->second.get();
  auto font = std::make_unique<Font>(pixelSize, bold);
  // Opening the plain primary face here also fills in the line metrics. A font that fails is not
  // stored, so a later Get tries the file again.
  if (!font->Open(false, 0)) {
    if (!S().primaryMissingLogged) {
      Log::Error(std::string("Font: cannot open \"") + (bold ? kBold : kRegular) + "\": " + TTF_GetError() +
                 "; text is not drawn");
      S().primaryMissingLogged = true;
    }
    return nullptr;
  }
  Font* raw = font.get();
  S().fonts.emplace(key, std::move(font));
  return raw;
}

bool Font::Available() { return Get(16) != nullptr; }

void Font::Shutdown() {
  // The fonts have to go first, because their destructors close SDL_ttf handles, which must happen
  // before TTF_Quit.
  S().fonts.clear();
  if (S().ttfReady) {
    TTF_Quit();
    S().ttfReady = false;
  }
}

void Font::SetCjkFace(int faceIndex) {
  faceIndex = std::clamp(faceIndex, 0, 4);
  if (faceIndex == S().cjkFace) return;
  S().cjkFace = faceIndex;
  S().fonts.clear();  // glyph caches hold the old face's shapes
}

Font::Font(int pixelSize, bool bold) : m_size(pixelSize), m_bold(bold) {}

Font::~Font() {
  for (auto& [o, f] : m_primary)
    if (f) TTF_CloseFont(f);
  for (auto& [o, f] : m_cjk)
    if (f) TTF_CloseFont(f);
}

// The outline is a setting of the SDL_ttf handle itself, so each outline width gets a handle of
// its own. The plain one can then serve metrics and lookups without being switched back and forth.
TTF_Font* Font::Open(bool cjk, int outline) {
  auto& table = cjk ? m_cjk : m_primary;
  auto it = table.find(outline);
  if (it != table.end()) return it->second;
  TTF_Font* f = nullptr;
  if (cjk) {
    // After one failure this font never tries the CJK file again, whatever the outline.
    if (!m_cjkMissing) {
      f = TTF_OpenFontIndex(m_bold ? kCjkBold : kCjkRegular, m_size, S().cjkFace);
      if (!f) {
        m_cjkMissing = true;
        if (!S().cjkMissingLogged) {
          Log::Info("Font: Noto Sans CJK is not installed; Chinese, Japanese and Korean glyphs are not drawn");
          S().cjkMissingLogged = true;
        }
      }
    }
  } else {
    f = TTF_OpenFont(m_bold ? kBold : kRegular, m_size);
    if (f && outline == 0) {
      m_ascent = TTF_FontAscent(f);
      // SDL_ttf reports the descent as a negative number below the baseline; -4 becomes 4.
      m_descent = -TTF_FontDescent(f);
      m_lineHeight = TTF_FontLineSkip(f);
    }
  }
  if (f) {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
  }
  // A missing CJK face is stored as null, which is why the destructor checks its handles. A
  // primary face that fails is not stored and is tried again.
  if (f || cjk) table[outline] = f;
  return f;
}

// Tries the primary face, then the CJK face, and falls back to the primary one, whose placeholder
// shape stands for a character neither has. Lookups use the plain handles; the outlined handle of
// the chosen face is opened only when needed.
TTF_Font* Font::FaceFor(char32_t codepoint, int outline) {
  TTF_Font* primary = Open(false, 0);
  if (!primary) return nullptr;
  if (TTF_GlyphIsProvided32(primary, static_cast<Uint32>(codepoint))) {
    return outline == 0 ? primary : Open(false, outline);
  }
  TTF_Font* cjk = Open(true, 0);
  if (cjk && TTF_GlyphIsProvided32(cjk, static_cast<Uint32>(codepoint))) return outline == 0 ? cjk : Open(true, outline);
  return outline == 0 ? primary : Open(false, outline);
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int outline) {
  outline = std::clamp(outline, 0, 64);
  // The clamp keeps the outline within the low eight bits, so keys cannot collide: 0x41 with
  // outline 2 gives 0x4102.
  uint64_t key = (static_cast<uint64_t>(codepoint) << 8) | static_cast<uint64_t>(outline);
  auto it = m_glyphs.find(key);
  if (it != m_glyphs.end()) return it->second;
  Glyph g;
  TTF_Font* face = FaceFor(codepoint, 0);
  if (face) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) == 0)
      g.advance = advance;
    // Advance and bearing come from the plain face, so an outline does not change the spacing of
    // the text.
    TTF_Font* drawFace = outline == 0 ? face : FaceFor(codepoint, outline);
    SDL_Surface* s = drawFace ? TTF_RenderGlyph32_Blended(drawFace, static_cast<Uint32>(codepoint), {255, 255, 255, 255})
                              : nullptr;
    if (s) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      if (argb) {
        g.width = argb->w;
        g.height = argb->h;
        g.alpha.resize(static_cast<size_t>(g.width) * g.height);
        SDL_LockSurface(argb);
        for (int y = 0; y < g.height; ++y) {
          // The pitch counts bytes and may include padding after each row, so rows are located by
          // it and not by the width.
          const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
          for (int x = 0; x < g.width; ++x) g.alpha[static_cast<size_t>(y) * g.width + x] = static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        // The rendered line starts at the leftmost ink when it reaches left of the pen, and its top is the face's
        // ascent above the baseline; an outline grows the picture by its thickness on every side.
        g.left = std::min(0, minx) - outline;
        // An ascent of 15 with an outline of 3 puts the top 18 pixels above the baseline.
        g.top = TTF_FontAscent(face) + outline;
      }
    }
  }
  // A glyph that could not be rendered is cached as well, with an empty bitmap, and is not tried
  // again. Map nodes do not move, so references returned earlier survive new entries.
  return m_glyphs.emplace(key, std::move(g)).first->second;
}

int Font::Kerning(char32_t left, char32_t right) {
  TTF_Font* f = Open(false, 0);
  if (!f) return 0;
  return TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(left), static_cast<Uint32>(right));
}

}  // namespace engine

namespace engine {

// Opens the file on a handle of its own and closes it again, leaving the font cache untouched. An
// empty text passes as soon as the file opens.
std::optional<std::string> Font::ProbeFile(const std::string& path, std::string_view text, int pixelSize) {
  if (!EnsureTtf()) return std::nullopt;
  TTF_Font* f = TTF_OpenFont(path.c_str(), std::clamp(pixelSize, 4, 512));
  if (f == nullptr) return std::nullopt;
  bool all = true;
  for (size_t i = 0; i < text.size() && all;) {
    // UTF-8 decode; a malformed byte counts as a missing character.
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow: 0xE2 gives 2, while a stray continuation byte
    // such as 0x82 gives -1.
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    const bool truncated = extra > 0 && i + static_cast<size_t>(extra) >= text.size();
    if (extra < 0 || truncated) {
      all = false;
      break;
    }
    // The mask keeps the payload bits of the lead byte. E2 82 AC starts as 2, becomes 0x82 and
    // ends as 0x20AC.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    all = TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
  }
  std::optional<std::string> name;
  if (all) {
    const char* family = TTF_FontFaceFamilyName(f);
    // A face without a family name yields an empty string, which still differs from the empty
    // optional that means failure.
    name = family != nullptr ? std::string(family) : std::string();
  }
  TTF_CloseFont(f);
  return name;
}

}  // namespace engine
