/*
 * Turns a game path into file contents. Locate checks the path, looks under the root for the exact
 * name and then ignoring case, and confirms that the file really lies inside the root; reading,
 * existence checks and Resolve all build on it. Deferred loads queue in one shared State and
 * finish through two loop hooks: one marks requests due as a frame begins, the other completes
 * them during the update. The reading itself is synchronous, so a deferred load still blocks the
 * frame that completes it.
 */
#include "engine/resources/resources.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/resources/resource_path.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Pending {
  std::shared_ptr<ResourceRequest> request;
  Resources::TextCallback done;
  // Held weakly, so a queued request does not keep its owner's token alive.
  std::weak_ptr<LifeToken> owner;
  bool hasOwner = false;
  bool due = false;  // a frame has begun since the request
};

struct State {
  bool rootSet = false;
  fs::path root;
  std::vector<Pending> pending;
  bool hooked = false;
};
// A function-local static, because g_hookedAtStartup already needs this state during static
// initialization.
State& S() {
  static State s;
  return s;
}

// Empty when the link cannot be read or the folder does not exist. For /opt/game/bin/app the
// result is /opt/game/share/screwfall/resources, normalisation having dropped the "bin/.." pair.
fs::path ExecutableShare() {
  char buf[PATH_MAX];
  // readlink adds no terminator, so one byte of the buffer is kept back for it.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return {};
  buf[n] = '\0';
  fs::path p = fs::path(buf).parent_path() / ".." / "share" / "screwfall" / "resources";
  std::error_code ec;
  if (fs::is_directory(p, ec)) return p.lexically_normal();
  return {};
}

fs::path DefaultRoot() {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("SCREWFALL_RESOURCES"); env && *env) return fs::path(env);
  if (fs::path share = ExecutableShare(); !share.empty()) return share;
#ifdef SCREWFALL_SOURCE_RESOURCES
  return fs::path(SCREWFALL_SOURCE_RESOURCES);
#else
  return fs::path("resources");
#endif
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
  // The size test must come first, since this form of std::equal reads as many characters from b
  // as a holds. The casts keep negative char values out of tolower, where they are undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The entry of dir whose name matches ignoring case; the first in name order when several do.
std::optional<fs::path> FindNoCase(const fs::path& dir, const std::string& name, bool wantFile) {
  std::error_code ec;
  std::vector<fs::path> hits;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (!EqualsNoCase(p.filename().string(), name)) continue;
    std::error_code ec2;
    if (wantFile ? fs::is_regular_file(p, ec2) : fs::is_directory(p, ec2)) hits.push_back(p);
  }
  if (hits.empty()) return std::nullopt;
  // Directory order is unspecified; sorting makes the choice repeatable.
  std::sort(hits.begin(), hits.end());
  return hits.front();
}

// Shipped data may come from tools written on case-insensitive systems; a path that differs only in case still
// finds its file.
std::optional<fs::path> ResolveNoCase(const fs::path& root, const std::string& relative,
                                      const std::vector<std::string>& exts) {
  std::vector<std::string> parts;
  for (size_t i = 0; i <= relative.size();) {
    size_t j = relative.find('/', i);
    if (j == std::string::npos) j = relative.size();
    parts.push_back(relative.substr(i, j - i));
    i = j + 1;
  }
  fs::path dir = root;
  for (size_t k = 0; k + 1 < parts.size(); ++k) {
    std::error_code ec;
    // An exactly spelled folder wins, and the walk does not come back to try a sibling that
    // differs only in case.
    if (fs::is_directory(dir / parts[k], ec)) {
      dir /= parts[k];
      continue;
    }
    auto d = FindNoCase(dir, parts[k], false);
    if (!d) return std::nullopt;
    dir = *d;
  }
  // Each extension is tried exactly and then ignoring case before the next one, so DATA_1.TXT is
  // taken ahead of Data_1.json for "data_1".
  for (const auto& e : exts) {
    std::string name = parts.back() + e;
    if (IsFile(dir / name)) return dir / name;
    if (auto f = FindNoCase(dir, name, true)) return f;
  }
  return std::nullopt;
}

// True when p lies inside root once symbolic links are followed.
bool Inside(const fs::path& root, const fs::path& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(root, ec);
  if (ec) return false;
  fs::path c = fs::weakly_canonical(p, ec);
  if (ec) return false;
  // Compared part by part rather than as text, so /data/res2 does not pass as lying inside
  // /data/res.
  auto ri = r.begin(), ci = c.begin();
  for (; ri != r.end(); ++ri, ++ci) {
    if (ri->empty()) continue;  // trailing separator of the root
    if (ci == c.end() || *ri != *ci) return false;
  }
  return true;
}

enum class Found { Yes, Missing, Refused };

// out is written only for Found::Yes. A missing file is not logged here even when quiet is false;
// ReadFile does that itself.
Found Locate(std::string_view path, const std::vector<std::string>& exts, fs::path& out, bool quiet) {
  std::string why;
  auto rel = ResourcePath::ToRelative(path, &why);
  if (!rel) {
    if (!quiet) Log::Error("Resources: refused \"" + std::string(path) + "\": " + why);
    return Found::Refused;
  }
  fs::path root = Resources::Root();
  std::optional<fs::path> hit;
  // All exact names come before any case-insensitive search, so an exact data_1.json beats a
  // DATA_1.txt.
  for (const auto& name : ResourcePath::Candidates(*rel, exts)) {
    if (IsFile(root / name)) {
      hit = root / name;
      break;
    }
  }
  if (!hit) hit = ResolveNoCase(root, *rel, exts);
  if (!hit) return Found::Missing;
  // ToRelative judges only the text of the path; a symbolic link under the root can still lead
  // elsewhere, which shows only once a file has been found.
  if (!Inside(root, *hit)) {
    if (!quiet) Log::Error("Resources: refused \"" + std::string(path) + "\": its file lies outside the resource folder");
    return Found::Refused;
  }
  out = *hit;
  return Found::Yes;
}

std::optional<std::vector<uint8_t>> ReadFile(std::string_view path) {
  fs::path file;
  switch (Locate(path, ResourcePath::DataExtensions(), file, false)) {
    case Found::Refused: return std::nullopt;
    case Found::Missing:
      Log::Warning("Resources: \"" + std::string(path) + "\" not found under " + Resources::Root().string());
      return std::nullopt;
    case Found::Yes: break;
  }
  std::error_code ec;
  uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    Log::Error("Resources: cannot read " + file.string() + " (" + ec.message() + ")");
    return std::nullopt;
  }
  // Must precede the allocation below, which takes the whole size at once.
  if (size > Resources::kMaxFileSize) {
    Log::Error("Resources: " + file.string() + " is too large (" + std::to_string(size) + " bytes)");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (in && size > 0) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // Catches a failed open and a short read alike, as both leave the stream in a failed state. An
  // empty file skips the read and gives an empty vector, not nullopt.
  if (!in) {
    Log::Error("Resources: cannot read " + file.string());
    return std::nullopt;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

void EnsureHook() {
  if (S().hooked) return;
  S().hooked = true;
  // Requests made before a frame begins are due in that frame; ones made later wait for the next one.
  Loop::AddHook(FramePhase::BeginFrame, INT_MIN, [] {
    for (auto& p : S().pending) p.due = true;
  });
  // Before routines (order 0), so a routine waiting on the request sees it done in the same frame.
  Loop::AddHook(FramePhase::Update, -10, [] { Resources::CompleteDue(); });
}
const bool g_hookedAtStartup = (EnsureHook(), true);

}  // namespace

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) { return ReadFile(path); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  size_t skip = 0;
  // A file holding EF BB BF 68 69 gives the two-character text "hi".
  if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) skip = 3;
  return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end());
}

bool Resources::Exists(std::string_view path) {
  fs::path file;
  return Locate(path, ResourcePath::DataExtensions(), file, true) == Found::Yes;
}

std::optional<fs::path> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
  fs::path file;
  if (Locate(path, extensions, file, true) != Found::Yes) return std::nullopt;
  return file;
}

// A request made during the update of frame 7 is marked due when frame 8 begins and completes in
// that frame's update.
std::shared_ptr<ResourceRequest> Resources::LoadTextAsync(std::string_view path, TextCallback done,
                                                          std::weak_ptr<LifeToken> owner) {
  EnsureHook();
  auto req = std::make_shared<ResourceRequest>();
  req->path = std::string(path);
  // Worked out before owner is moved into the queue. The default empty token counts as expired, so
  // such a request skips the owner check later.
  bool hasOwner = !owner.expired();
  S().pending.push_back({req, std::move(done), std::move(owner), hasOwner, false});
  return req;
}

void Resources::CompleteDue() {
  // Callbacks may queue more requests; those are not due yet, and the list is taken before any runs.
  std::vector<Pending> due;
  auto& pending = S().pending;
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->due) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  // Cancellation and the owner's life are checked at each request's turn, so a callback can still
  // cancel a later request of the same batch.
  for (auto& p : due) {
    ResourceRequest& r = *p.request;
    if (!r.cancelled) r.text = LoadText(r.path);
    r.progress = 1;
    // Set before the callback runs, so the callback sees a finished request; a cancelled one also
    // ends up done, with no text.
    r.isDone = true;
    if (r.cancelled || !p.done) continue;
    if (p.hasOwner) {
      auto t = p.owner.lock();
      if (!t || !t->alive) continue;
    }
    p.done(r.text);
  }
}

size_t Resources::PendingCount() { return S().pending.size(); }
// Anyone still holding a dropped request sees isDone stay false.
void Resources::ResetPending() { S().pending.clear(); }

void Resources::SetRoot(const fs::path& dir) {
  S().rootSet = !dir.empty();
  S().root = dir;
}

// The default is worked out on first use and then kept, so a later change of the environment
// variable goes unnoticed until SetRoot is given an empty path.
fs::path Resources::Root() {
  State& s = S();
  if (!s.rootSet) {
    s.root = DefaultRoot();
    s.rootSet = true;
  }
  return s.root;
}

}  // namespace engine
