/*
 * Keeps named RGBA pictures in memory and creates SDL textures from them when they are first
 * drawn. Registering and loading both end in Store, which replaces the pixels and stamps a new
 * version; Acquire compares that with the version last uploaded to decide whether to send pixels
 * again. The state is one shared static without locking, so callers must not use it from several
 * threads at once. SetDevice must be called before a renderer is destroyed, because the textures
 * are released through it.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <set>

#include "engine/core/log.h"

namespace engine {
namespace {

// The pixels stay after upload, so the texture can be rebuilt for another device and Pixels can
// hand them out.
struct Entry {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  float ppu = 100.0f;
  uint64_t version = 0;
  SDL_Texture* texture = nullptr;
  uint64_t uploaded = 0;
};

struct CacheState {
  std::map<std::string, Entry> entries;
  SDL_Renderer* device = nullptr;
  // Starts at 1 so that 0 can mean "never uploaded" in an entry and "unknown name" in Version.
  uint64_t nextVersion = 1;
  std::set<std::string> reportedMissing;
  uint64_t uploads = 0;
};

// Built on first use, so static objects elsewhere can register textures during start-up.
CacheState& S() {
  static CacheState s;
  return s;
}

// Resetting uploaded to 0 makes the next Acquire create and fill a new texture; the entry and its
// pixels remain.
void DropTexture(Entry& e) {
  if (e.texture && S().device) SDL_DestroyTexture(e.texture);
  e.texture = nullptr;
  e.uploaded = 0;
}

void Store(const std::string& name, int width, int height, std::vector<uint8_t>&& rgba, float ppu) {
  if (name.empty()) {
    Log::Warning("TextureCache: a texture without a name was ignored");
    return;
  }
  // Four bytes per pixel: 64 by 64 needs 16384. An entry already stored under the name stays as it
  // was when the new data is refused.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    Log::Warning("TextureCache: texture \"" + name + "\" has no usable pixels; ignored");
    return;
  }
  Entry& e = S().entries[name];
  // An SDL texture cannot change its size, so it is dropped; at equal size it is kept and only
  // refilled.
  if (e.texture && (e.width != width || e.height != height)) DropTexture(e);
  e.width = width;
  e.height = height;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  e.pixels = std::move(rgba);
  e.ppu = ppu > 0 ? ppu : 100.0f;
  // The counter is shared by all names and not reset, so a picture removed and registered again
  // still shows a different version.
  e.version = S().nextVersion++;
  // Lets Acquire warn again should this name go missing later.
  S().reportedMissing.erase(name);
}

}  // namespace

void TextureCache::RegisterPixels(const std::string& name, int width, int height, const uint8_t* rgba,
                                  float pixelsPerUnit) {
  if (!rgba || width <= 0 || height <= 0) {
    Log::Warning("TextureCache: texture \"" + name + "\" has no usable pixels; ignored");
    return;
  }
  // The pointer carries no length: the caller must provide width * height * 4 bytes with no
  // padding between rows.
  std::vector<uint8_t> copy(rgba, rgba + static_cast<size_t>(width) * height * 4);
  Store(name, width, height, std::move(copy), pixelsPerUnit);
}

void TextureCache::RegisterPixels(const std::string& name, int width, int height, std::vector<uint8_t>&& rgba,
                                  float pixelsPerUnit) {
  Store(name, width, height, std::move(rgba), pixelsPerUnit);
}

bool TextureCache::LoadFile(const std::string& name, const std::string& path, float pixelsPerUnit) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Error("TextureCache: cannot read picture \"" + path + "\": " + IMG_GetError());
    return false;
  }
  // RGBA32 means the byte order R, G, B, A on any platform, matching the stored layout.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("TextureCache: cannot convert picture \"" + path + "\": " + SDL_GetError());
    return false;
  }
  std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than its width times 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  Store(name, w, h, std::move(px), pixelsPerUnit);
  return true;
}

bool TextureCache::Has(const std::string& name) { return S().entries.count(name) != 0; }

void TextureCache::Unregister(const std::string& name) {
  auto it = S().entries.find(name);
  if (it == S().entries.end()) return;
  DropTexture(it->second);
  S().entries.erase(it);
}

void TextureCache::Clear() {
  for (auto& [name, e] : S().entries) DropTexture(e);
  S().entries.clear();
  S().reportedMissing.clear();
}

bool TextureCache::Size(const std::string& name, int& width, int& height) {
  auto it = S().entries.find(name);
  if (it == S().entries.end()) return false;
  width = it->second.width;
  height = it->second.height;
  return true;
}

float TextureCache::PixelsPerUnit(const std::string& name) {
  auto it = S().entries.find(name);
  return it == S().entries.end() ? 100.0f : it->second.ppu;
}

// The pointer lasts until the name is unregistered or the cache cleared; registering the name
// again replaces the contents behind it. Adding other names does not move it, since map entries
// stay in place.
const std::vector<uint8_t>* TextureCache::Pixels(const std::string& name) {
  auto it = S().entries.find(name);
  return it == S().entries.end() ? nullptr : &it->second.pixels;
}

uint64_t TextureCache::Version(const std::string& name) {
  auto it = S().entries.find(name);
  return it == S().entries.end() ? 0 : it->second.version;
}

std::vector<std::string> TextureCache::Names() {
  std::vector<std::string> out;
  for (auto& [name, e] : S().entries) out.push_back(name);
  return out;
}

SDL_Texture* TextureCache::Acquire(const std::string& name) {
  if (!S().device) return nullptr;
  auto it = S().entries.find(name);
  if (it == S().entries.end()) {
    // insert reports true only for a new name, so a missing texture is logged once and not on each
    // frame.
    if (!name.empty() && S().reportedMissing.insert(name).second)
      Log::Warning("TextureCache: no texture named \"" + name + "\"; nothing drawn");
    return nullptr;
  }
  Entry& e = it->second;
  if (e.texture && e.uploaded == e.version) return e.texture;
  if (!e.texture) {
    e.texture = SDL_CreateTexture(S().device, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, e.width, e.height);
    if (!e.texture) {
      Log::Error("TextureCache: cannot create texture \"" + name + "\": " + SDL_GetError());
      e.uploaded = e.version;  // do not retry every frame
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  // Reached for a new texture and for a kept one whose pixels changed; the rows are tightly
  // packed, hence the pitch of width * 4.
  SDL_UpdateTexture(e.texture, nullptr, e.pixels.data(), e.width * 4);
  e.uploaded = e.version;
  ++S().uploads;
  return e.texture;
}

uint64_t TextureCache::uploads() { return S().uploads; }

void TextureCache::SetDevice(SDL_Renderer* renderer) {
  if (renderer == S().device) return;
  // The textures must go before the device is replaced, because DropTexture destroys them only
  // while one is set and they belong to the old one. Their pixels remain, so the new device gets
  // them again on demand.
  for (auto& [name, e] : S().entries) DropTexture(e);
  S().device = renderer;
}

}  // namespace engine
