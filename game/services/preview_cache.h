#pragma once
// PreviewCache: cross-promotion previews kept on disk. A preview is downloaded once over HTTP(S), size-capped,
// written to a temporary file and renamed into place, under the SHA-256 of its address — never under a name
// taken from the address — in the cache folder ($XDG_CACHE_HOME/screwfall/previews).

#include <filesystem>
#include <string>

namespace game {

class PreviewCache {
 public:
  /// Lower-case hexadecimal SHA-256 of the text's bytes.
  static std::string Sha256Hex(const std::string& text);
  /// The file an address is kept in: <Dir()>/<sha256>.mp4.
  static std::filesystem::path PathFor(const std::string& url);
  /// "$XDG_CACHE_HOME/screwfall/previews" (absolute XDG_CACHE_HOME), else "$HOME/.cache/screwfall/previews", or
  /// the folder set.
  static std::filesystem::path Dir();
  static void SetDir(const std::filesystem::path& dir);
  static std::filesystem::path DirFromEnvironment(const char* xdgCacheHome, const char* home);

  /// The local copy of `url`: the stored file at once when there is one, else downloads it (blocking: worker
  /// threads only). An address that is not a safe http(s) address or holds a ".." segment, a failed or too large
  /// download, or a failed write gives "" (logged); nothing is left behind but a complete file.
  static std::string Fetch(const std::string& url, size_t maxBytes, double timeoutSeconds);
};

}  // namespace game
