/*
 * Fetches preview videos over HTTP and keeps them on disk under a name derived from the address.
 * Fetch checks the address, returns an already stored file if there is one, and otherwise
 * downloads, writes a temporary file and renames it into place. Failures are logged and come back
 * as an empty string. The folder is either the one set through SetDir or one worked out from the
 * environment at each call.
 */
#include "game/services/preview_cache.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/core/log.h"
#include "game/services/http_client.h"
#include "game/services/safe_url.h"

namespace game {
namespace {
// Guards g_dir, so the folder can be read and replaced from different threads.
std::mutex g_dirMutex;
std::filesystem::path g_dir;
std::atomic<int> g_partCounter{0};

// A single write may take fewer bytes than asked, so the loop continues from what was accepted
// until everything is out.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

// Gives 64 lowercase hex digits, two per byte with the high half first: 0xAF becomes "af". An
// empty string means the digest failed.
std::string PreviewCache::Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr)) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

// Only absolute paths are accepted; an unset, empty or relative value falls through to the next
// choice. With no cache variable and a home of "/home/p" the result is
// "/home/p/.cache/screwfall/previews". The last resort is relative to the working directory.
std::filesystem::path PreviewCache::DirFromEnvironment(const char* xdgCacheHome, const char* home) {
  if (xdgCacheHome && xdgCacheHome[0] == '/') return std::filesystem::path(xdgCacheHome) / "screwfall" / "previews";
  if (home && home[0] == '/') return std::filesystem::path(home) / ".cache" / "screwfall" / "previews";
  return std::filesystem::path("screwfall-cache") / "previews";
}

std::filesystem::path PreviewCache::Dir() {
  std::lock_guard<std::mutex> lock(g_dirMutex);
  // An empty path means no override, so SetDir with an empty path brings the environment's choice
  // back.
  if (!g_dir.empty()) return g_dir;
  return DirFromEnvironment(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

void PreviewCache::SetDir(const std::filesystem::path& dir) {
  std::lock_guard<std::mutex> lock(g_dirMutex);
  g_dir = dir;
}

// Hashing keeps slashes and length limits out of the file name. The whole address counts, so a
// different query string gives a different file.
std::filesystem::path PreviewCache::PathFor(const std::string& url) { return Dir() / (Sha256Hex(url) + ".mp4"); }

std::string PreviewCache::Fetch(const std::string& url, size_t maxBytes, double timeoutSeconds) {
  std::string why;
  if (!SafeUrl::IsWebAddress(url, &why)) {
    engine::Log::Warning("PreviewCache: refused preview address '" + url + "': " + why);
    return {};
  }
  if (SafeUrl::HasDotDotSegment(url)) {
    engine::Log::Warning("PreviewCache: refused preview address '" + url + "': it holds a '..' segment");
    return {};
  }
  const std::filesystem::path path = PathFor(url);
  std::error_code ec;
  // A stored file is returned without asking the server again. It can be taken as complete because
  // the final name only appears through the rename below.
  if (std::filesystem::is_regular_file(path, ec)) return path.string();

  HttpRequest request;
  request.url = url;
  request.maxBytes = maxBytes;
  request.timeoutSeconds = timeoutSeconds;
  HttpResponse response = HttpClient::Send(request);
  if (!response.Ok()) {
    engine::Log::Warning("PreviewCache: download of " + url + " failed: " +
                         (response.error.empty() ? "status " + std::to_string(response.status) : response.error));
    return {};
  }
  // An empty file must not be stored, or the check above would return it on later calls.
  if (response.body.empty()) {
    engine::Log::Warning("PreviewCache: " + url + " answered an empty preview");
    return {};
  }
  engine::Log::Info("Load xong video " + url);

  std::filesystem::create_directories(path.parent_path(), ec);
  // Process id and counter keep concurrent downloads of one address apart, as in
  // "<hash>.mp4.part-4321-0". The part file sits in the target folder so that the rename stays
  // within one file system.
  const std::filesystem::path part =
      path.parent_path() / (path.filename().string() + ".part-" + std::to_string(::getpid()) + "-" +
                            std::to_string(g_partCounter.fetch_add(1)));
  engine::Log::Info("Save video with path " + path.string());
  // O_EXCL makes the open fail if the name already exists instead of writing into another file,
  // and O_CLOEXEC keeps the descriptor out of programs started meanwhile.
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    engine::Log::Warning("Lỗi cannot create " + part.string());
    return {};
  }
  // The data is flushed to disk before the rename, so that a crash does not leave the final name
  // on a half-written file.
  const bool written = WriteAll(fd, response.body) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    engine::Log::Warning("Lỗi writing " + part.string());
    std::filesystem::remove(part, ec);
    return {};
  }
  // Replaces an existing target in one step, so if two downloads of the same address overlap, the
  // later one simply takes the place of the earlier.
  std::filesystem::rename(part, path, ec);
  if (ec) {
    // Logged before the removal, which reuses ec and would overwrite the reason.
    engine::Log::Warning("Lỗi " + ec.message());
    std::filesystem::remove(part, ec);
    return {};
  }
  engine::Log::Info("Path là " + path.string());
  return path.string();
}

}  // namespace game
