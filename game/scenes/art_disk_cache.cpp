#include "game/scenes/art_disk_cache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace game {
namespace {

// The number changes whenever pictures are laid out differently, so pictures kept by an older build are painted again.
constexpr char kMagic[8] = {'S', 'F', 'A', 'R', 'T', '0', '0', '2'};
constexpr int32_t kMaxSide = 8192;

struct Header {
  char magic[8];
  int32_t width, height;
  float pixelsPerUnit, pivotX, pivotY;
  int32_t left, top, right, bottom;
  uint32_t nameLength;
};

uint64_t Fnv(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

namespace {
std::string& FolderSetting() {
  static std::string folder = [] {
    const char* f = std::getenv("SCREWFALL_ART_CACHE");
    return std::string(f ? f : "");
  }();
  return folder;
}
}  // namespace

const std::string& ArtDiskCache::Folder() { return FolderSetting(); }

void ArtDiskCache::SetFolder(std::string folder) { FolderSetting() = std::move(folder); }

std::string ArtDiskCache::PathOf(const std::string& name) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx.art", static_cast<unsigned long long>(Fnv(name)));
  return Folder() + "/" + buf;
}

std::optional<ArtImage> ArtDiskCache::Load(const std::string& name) {
  if (Folder().empty()) return std::nullopt;
  const std::string path = PathOf(name);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  Header h{};
  std::string stored;
  std::vector<uint8_t> pixels;
  bool ok = std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
            h.width >= 0 && h.height >= 0 && h.width <= kMaxSide && h.height <= kMaxSide && h.nameLength < 4096;
  if (ok) {
    stored.resize(h.nameLength);
    ok = std::fread(stored.data(), 1, stored.size(), f) == stored.size() && stored == name;
  }
  if (ok) {
    pixels.resize(static_cast<size_t>(h.width) * static_cast<size_t>(h.height) * 4);
    ok = std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size() && std::fgetc(f) == EOF;
  }
  std::fclose(f);
  if (!ok) {
    engine::Log::Warning("ArtDiskCache: " + path + " is not a sound picture of \"" + name + "\"; painting it again");
    return std::nullopt;
  }
  ArtImage art;
  art.image = engine::Image(h.width, h.height);
  art.image.Pixels() = std::move(pixels);
  art.pixelsPerUnit = h.pixelsPerUnit;
  art.pivotX = h.pivotX;
  art.pivotY = h.pivotY;
  art.nineSlice = {h.left, h.top, h.right, h.bottom};
  return art;
}

void ArtDiskCache::Save(const std::string& name, const ArtImage& art) {
  if (Folder().empty()) return;
  const std::string path = PathOf(name);
  const std::string temp = path + "." + std::to_string(getpid()) + ".tmp";
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = art.image.Width();
  h.height = art.image.Height();
  h.pixelsPerUnit = art.pixelsPerUnit;
  h.pivotX = art.pivotX;
  h.pivotY = art.pivotY;
  h.left = art.nineSlice.left;
  h.top = art.nineSlice.top;
  h.right = art.nineSlice.right;
  h.bottom = art.nineSlice.bottom;
  h.nameLength = static_cast<uint32_t>(name.size());
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return;  // a read-only or missing folder: the cache simply stays cold
  const std::vector<uint8_t>& px = art.image.Pixels();
  bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(name.data(), 1, name.size(), f) == name.size() &&
            std::fwrite(px.data(), 1, px.size(), f) == px.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) std::remove(temp.c_str());
}

}  // namespace game
