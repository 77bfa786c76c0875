/*
 * Draws quads, triangles and rectangles through SDL, turning logical pixels with a bottom-left
 * origin into output pixels. Bind comes first and sets the renderer, viewport and scale in static
 * state that the drawing calls share. Quads end in DrawQuadOf, which chooses between SDL's rotated
 * copy and two triangles, and on the software renderer may use a prescaled texture from CopyOf.
 * Between BeginFingerprint and EndFingerprint the drawing calls hash their arguments instead, so
 * two frames can be compared without being painted. Clips form a stack that is applied to the
 * renderer at every change.
 */
#include "engine/render/graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/texture_cache.h"

namespace engine {
namespace {

// Out-of-range channels are clamped before rounding, since a cast to eight bits would wrap them;
// 0.5 becomes 128.
SDL_Color ToSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// A texture region rescaled once to the size it is drawn at, for the software renderer, which would otherwise
// rescale it with filtering on every frame (the backdrop alone cost more than everything else in a frame).
struct ScaledCopy {
  std::string texture;
  PixelRect source;
  int width = 0;
  int height = 0;
  SpriteBorder from, to;  // nine slices: border in texture pixels and in copy pixels (zero: a plain rescale)
  // The texture's version when the copy was made; a different one now means the copy shows old
  // pixels.
  uint64_t version = 0;
  // The renderer that owns the copy, as a texture cannot be drawn by another one.
  SDL_Renderer* device = nullptr;
  SDL_Texture* copy = nullptr;
  // Decides both when an entry has gone stale and which one makes room when the list is full.
  uint64_t lastFrame = 0;
  int streak = 0;  // consecutive frames it was asked for
};

std::vector<ScaledCopy>& ScaledCopies() {
  static std::vector<ScaledCopy> copies;
  return copies;
}

// Only big pictures pay back the copy; only sizes held for two frames in a row are copied, so a picture that
// tweens its size never churns through copies.
constexpr int kScaledCopyMinArea = 160 * 160;
// Counts all entries, including those still waiting for their second frame and holding no texture
// yet.
constexpr size_t kScaledCopyMax = 8;
constexpr uint64_t kScaledCopyKeepFrames = 120;

void DropScaledCopy(ScaledCopy& c) {
  if (c.copy) SDL_DestroyTexture(c.copy);
  c.copy = nullptr;
}

}  // namespace

// Rectangles that do not meet give a maximum below the minimum: x 0..10 with 20..30 yields xMin 20
// and xMax 10. ApplyClip turns that into a clip that hides everything.
ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
}

ScreenRect ScreenRect::Union(const ScreenRect& o) const {
  // An empty side is left out, otherwise its corner would stretch the result towards a place where
  // nothing is.
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax), std::max(yMax, o.yMax)};
}

ScreenRect ScreenRect::Around(const Vector2* points, int count) {
  if (count <= 0) return {};
  ScreenRect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    r.xMin = std::min(r.xMin, points[i].x);
    r.yMin = std::min(r.yMin, points[i].y);
    r.xMax = std::max(r.xMax, points[i].x);
    r.yMax = std::max(r.yMax, points[i].y);
  }
  return r;
}

void Graphics::Bind(SDL_Renderer* renderer, float viewportX, float viewportY, float scale, int logicalWidth,
                    int logicalHeight) {
  s_renderer = renderer;
  s_vx = viewportX;
  s_vy = viewportY;
  s_scale = scale > 0 ? scale : 1.0f;
  s_lw = logicalWidth;
  s_lh = logicalHeight;
  s_clips.clear();
  s_replace = false;
  s_software = false;
  // Fingerprint passes do not count as frames. They request no copies, so counting them would put
  // a gap between two painted frames and the streaks in CopyOf would keep restarting.
  if (s_renderer && !s_fingerprint) ++s_frame;
  SDL_RendererInfo info;
  // The software renderer gets pixel snapping and scaled copies in DrawQuadOf; other renderers get
  // sealed edges.
  if (s_renderer && SDL_GetRendererInfo(s_renderer, &info) == 0) s_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (s_renderer) ApplyClip();
}

// Begin before Bind if the pass should not count as a frame. A renderer still has to be bound,
// because the calls that draw by texture name, triangles or rectangles return early without one.
void Graphics::BeginFingerprint() {
  s_fingerprint = true;
  s_hash = 1469598103934665603ull;
}

uint64_t Graphics::EndFingerprint() {
  s_fingerprint = false;
  return s_hash;
}

void Graphics::Fold(const void* data, size_t bytes) {
  // FNV-1a: quick, and a missed change costs one stale frame at worst (the window redraws at least once a second).
  const auto* p = static_cast<const unsigned char*>(data);
  // Each byte is mixed into the running value, so the order of the draws matters too: swapping two
  // quads changes the hash, just as it may change what lies on top.
  for (size_t i = 0; i < bytes; ++i) s_hash = (s_hash ^ p[i]) * 1099511628211ull;
}

void Graphics::FoldIntoFingerprint(uint64_t value) {
  if (s_fingerprint) Fold(&value, sizeof value);
}

// Flips y, as output rows run downwards. With height 960, scale 2 and the viewport at (10, 20),
// the point (100, 900) lands on (210, 140).
Vector2 Graphics::ToOutput(Vector2 screen) {
  return {s_vx + screen.x * s_scale, s_vy + (static_cast<float>(s_lh) - screen.y) * s_scale};
}

void Graphics::DrawQuad(const std::string& texture, const PixelRect& source, const Vector2 corners[4], Color tint) {
  if (!s_renderer) return;
  if (s_fingerprint) {
    // The name alone would miss a texture whose content was replaced under the same name; the
    // version catches that.
    const uint64_t version = TextureCache::Version(texture);
    Fold(texture.data(), texture.size());
    Fold(&version, sizeof version);
    Fold(&source, sizeof source);
    Fold(corners, sizeof(Vector2) * 4);
    Fold(&tint, sizeof tint);
    Fold(&s_replace, sizeof s_replace);
    return;
  }
  DrawQuadOf(TextureCache::Acquire(texture), &texture, source, corners, tint);
}

void Graphics::DrawQuad(const std::string& texture, const PixelRect& source, const Vector2 corners[4], Color tint,
                        uint8_t sealedEdges) {
  if (!s_renderer) return;
  if (s_fingerprint) {
    // In a fingerprint the plain overload folds everything but the edges, so it must not draw
    // here; the edges are added after it.
    DrawQuad(texture, source, corners, tint);
    Fold(&sealedEdges, sizeof sealedEdges);
    return;
  }
  DrawQuadOf(TextureCache::Acquire(texture), &texture, source, corners, tint, sealedEdges);
}

// Seals the sides that touch another slice, with rows counted from the bottom. The bottom-left
// corner (0, 0) gets right and top, and the middle (1, 1) gets all four.
uint8_t Graphics::SealedEdgesOfSlice(int column, int row) {
  return static_cast<uint8_t>((column > 0 ? kSealLeft : 0) | (column < 2 ? kSealRight : 0) |
                              (row > 0 ? kSealBottom : 0) | (row < 2 ? kSealTop : 0));
}

void Graphics::DrawQuad(SDL_Texture* texture, const PixelRect& source, const Vector2 corners[4], Color tint) {
  if (s_fingerprint) {
    // Without a name there is no version to look up, so only the pointer stands for the texture.
    // New pixels in the same texture leave the hash as it was unless the caller folds in a value
    // of its own.
    Fold(&texture, sizeof texture);
    Fold(&source, sizeof source);
    Fold(corners, sizeof(Vector2) * 4);
    Fold(&tint, sizeof tint);
    Fold(&s_replace, sizeof s_replace);
    return;
  }
  // The null name keeps this texture away from the scaled copies, which are found by name.
  DrawQuadOf(texture, nullptr, source, corners, tint);
}

SDL_Texture* Graphics::ScaledCopyOf(const std::string& name, SDL_Texture* texture, const PixelRect& source, int width,
                                    int height) {
  // Empty borders ask for a plain rescale, and the 2 makes the copy wait for a second consecutive
  // frame.
  return CopyOf(name, texture, source, {}, {}, width, height, 2);
}

SDL_Texture* Graphics::SlicedCopyOf(const std::string& name, const PixelRect& source, const SpriteBorder& from,
                                    const SpriteBorder& to, int width, int height) {
  if (!s_renderer || width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
  if (s_fingerprint) return nullptr;  // the caller folds the pieces instead
  SDL_Texture* texture = TextureCache::Acquire(name);
  if (!texture) return nullptr;
  // At once: the pieces drawn one by one would show their seams for a frame.
  return CopyOf(name, texture, source, from, to, width, height, 1);
}

// Finds or adds the entry for this exact request, updates its streak, discards an outdated copy
// and renders a new one once the streak reaches minStreak. Null means that the copy is not due yet
// or could not be created, and the caller then draws from the original texture.
SDL_Texture* Graphics::CopyOf(const std::string& name, SDL_Texture* texture, const PixelRect& source,
                              const SpriteBorder& from, const SpriteBorder& to, int width, int height,
                              int minStreak) {
  std::vector<ScaledCopy>& copies = ScaledCopies();
  for (auto stale = copies.begin(); stale != copies.end();) {
    // The sum stands on the left because s_frame minus 120 would wrap around during the first
    // frames and make every entry look stale.
    if (stale->lastFrame + kScaledCopyKeepFrames < s_frame) {
      DropScaledCopy(*stale);
      stale = copies.erase(stale);
    } else {
      ++stale;
    }
  }
  auto it = std::find_if(copies.begin(), copies.end(), [&](const ScaledCopy& c) {
    return c.texture == name && c.source == source && c.width == width && c.height == height && c.from == from &&
           c.to == to;
  });
  if (it == copies.end()) {
    if (copies.size() >= kScaledCopyMax) {
      // With the list full, the entry that has gone unrequested the longest makes room.
      auto oldest = std::min_element(copies.begin(), copies.end(),
                                     [](const ScaledCopy& a, const ScaledCopy& b) { return a.lastFrame < b.lastFrame; });
      DropScaledCopy(*oldest);
      copies.erase(oldest);
    }
    copies.push_back(ScaledCopy{name, source, width, height, from, to, 0, s_renderer, nullptr, s_frame, 0});
    it = copies.end() - 1;
  }
  ScaledCopy& c = *it;
  // Several requests in one frame count once, and a skipped frame starts over. Asked for in frames
  // 10, 10 and 11, the streak goes 1, 1, 2; asked for next in frame 13, it is back at 1. A copy
  // that already exists is returned whatever the streak.
  if (c.streak == 0) c.streak = 1;
  else if (c.lastFrame + 1 == s_frame) ++c.streak;
  else if (c.lastFrame != s_frame) c.streak = 1;
  c.lastFrame = s_frame;
  uint64_t version = TextureCache::Version(name);
  if (c.copy && (c.version != version || c.device != s_renderer)) DropScaledCopy(c);
  if (c.copy || c.streak < minStreak) return c.copy;

  SDL_Texture* copy = SDL_CreateTexture(s_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  // The entry stays without a copy, so the next request tries again.
  if (!copy) return nullptr;
  // This can run in the middle of a frame, so the current target is remembered and put back after
  // the copy is rendered.
  SDL_Texture* target = SDL_GetRenderTarget(s_renderer);
  SDL_SetRenderTarget(s_renderer, copy);
  // A clip meant for the screen must not crop the copy; ApplyClip below restores it.
  SDL_RenderSetClipRect(s_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(s_renderer, 0, 0, 0, 0);
  SDL_RenderClear(s_renderer);
  // Blending onto the cleared copy would multiply the colours by alpha here and once more when the
  // copy is drawn, darkening soft edges. Without blending the pixels keep their own colour and
  // alpha.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  // The tint of an earlier draw may still be set on the texture and would be baked into the copy.
  // The tint belongs to the moment the copy is drawn.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  if (from.empty()) {
    SDL_Rect src{source.x, source.y, source.width, source.height};
    SDL_RenderCopy(s_renderer, texture, &src, nullptr);
  } else {
    // The nine pieces side by side on whole pixels, rows from the top as in the texture.
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    // Cut positions are shared by neighbouring pieces, so no gap can open. Width 100 with borders
    // 12.4 and 12.6 gives 0, 12, 87, 100.
    int dx[4] = {0, px(to.left), width - px(to.right), width};
    int dy[4] = {0, px(to.top), height - px(to.bottom), height};
    // Borders wider than the copy would make the cuts cross. Width 20 with 12 on both sides gives
    // 0, 12, 12, 20: the middle vanishes and the right piece shrinks to 8.
    dx[2] = std::max(dx[2], dx[1]);
    dy[2] = std::max(dy[2], dy[1]);
    int sx[4] = {source.x, source.x + px(from.left), source.x + source.width - px(from.right), source.x + source.width};
    int sy[4] = {source.y, source.y + px(from.top), source.y + source.height - px(from.bottom),
                 source.y + source.height};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
        SDL_Rect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        // A border of zero, or a squeezed middle, leaves pieces without area, which are skipped.
        if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopy(s_renderer, texture, &src, &dst);
      }
  }
  // The caller may go on to draw with this texture, so its blend mode goes back to what the
  // current mode needs.
  SDL_SetTextureBlendMode(texture, s_replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(s_renderer, target);
  SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_BLEND);
  ApplyClip();
  c.copy = copy;
  c.version = version;
  c.device = s_renderer;
  return copy;
}

// Call this while the renderer still exists: SDL destroys a renderer's textures along with it, and
// the stored pointers would then dangle.
void Graphics::ReleaseDeviceCopies() {
  for (ScaledCopy& c : ScaledCopies()) DropScaledCopy(c);
  ScaledCopies().clear();
}

size_t Graphics::scaledCopies() {
  size_t n = 0;
  for (const ScaledCopy& c : ScaledCopies()) n += c.copy != nullptr;
  return n;
}

// Corners run bottom-left, bottom-right, top-right, top-left of the region. A shape that is still
// a rectangle takes SDL's rotated copy; a skewed one, or one with sealed edges on a device, is
// drawn as two triangles.
void Graphics::DrawQuadOf(SDL_Texture* texture, const std::string* name, const PixelRect& source,
                          const Vector2 corners[4], Color tint, uint8_t sealedEdges) {
  if (!s_renderer || !texture || source.width <= 0 || source.height <= 0) return;
  // In replace mode a fully transparent quad still matters, because it overwrites what is there.
  if (tint.a <= 0.0f && !s_replace) return;
  Vector2 q[4];
  for (int i = 0; i < 4; ++i) q[i] = ToOutput(corners[i]);
  Vector2 e1 = q[1] - q[0];  // along the region's x
  Vector2 e2 = q[3] - q[0];  // along the region's up
  float l1 = e1.Magnitude(), l2 = e2.Magnitude();
  if (l1 < 1e-4f || l2 < 1e-4f) return;
  SDL_Color c = ToSdl(tint);
  SDL_SetTextureBlendMode(texture, s_replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // SDL's software backend keeps a stretched region's samples inside it by itself; a device needs the texture
  // coordinates pulled in by half a texel at the sealed edges, which only the triangle path can express.
  const bool seal = sealedEdges != 0 && !s_software;
  // Two tests: the sides meet at a right angle to within a cosine of 0.001, and the third corner
  // lies less than half a pixel from where a parallelogram puts it.
  bool rectangular = !seal && std::fabs(Vector2::Dot(e1, e2)) <= 1e-3f * l1 * l2 &&
                     (q[2] - (q[0] + e1 + e2)).Magnitude() < 0.5f;
  if (rectangular) {
    // Rotate-and-scale path: smooth filtering in every backend, the software one included.
    float angle = std::atan2(e1.y, e1.x);
    // The direction of the region's x turned by a quarter; with y running downwards, angle 0 gives
    // (0, 1).
    Vector2 down{-std::sin(angle), std::cos(angle)};
    // For an upright quad -e2 points down as well and nothing is flipped. A mirrored quad has its
    // up side pointing down, which a rotation alone cannot produce.
    bool flipV = Vector2::Dot(-e2, down) < 0;
    Vector2 centre = (q[0] + q[2]) * 0.5f;
    // SDL takes the unrotated rectangle and turns it about its centre, so it is built around the
    // centre of the quad.
    SDL_FRect dst{centre.x - l1 * 0.5f, centre.y - l2 * 0.5f, l1, l2};
    double degrees = angle * kRad2Deg;
    if (std::fabs(degrees) < 1e-3) degrees = 0;
    if (s_software && (degrees == 0 || std::fabs(std::fabs(degrees) - 180.0) < 1e-3)) {
      // The software backend cuts each rectangle to whole pixels by itself, position and size apart, which opens
      // one-pixel seams where two pieces (nine slices, tiles) meet at a fractional edge. Rounding both edges here
      // makes neighbours share their pixel boundary.
      float x0 = std::round(dst.x), y0 = std::round(dst.y);
      // A piece from 10.4 to 15.6 covers 10 to 16, and a neighbour that starts at 15.6 also starts
      // at 16.
      float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
      if (x1 <= x0 || y1 <= y0) return;
      dst = {x0, y0, x1 - x0, y1 - y0};
      int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
      // A copy replaces only upright, unmirrored, large pictures whose size really changes; at the
      // original size there is no rescaling to save.
      if (name && degrees == 0 && !flipV && w * h >= kScaledCopyMinArea &&
          (w != source.width || h != source.height)) {
        // While the copy is not ready this yields null and the original texture is drawn below.
        if (SDL_Texture* copy = ScaledCopyOf(*name, texture, source, w, h)) {
          SDL_SetTextureBlendMode(copy, s_replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
          SDL_SetTextureAlphaMod(copy, c.a);
          SDL_RenderCopyF(s_renderer, copy, nullptr, &dst);
          return;
        }
      }
    }
    SDL_Rect src{source.x, source.y, source.width, source.height};
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(s_renderer, texture, &src, &dst, degrees, nullptr,
                      flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  if (tw <= 0 || th <= 0) return;
  float u0 = static_cast<float>(source.x) / tw, u1 = static_cast<float>(source.x + source.width) / tw;
  float v0 = static_cast<float>(source.y) / th, v1 = static_cast<float>(source.y + source.height) / th;
  if (seal) {
    // The inset is at most half the region, so for a region one texel wide both sides meet at its
    // centre and do not cross.
    const float du = std::min(0.5f, source.width * 0.5f) / tw, dv = std::min(0.5f, source.height * 0.5f) / th;
    if (sealedEdges & kSealLeft) u0 += du;
    if (sealedEdges & kSealRight) u1 -= du;
    if (sealedEdges & kSealTop) v0 += dv;
    if (sealedEdges & kSealBottom) v1 -= dv;
  }
  SDL_Vertex v[4];
  // Texture rows run from the top, so the two bottom corners take v1 and the two top corners v0.
  const float uvs[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, c, {uvs[i][0], uvs[i][1]}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  // The tint travels in the vertices here; a leftover modulation from the rectangular path would
  // tint the quad twice.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(s_renderer, texture, v, 4, idx, 6);
}

void Graphics::DrawTriangles(const std::string& texture, const std::vector<DrawVertex>& vertices,
                             const std::vector<int>& indices) {
  if (!s_renderer || vertices.empty() || indices.size() < 3) return;
  if (s_fingerprint) {
    // An empty name means plain coloured triangles, so there is no version to ask for.
    const uint64_t version = texture.empty() ? 0 : TextureCache::Version(texture);
    Fold(texture.data(), texture.size());
    Fold(&version, sizeof version);
    Fold(vertices.data(), vertices.size() * sizeof(DrawVertex));
    Fold(indices.data(), indices.size() * sizeof(int));
    Fold(&s_replace, sizeof s_replace);
    return;
  }
  SDL_Texture* tex = nullptr;
  if (!texture.empty()) {
    tex = TextureCache::Acquire(texture);
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, s_replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  } else {
    // Without a texture SDL blends geometry by the renderer's draw mode instead of a texture's.
    SDL_SetRenderDrawBlendMode(s_renderer, s_replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  std::vector<SDL_Vertex> v;
  v.reserve(vertices.size());
  for (const DrawVertex& d : vertices) {
    Vector2 o = ToOutput(d.position);
    v.push_back({{o.x, o.y}, ToSdl(d.color), {d.uv.x, d.uv.y}});
  }
  // Drops a trailing incomplete triangle: 8 indices become 6.
  std::vector<int> idx(indices.begin(), indices.begin() + (indices.size() / 3) * 3);
  SDL_RenderGeometry(s_renderer, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Graphics::FillTriangles(const std::vector<DrawVertex>& vertices, const std::vector<int>& indices) {
  DrawTriangles(std::string(), vertices, indices);
}

void Graphics::FillRect(const ScreenRect& rect, Color color) {
  if (!s_renderer || rect.empty()) return;
  if (s_fingerprint) {
    Fold(&rect, sizeof rect);
    Fold(&color, sizeof color);
    Fold(&s_replace, sizeof s_replace);
    return;
  }
  // Takes the top edge from yMax, so that after the flip width and height come out positive.
  Vector2 a = ToOutput({rect.xMin, rect.yMax});
  Vector2 b = ToOutput({rect.xMax, rect.yMin});
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(s_renderer, s_replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(s_renderer, c.r, c.g, c.b, c.a);
  SDL_FRect r{a.x, a.y, b.x - a.x, b.y - a.y};
  SDL_RenderFillRectF(s_renderer, &r);
}

// Writes transparent black with blending off, which erases what the triangles cover instead of
// painting over it.
void Graphics::CutTriangles(const std::vector<Vector2>& positions, const std::vector<int>& indices) {
  if (!s_renderer || positions.empty() || indices.size() < 3) return;
  if (s_fingerprint) {
    Fold(positions.data(), positions.size() * sizeof(Vector2));
    Fold(indices.data(), indices.size() * sizeof(int));
    return;
  }
  std::vector<SDL_Vertex> v;
  v.reserve(positions.size());
  for (Vector2 p : positions) {
    Vector2 o = ToOutput(p);
    v.push_back({{o.x, o.y}, {0, 0, 0, 0}, {0, 0}});
  }
  SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_NONE);
  std::vector<int> idx(indices.begin(), indices.begin() + (indices.size() / 3) * 3);
  SDL_RenderGeometry(s_renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
  // Puts blending back on, so that the hole-cutting mode does not outlive this call.
  SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_BLEND);
}

void Graphics::PushClip(const ScreenRect& rect) {
  // Each entry is already cut by the ones around it, so a nested clip can only shrink, and PopClip
  // needs nothing but the entry below.
  s_clips.push_back(currentClip().Intersect(rect));
  ApplyClip();
}

void Graphics::PopClip() {
  // With nothing left on the stack the clip is the whole logical screen.
  if (!s_clips.empty()) s_clips.pop_back();
  ApplyClip();
}

ScreenRect Graphics::currentClip() {
  if (!s_clips.empty()) return s_clips.back();
  return {0, 0, static_cast<float>(s_lw), static_cast<float>(s_lh)};
}

void Graphics::ApplyClip() {
  if (!s_renderer) return;
  ScreenRect c = currentClip();
  if (s_fingerprint) {
    Fold(&c, sizeof c);
    return;
  }
  Vector2 a = ToOutput({c.xMin, c.yMax});
  Vector2 b = ToOutput({c.xMax, c.yMin});
  // Rounds outwards so that partly covered pixels stay visible: 10.3 to 20.2 gives x 10 and width
  // 11.
  SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
  r.w = std::max(0, static_cast<int>(std::ceil(b.x)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(b.y)) - r.y);
  if (r.w == 0 || r.h == 0) {
    // SDL treats an empty clip as "no clip"; keep one pixel outside the picture instead.
    r = {-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(s_renderer, &r);
}

}  // namespace engine
