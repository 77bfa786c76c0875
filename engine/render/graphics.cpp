#include "engine/render/graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture_cache.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
}

ScreenRect ScreenRect::Union(const ScreenRect& o) const {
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
  if (s_renderer) ApplyClip();
}

Vector2 Graphics::ToOutput(Vector2 screen) {
  return {s_vx + screen.x * s_scale, s_vy + (static_cast<float>(s_lh) - screen.y) * s_scale};
}

void Graphics::DrawQuad(const std::string& texture, const PixelRect& source, const Vector2 corners[4], Color tint) {
  if (!s_renderer) return;
  DrawQuad(TextureCache::Acquire(texture), source, corners, tint);
}

void Graphics::DrawQuad(SDL_Texture* texture, const PixelRect& source, const Vector2 corners[4], Color tint) {
  if (!s_renderer || !texture || source.width <= 0 || source.height <= 0) return;
  if (tint.a <= 0.0f && !s_replace) return;
  Vector2 q[4];
  for (int i = 0; i < 4; ++i) q[i] = ToOutput(corners[i]);
  Vector2 e1 = q[1] - q[0];  // along the region's x
  Vector2 e2 = q[3] - q[0];  // along the region's up
  float l1 = e1.Magnitude(), l2 = e2.Magnitude();
  if (l1 < 1e-4f || l2 < 1e-4f) return;
  SDL_Color c = ToSdl(tint);
  SDL_SetTextureBlendMode(texture, s_replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  bool rectangular = std::fabs(Vector2::Dot(e1, e2)) <= 1e-3f * l1 * l2 &&
                     (q[2] - (q[0] + e1 + e2)).Magnitude() < 0.5f;
  if (rectangular) {
    // Rotate-and-scale path: smooth filtering in every backend, the software one included.
    float angle = std::atan2(e1.y, e1.x);
    Vector2 down{-std::sin(angle), std::cos(angle)};
    bool flipV = Vector2::Dot(-e2, down) < 0;
    Vector2 centre = (q[0] + q[2]) * 0.5f;
    SDL_FRect dst{centre.x - l1 * 0.5f, centre.y - l2 * 0.5f, l1, l2};
    SDL_Rect src{source.x, source.y, source.width, source.height};
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    double degrees = angle * kRad2Deg;
    if (std::fabs(degrees) < 1e-3) degrees = 0;
    SDL_RenderCopyExF(s_renderer, texture, &src, &dst, degrees, nullptr,
                      flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  if (tw <= 0 || th <= 0) return;
  float u0 = static_cast<float>(source.x) / tw, u1 = static_cast<float>(source.x + source.width) / tw;
  float v0 = static_cast<float>(source.y) / th, v1 = static_cast<float>(source.y + source.height) / th;
  SDL_Vertex v[4];
  const float uvs[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, c, {uvs[i][0], uvs[i][1]}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(s_renderer, texture, v, 4, idx, 6);
}

void Graphics::DrawTriangles(const std::string& texture, const std::vector<DrawVertex>& vertices,
                             const std::vector<int>& indices) {
  if (!s_renderer || vertices.empty() || indices.size() < 3) return;
  SDL_Texture* tex = nullptr;
  if (!texture.empty()) {
    tex = TextureCache::Acquire(texture);
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, s_replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  } else {
    SDL_SetRenderDrawBlendMode(s_renderer, s_replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  std::vector<SDL_Vertex> v;
  v.reserve(vertices.size());
  for (const DrawVertex& d : vertices) {
    Vector2 o = ToOutput(d.position);
    v.push_back({{o.x, o.y}, ToSdl(d.color), {d.uv.x, d.uv.y}});
  }
  std::vector<int> idx(indices.begin(), indices.begin() + (indices.size() / 3) * 3);
  SDL_RenderGeometry(s_renderer, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Graphics::FillTriangles(const std::vector<DrawVertex>& vertices, const std::vector<int>& indices) {
  DrawTriangles(std::string(), vertices, indices);
}

void Graphics::FillRect(const ScreenRect& rect, Color color) {
  if (!s_renderer || rect.empty()) return;
  Vector2 a = ToOutput({rect.xMin, rect.yMax});
  Vector2 b = ToOutput({rect.xMax, rect.yMin});
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(s_renderer, s_replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(s_renderer, c.r, c.g, c.b, c.a);
  SDL_FRect r{a.x, a.y, b.x - a.x, b.y - a.y};
  SDL_RenderFillRectF(s_renderer, &r);
}

void Graphics::CutTriangles(const std::vector<Vector2>& positions, const std::vector<int>& indices) {
  if (!s_renderer || positions.empty() || indices.size() < 3) return;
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
  SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_BLEND);
}

void Graphics::PushClip(const ScreenRect& rect) {
  s_clips.push_back(currentClip().Intersect(rect));
  ApplyClip();
}

void Graphics::PopClip() {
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
  Vector2 a = ToOutput({c.xMin, c.yMax});
  Vector2 b = ToOutput({c.xMax, c.yMin});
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
