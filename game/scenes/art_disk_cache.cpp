/*
 * Stores each painted picture as one file: a fixed header, then its key, then the raw pixels. Peek
 * and LoadPixels both go through OpenChecked, which accepts a file only when header, size and key
 * agree; Peek stops there, while LoadPixels goes on to read the pixels and compare the checksum.
 * Save writes the same layout under a temporary name and renames it, and Prune deletes old files
 * whose key begins with another version. Folder and version sit in one shared Settings object, and
 * since KeyOf puts the version into both file name and key, changing it turns older files into
 * misses.
 */
#include "game/scenes/art_disk_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "art_version.h"
#include "engine/core/log.h"

namespace game {
namespace {

// The number changes whenever the file layout changes.
constexpr char kMagic[8] = {'S', 'F', 'A', 'R', 'T', '0', '0', '3'};
// Bounds what a file can make LoadPixels allocate: 8192 x 8192 x 4 is 256 MiB.
constexpr int32_t kMaxSide = 8192;
constexpr uint32_t kMaxKey = 1u << 20;

// Written and read as raw memory, so field order, sizes and byte order are part of the file
// format. The fields before pixelBytes add up to 48 bytes, so the 64-bit ones need no padding and
// the whole is 64 bytes.
struct Header {
  char magic[8];
  int32_t width, height;
  float pixelsPerUnit, pivotX, pivotY;
  int32_t left, top, right, bottom;
  uint32_t keyLength;
  uint64_t pixelBytes;
  uint64_t checksum;  ///< of the key and the pixels
};

// Passing in an earlier result as h continues that hash; n = 0 returns h unchanged.
uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Eight bytes at a time: a picture of a few megabytes is checked in about a millisecond.
uint64_t Checksum(const std::string& key, const std::vector<uint8_t>& px) {
  // The key's hash is the starting value for the pixels. A 3 x 3 picture has 36 bytes: four words
  // in the loop, then the last 4 bytes through Fnv.
  uint64_t h = Fnv(key.data(), key.size());
  const size_t words = px.size() / 8;
  for (size_t i = 0; i < words; ++i) {
    uint64_t w;
    std::memcpy(&w, px.data() + i * 8, 8);
    h = (h ^ w) * 0x100000001b3ull;
    // Multiplying carries bits only upwards; the shift brings the high ones back down for the next
    // round.
    h ^= h >> 29;
  }
  return Fnv(px.data() + words * 8, px.size() - words * 8, h);
}

// The environment is read once, when S() first runs; later changes to it go unnoticed.
struct Settings {
  std::string folder = ArtDiskCache::FolderFromEnvironment(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
  std::string version = SCREWFALL_ART_VERSION;
};
Settings& S() {
  static Settings s;
  return s;
}

// Prune compares this prefix, so the version must stay first and end with the newline.
std::string KeyOf(const std::string& name) { return ArtDiskCache::Version() + "\n" + name; }

// Reads and checks the header and key of a file; the stream is left at the pixels.
FILE* OpenChecked(const std::string& name, Header& h, bool& damaged) {
  damaged = false;
  if (ArtDiskCache::Folder().empty()) return nullptr;
  const std::string path = ArtDiskCache::PathOf(name);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  const std::string key = KeyOf(name);
  struct stat st {};
  std::string stored;
  // The tests run in order: fields are looked at only after the read succeeded, and the sides are
  // known to be within 1 to 8192 before they are multiplied. A 100 x 50 picture must have 20000
  // pixel bytes and a file of 64 + keyLength + 20000.
  bool ok = fstat(fileno(f), &st) == 0 && std::fread(&h, sizeof h, 1, f) == 1 &&
            std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.width > 0 && h.height > 0 &&
            h.width <= kMaxSide && h.height <= kMaxSide && h.keyLength < kMaxKey &&
            h.pixelBytes == static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height) * 4 &&
            static_cast<uint64_t>(st.st_size) == sizeof h + h.keyLength + h.pixelBytes;
  if (ok) {
    stored.resize(h.keyLength);
    ok = std::fread(stored.data(), 1, stored.size(), f) == stored.size();
  }
  // The caller now owns the open stream and must close it.
  if (ok && stored == key) return f;
  std::fclose(f);
  // Another key under the same file name (a hash collision) is simply a miss; anything else is damage.
  damaged = !(ok && stored != key);
  return nullptr;
}

void Discard(const std::string& name, const char* why) {
  const std::string path = ArtDiskCache::PathOf(name);
  engine::Log::Warning("ArtDiskCache: " + path + " (\"" + name + "\") is " + why + "; painting it again");
  std::remove(path.c_str());
}

ArtDiskCache::Kept FromHeader(const Header& h) {
  ArtDiskCache::Kept art;
  art.width = h.width;
  art.height = h.height;
  art.pixelsPerUnit = h.pixelsPerUnit;
  art.pivotX = h.pivotX;
  art.pivotY = h.pivotY;
  art.nineSlice = {h.left, h.top, h.right, h.bottom};
  return art;
}

}  // namespace

std::string ArtDiskCache::FolderFromEnvironment(const char* xdgCacheHome, const char* home) {
  if (xdgCacheHome && xdgCacheHome[0] == '/') return std::string(xdgCacheHome) + "/screwfall/art";
  if (home && home[0] == '/') return std::string(home) + "/.cache/screwfall/art";
  return {};
}

const std::string& ArtDiskCache::Folder() { return S().folder; }

void ArtDiskCache::SetFolder(std::string folder) { S().folder = std::move(folder); }

const std::string& ArtDiskCache::Version() { return S().version; }

void ArtDiskCache::SetVersion(std::string version) { S().version = std::move(version); }

std::string ArtDiskCache::PathOf(const std::string& name) {
  const std::string key = KeyOf(name);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx.art", static_cast<unsigned long long>(Fnv(key.data(), key.size())));
  return Folder() + "/" + buf;
}

// The checksum is not compared here, so altered pixels show up only in LoadPixels.
std::optional<ArtDiskCache::Kept> ArtDiskCache::Peek(const std::string& name) {
  Header h{};
  bool damaged = false;
  FILE* f = OpenChecked(name, h, damaged);
  if (!f) {
    if (damaged) Discard(name, "not a sound picture file");
    return std::nullopt;
  }
  std::fclose(f);
  return FromHeader(h);
}

std::optional<std::vector<uint8_t>> ArtDiskCache::LoadPixels(const std::string& name, const Kept& peeked) {
  Header h{};
  bool damaged = false;
  FILE* f = OpenChecked(name, h, damaged);
  if (!f) {
    Discard(name, damaged ? "not a sound picture file" : "gone");
    return std::nullopt;
  }
  std::vector<uint8_t> px(h.pixelBytes);
  bool ok = std::fread(px.data(), 1, px.size(), f) == px.size();
  std::fclose(f);
  if (!ok || Checksum(KeyOf(name), px) != h.checksum) {
    Discard(name, "damaged (its checksum does not match)");
    return std::nullopt;
  }
  // The peeked size may already have been used to set up a texture, so pixels for other sides are
  // refused.
  if (h.width != peeked.width || h.height != peeked.height) {
    Discard(name, "of another size than when it was first read");
    return std::nullopt;
  }
  return px;
}

std::optional<ArtImage> ArtDiskCache::Load(const std::string& name) {
  std::optional<Kept> kept = Peek(name);
  if (!kept) return std::nullopt;
  std::optional<std::vector<uint8_t>> px = LoadPixels(name, *kept);
  if (!px) return std::nullopt;
  ArtImage art;
  art.image = engine::Image(kept->width, kept->height);
  art.image.Pixels() = std::move(*px);
  art.pixelsPerUnit = kept->pixelsPerUnit;
  art.pivotX = kept->pivotX;
  art.pivotY = kept->pivotY;
  art.nineSlice = kept->nineSlice;
  return art;
}

int ArtDiskCache::Prune(double olderThanDays) {
  if (Folder().empty()) return 0;
  namespace fs = std::filesystem;
  const std::string prefix = Version() + "\n";
  const auto cutoff = fs::file_time_type::clock::now() -
                      std::chrono::duration_cast<fs::file_time_type::duration>(
                          std::chrono::duration<double>(olderThanDays * 86400.0));
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path path = it->path();
    std::error_code fileEc;
    // fileEc is tested last because last_write_time sets it. A file that can't be examined is left
    // alone, and its separate error code keeps it from ending the loop.
    if (!it->is_regular_file(fileEc) || fs::last_write_time(path, fileEc) > cutoff || fileEc) continue;
    const std::string ext = path.extension().string();
    bool stale = ext == ".tmp";
    if (ext == ".art") {
      Header h{};
      // Only the version part of the key is read; a readable file of the current version stays
      // however old it is.
      std::string key(prefix.size(), '\0');
      FILE* f = std::fopen(path.c_str(), "rb");
      stale = !f || std::fread(&h, sizeof h, 1, f) != 1 || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
              std::fread(key.data(), 1, key.size(), f) != key.size() || key != prefix;
      if (f) std::fclose(f);
    }
    if (stale && fs::remove(path, fileEc)) ++removed;
  }
  if (removed > 0)
    engine::Log::Info("ArtDiskCache: removed " + std::to_string(removed) + " pictures of earlier builds from " +
                      Folder());
  return removed;
}

void ArtDiskCache::Save(const std::string& name, const ArtImage& art) {
  if (Folder().empty() || art.image.Width() <= 0 || art.image.Height() <= 0) return;
  static std::atomic<unsigned> counter{0};
  const std::string key = KeyOf(name);
  const std::string path = PathOf(name);
  // The process id and the counter keep writers apart, and staying in the same folder lets rename
  // replace the target in one step.
  const std::string temp = path + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(Folder(), ec);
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
  h.keyLength = static_cast<uint32_t>(key.size());
  const std::vector<uint8_t>& px = art.image.Pixels();
  h.pixelBytes = px.size();
  h.checksum = Checksum(key, px);
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return;  // a read-only or missing folder: the cache simply stays cold
  bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(key.data(), 1, key.size(), f) == key.size() &&
            std::fwrite(px.data(), 1, px.size(), f) == px.size();
  // fclose comes first so that it runs even after a failed write; it flushes the buffer, so a full
  // disk may show only in its result.
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) std::remove(temp.c_str());
}

}  // namespace game
