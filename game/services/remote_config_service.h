#pragma once
// RemoteConfigService: where fresh remote values come from. LumRemoteConfig asks it to fetch; the answer may come
// on any thread.

#include <functional>
#include <map>
#include <string>

namespace game {

/// The result of one fetch.
struct RemoteFetchResult {
  enum class Status { Success, NotModified, Pending, Throttled, Failure };
  Status status = Status::Failure;
  /// Fresh values by key (Success only): each a JSON text.
  std::map<std::string, std::string> values;
  /// The tag of these values for a later conditional fetch (Success only; may be empty).
  std::string etag;
  /// Seconds until fetches are accepted again (Throttled only).
  double throttledForSeconds = 0;
  /// What went wrong (Failure only).
  std::string error;
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  /// Starts a fetch; `done` is called exactly once, on any thread, possibly before Fetch returns.
  virtual void Fetch(std::function<void(RemoteFetchResult)> done) = 0;
};

}  // namespace game
