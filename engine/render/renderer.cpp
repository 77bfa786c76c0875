/*
 * Owns the SDL renderer and turns the object tree into a picture, either in a window or on an
 * offscreen surface. Open hooks RenderFrame into the loop's render phase. In a window, each frame
 * first runs DrawItems as a fingerprint pass that touches no device, and DrawScene runs it again
 * for real only if the result changed or a second has passed. DrawItems collects drawables, sorts
 * them, and sends masked ones through an offscreen layer. Viewport scale and offsets, refreshed by
 * UpdateViewport, are shared by drawing and by the mapping of window points back to the logical
 * screen.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

int s_logicalW = 540, s_logicalH = 960;

// Walks parents before children, and the stable sorts in DrawItems keep that order among equal
// sorting orders. An inactive object hides its whole subtree. A drawable that owns its children
// ends the descent, so they are not drawn a second time.
void Collect(GameObject* g, std::vector<Drawable*>& out) {
  if (!g->activeInHierarchy() || g->destroyPending()) return;
  bool owns = false;
  for (const auto& c : g->components()) {
    auto* d = dynamic_cast<Drawable*>(c.get());
    if (!d || !d->enabled() || d->destroyPending()) continue;
    out.push_back(d);
    owns = owns || d->OwnsChildren();
  }
  if (owns) return;
  for (Transform* ch : g->transform()->children()) Collect(ch->gameObject(), out);
}

}  // namespace

// Rows are packed without padding, four bytes a pixel: at width 540, pixel (2, 1) starts at byte
// 2168. Points outside the picture read as clear.
Color FramePixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

// Does nothing when already open. Headless mode draws in software into a surface of the logical
// size, so its scale is 1; window mode falls back to SDL's software renderer if no accelerated one
// can be made.
bool Renderer::Open(const WindowSettings& settings) {
  if (s_renderer) return true;
  s_logicalW = settings.width > 0 ? settings.width : 540;
  s_logicalH = settings.height > 0 ? settings.height : 960;
  s_headless = settings.headless;
  s_drawHeadlessFrames = settings.drawHeadlessFrames;
  if (s_headless) {
    s_surface = SDL_CreateRGBSurfaceWithFormat(0, s_logicalW, s_logicalH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s_surface) {
      Log::Error(std::string("Renderer: cannot create the offscreen surface: ") + SDL_GetError());
      return false;
    }
    s_renderer = SDL_CreateSoftwareRenderer(s_surface);
    if (!s_renderer) {
      Log::Error(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
      SDL_FreeSurface(s_surface);
      s_surface = nullptr;
      return false;
    }
  } else {
    if (!Window::Open(settings)) return false;
    // Draw calls are queued and sent to the device in batches; most of a frame is many small textured quads.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (settings.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    s_renderer = SDL_CreateRenderer(Window::handle(), -1, flags);
    if (!s_renderer) {
      Log::Warning(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "); using software");
      s_renderer = SDL_CreateRenderer(Window::handle(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!s_renderer) {
      Log::Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
      Window::Close();
      return false;
    }
    Log::Info("Renderer: drawing the window with SDL's \"" + backendName() + "\" backend" +
              (accelerated() ? "" : " (software rasterizer)"));
  }
  SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_BLEND);
  TextureCache::SetDevice(s_renderer);
  UpdateViewport();
  s_frames = 0;
  s_framesSkipped = 0;
  s_presented = false;
  // Headless runs without drawHeadlessFrames draw nothing by themselves, yet Capture still renders
  // on request because it calls DrawScene directly.
  s_hook = Loop::AddHook(FramePhase::Render, 0, [] {
    if (!s_headless || s_drawHeadlessFrames) RenderFrame();
  });
  return true;
}

std::string Renderer::backendName() {
  SDL_RendererInfo info;
  if (!s_renderer || SDL_GetRendererInfo(s_renderer, &info) != 0 || !info.name) return std::string();
  return info.name;
}

bool Renderer::accelerated() {
  SDL_RendererInfo info;
  if (!s_renderer || SDL_GetRendererInfo(s_renderer, &info) != 0) return false;
  return (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

// Order matters: drawing is unbound first, textures go while their renderer still exists, and the
// surface is freed only after the software renderer that draws into it. The window goes last.
void Renderer::Close() {
  if (!s_renderer) return;
  Loop::RemoveHook(s_hook);
  s_hook = 0;
  Graphics::Bind(nullptr, 0, 0, 1, 0, 0);
  Graphics::ReleaseDeviceCopies();
  TextureCache::SetDevice(nullptr);
  if (s_layer) SDL_DestroyTexture(s_layer);
  s_layer = nullptr;
  s_layerW = s_layerH = 0;
  SDL_DestroyRenderer(s_renderer);
  s_renderer = nullptr;
  if (s_surface) SDL_FreeSurface(s_surface);
  s_surface = nullptr;
  Window::Close();
  s_headless = false;
}

void Renderer::UpdateViewport() {
  if (!s_renderer) return;
  SDL_GetRendererOutputSize(s_renderer, &s_outW, &s_outH);
  if (s_outW <= 0 || s_outH <= 0) {
    s_outW = s_logicalW;
    s_outH = s_logicalH;
  }
  // The smaller ratio fits the whole logical screen, and the rest is split into equal bars. For
  // 540 by 960 on a 1080 by 2400 output, the scale is min(2, 2.5) = 2 and the bars are 240 pixels
  // at top and bottom.
  s_scale = std::min(static_cast<float>(s_outW) / s_logicalW, static_cast<float>(s_outH) / s_logicalH);
  s_vx = (s_outW - s_logicalW * s_scale) * 0.5f;
  s_vy = (s_outH - s_logicalH * s_scale) * 0.5f;
  Screen::SetSize(s_logicalW, s_logicalH, s_scale);
}

// The layer has the output's size, so the same pixel rectangle serves as source and destination in
// MaskedDraw. It is rebuilt after a resize; a failed creation leaves it null, so the next call
// tries again.
SDL_Texture* Renderer::LayerTarget() {
  if (s_layer && s_layerW == s_outW && s_layerH == s_outH) return s_layer;
  if (s_layer) SDL_DestroyTexture(s_layer);
  s_layer = SDL_CreateTexture(s_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s_outW, s_outH);
  s_layerW = s_outW;
  s_layerH = s_outH;
  if (!s_layer) {
    Log::Warning(std::string("Renderer: no offscreen layer for sprite masks: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(s_layer, SDL_BLENDMODE_BLEND);
  return s_layer;
}

namespace {

// Draws into the layer, cuts away what the masks hide, then copies the rest to the output.
// Visible-inside takes one pass per mask, each keeping the part within that mask, so together they
// show the union. Visible-outside needs one pass with every mask shape cut out.
void MaskedDraw(Drawable* d, const std::vector<SpriteMask*>& masks, const DrawSpace& space, SDL_Renderer* r,
                SDL_Texture* layer) {
  ScreenRect box;
  // Unknown bounds fall back to the whole screen.
  if (!d->ScreenBounds(space, box)) box = {0, 0, space.screenWidth, space.screenHeight};
  box = {box.xMin - 2, box.yMin - 2, box.xMax + 2, box.yMax + 2};
  box = box.Intersect(Graphics::currentClip());
  if (box.empty()) return;
  bool inside = d->maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
  size_t passes = inside ? masks.size() : 1;
  for (size_t pass = 0; pass < passes; ++pass) {
    SDL_SetRenderTarget(r, layer);
    Graphics::PushClip(box);
    // Replacing keeps colour and alpha unmixed in the layer, so alpha applies once, at the copy.
    // Blending half-transparent white onto clear pixels would store 0.5 grey, and the copy would
    // halve it again to 0.25.
    Graphics::SetReplaceBlend(true);
    // The layer is reused between passes and drawables, so the area must be wiped of earlier
    // pixels first.
    Graphics::FillRect(box, Color::Clear());
    d->Draw(space);
    Graphics::SetReplaceBlend(false);
    std::vector<Vector2> pos;
    std::vector<int> idx;
    if (inside) {
      masks[pass]->ShapeComplementTriangles(space, box, pos, idx);
    } else {
      for (SpriteMask* m : masks) m->ShapeTriangles(space, pos, idx);
    }
    Graphics::CutTriangles(pos, idx);
    Graphics::PopClip();
    SDL_SetRenderTarget(r, nullptr);
    Graphics::ApplyClip();
    // Output y runs downwards, so the top-left corner comes from yMax. Rounding outwards keeps
    // partly covered pixels: 10.4 to 20.2 becomes start 10, width 11.
    Vector2 a = Graphics::ToOutput({box.xMin, box.yMax});
    Vector2 b = Graphics::ToOutput({box.xMax, box.yMin});
    SDL_Rect rect{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    rect.w = static_cast<int>(std::ceil(b.x)) - rect.x;
    rect.h = static_cast<int>(std::ceil(b.y)) - rect.y;
    if (rect.w > 0 && rect.h > 0) SDL_RenderCopy(r, layer, &rect, &rect);
  }
}

}  // namespace

void Renderer::DrawScene() {
  if (!s_renderer) return;
  UpdateViewport();
  SDL_SetRenderTarget(s_renderer, nullptr);
  SDL_RenderSetClipRect(s_renderer, nullptr);
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  SDL_SetRenderDrawColor(s_renderer, ch(s_letterbox.r), ch(s_letterbox.g), ch(s_letterbox.b), 255);
  SDL_RenderClear(s_renderer);
  Graphics::Bind(s_renderer, s_vx, s_vy, s_scale, s_logicalW, s_logicalH);
  DrawItems();
  // Unbinding makes later Graphics calls do nothing until the next frame.
  Graphics::Bind(nullptr, 0, 0, 1, 0, 0);
}

uint64_t Renderer::SceneFingerprint() {
  if (!s_renderer) return 0;
  UpdateViewport();
  Graphics::BeginFingerprint();
  Graphics::Bind(s_renderer, s_vx, s_vy, s_scale, s_logicalW, s_logicalH);
  // The output size and letterbox colour lie outside what DrawItems draws, so they are folded in
  // separately; otherwise a change in either could go unnoticed.
  Graphics::FoldIntoFingerprint((static_cast<uint64_t>(s_outW) << 32) | static_cast<uint32_t>(s_outH));
  Graphics::FillRect({0, 0, 1, 1}, s_letterbox);
  DrawItems();
  Graphics::Bind(nullptr, 0, 0, 1, 0, 0);
  return Graphics::EndFingerprint();
}

void Renderer::DrawItems() {
  DrawSpace space = DrawSpace::World();
  Color background{0.10f, 0.12f, 0.16f, 1.0f};
  if (Camera* cam = Camera::main()) background = cam->backgroundColor;
  // An opaque background keeps the letterbox colour from showing through the picture.
  background.a = 1.0f;
  Graphics::SetReplaceBlend(true);
  Graphics::FillRect({0, 0, static_cast<float>(s_logicalW), static_cast<float>(s_logicalH)}, background);
  Graphics::SetReplaceBlend(false);

  std::vector<Drawable*> items;
  for (GameObject* root : World::Instance().RootObjects()) Collect(root, items);
  std::vector<Drawable*> scene, overlays;
  for (Drawable* d : items) (d->overlay() ? overlays : scene).push_back(d);
  auto byOrder = [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; };
  std::stable_sort(scene.begin(), scene.end(), byOrder);
  std::stable_sort(overlays.begin(), overlays.end(), byOrder);

  std::vector<SpriteMask*> masks;
  std::vector<ScreenRect> maskBounds;
  for (SpriteMask* m : SpriteMask::enabledMasks()) {
    if (!m->gameObject()->activeInHierarchy() || m->destroyPending()) continue;
    masks.push_back(m);
    maskBounds.push_back(m->ScreenBounds(space));
  }

  SDL_Texture* layer = nullptr;
  for (Drawable* d : scene) {
    // Without any active mask, a visible-inside drawable has nowhere to appear and is skipped,
    // while the others draw normally.
    if (d->maskInteraction == SpriteMaskInteraction::None || masks.empty()) {
      if (d->maskInteraction != SpriteMaskInteraction::VisibleInsideMask) d->Draw(space);
      continue;
    }
    ScreenRect box;
    // A drawable with unknown bounds counts as touched by each mask that affects its sorting
    // order.
    bool known = d->ScreenBounds(space, box);
    std::vector<SpriteMask*> touching;
    for (size_t i = 0; i < masks.size(); ++i)
      if (masks[i]->Affects(d->sortingOrder) && (!known || maskBounds[i].Overlaps(box))) touching.push_back(masks[i]);
    if (touching.empty()) {
      if (d->maskInteraction == SpriteMaskInteraction::VisibleOutsideMask) d->Draw(space);
      continue;
    }
    if (Graphics::fingerprinting()) {
      // What the masked pass would show: the drawable and the shapes of the masks over it.
      Graphics::FoldIntoFingerprint(touching.size());
      d->Draw(space);
      std::vector<Vector2> pos;
      std::vector<int> idx;
      for (SpriteMask* m : touching) m->ShapeTriangles(space, pos, idx);
      Graphics::CutTriangles(pos, idx);
      continue;
    }
    if (!layer) layer = LayerTarget();
    // Without a layer the drawable appears unmasked instead of vanishing.
    if (!layer) {
      d->Draw(space);
      continue;
    }
    MaskedDraw(d, touching, space, s_renderer, layer);
  }
  // Overlays come after the whole scene whatever their sorting order, and masks do not apply to
  // them.
  for (Drawable* d : overlays) d->Draw(space);
  s_lastDrawCount = static_cast<int>(items.size());
}

void Renderer::RenderFrame() {
  if (!s_renderer) return;
  if (!s_headless) {
    // A window shows the last picture until something on it changes; it is redrawn at least once a second anyway
    // (and whenever the window system asks), so nothing can stay stale for long.
    const uint64_t fingerprint = SceneFingerprint();
    const double now = Time::unscaledTime();
    const bool same = !s_invalid && s_presented && fingerprint == s_lastFingerprint;
    // The loop hears that the picture is unchanged even when the one-second limit forces a redraw.
    Loop::NoteFrameUnchanged(same);
    if (same && now - s_lastPresent < 1.0) {
      ++s_framesSkipped;
      return;
    }
    s_lastFingerprint = fingerprint;
    s_lastPresent = now;
    s_invalid = false;
    s_presented = true;
  }
  DrawScene();
  SDL_RenderPresent(s_renderer);
  ++s_frames;
}

// Redraws the scene at output size, bypassing the fingerprint check. Pixels are read before
// presenting, because SDL does not promise the back buffer's contents afterwards. Failure returns
// an empty picture, which Screenshot tests for.
FramePixels Renderer::Capture() {
  FramePixels px;
  if (!s_renderer) return px;
  DrawScene();
  SDL_SetRenderTarget(s_renderer, nullptr);
  px.width = s_outW;
  px.height = s_outH;
  px.rgba.resize(static_cast<size_t>(px.width) * px.height * 4);
  if (SDL_RenderReadPixels(s_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), px.width * 4) != 0) {
    Log::Error(std::string("Renderer: cannot read the frame back: ") + SDL_GetError());
    return {};
  }
  // Readback has no meaning for alpha on screen; the frame is opaque.
  for (size_t i = 3; i < px.rgba.size(); i += 4) px.rgba[i] = 255;
  if (!s_headless) SDL_RenderPresent(s_renderer);
  return px;
}

bool Renderer::Screenshot(const std::string& path) {
  if (!s_renderer) {
    Log::Error("Renderer: screenshot \"" + path + "\" asked for without a renderer");
    return false;
  }
  FramePixels px = Capture();
  if (px.rgba.empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), px.width, px.height, 32, px.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error(std::string("Renderer: screenshot surface: ") + SDL_GetError());
    return false;
  }
  // Written beside the target under a fresh name and renamed over it: a failed or interrupted write never leaves
  // a half picture, and what stood at the path is replaced only by a whole one.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    SDL_FreeSurface(s);
    Log::Error("Renderer: cannot write screenshot \"" + path + "\": " + std::strerror(errno));
    return false;
  }
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
  // file gets mode 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);  // the picture gets the mode a plain new file would, not mkstemp's 0600
  ::close(fd);
  int rc = IMG_SavePNG(s, temp.c_str());
  SDL_FreeSurface(s);
  if (rc != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
    Log::Error("Renderer: cannot write screenshot \"" + path + "\": " + (rc != 0 ? IMG_GetError() : std::strerror(errno)));
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// Scales window units to output pixels, then removes the bars and flips y. In a 540 by 1200 window
// with a 1080 by 2400 output, (270, 600) becomes pixel (540, 1200) and then logical (270, 480),
// the centre. Points over the bars land outside the logical screen.
Vector2 Renderer::WindowToScreen(float windowX, float windowY) {
  if (!s_renderer || !Window::isOpen()) {
    return {windowX, static_cast<float>(Screen::height()) - windowY};
  }
  int ww = 0, wh = 0;
  Window::Size(ww, wh);
  float px = windowX, py = windowY;
  if (ww > 0 && wh > 0) {
    px = windowX * static_cast<float>(s_outW) / ww;
    py = windowY * static_cast<float>(s_outH) / wh;
  }
  return {(px - s_vx) / s_scale, static_cast<float>(s_logicalH) - (py - s_vy) / s_scale};
}

}  // namespace engine
