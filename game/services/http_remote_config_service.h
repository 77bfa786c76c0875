#pragma once
// HttpRemoteConfigService: the networked remote configuration — one HTTP(S) GET of a JSON object holding the
// remote values, on a worker thread, with a deadline, a size cap, a minimum interval between fetches and a
// conditional request (ETag) so an unchanged configuration costs no transfer.

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/services/remote_config_service.h"
#include "game/services/service_settings.h"

namespace game {

class HttpRemoteConfigService : public RemoteConfigService {
 public:
  /// `etag`: the tag of the values stored by an earlier run (empty: none).
  HttpRemoteConfigService(const ServiceSettings& settings, std::string etag);
  /// Waits for a fetch in flight (bounded by its deadline).
  ~HttpRemoteConfigService() override;

  void Fetch(std::function<void(RemoteFetchResult)> done) override;

  /// The tag of the last answer with values (main thread reads it after a Success).
  std::string ETag() const;

 private:
  void Run(std::function<void(RemoteFetchResult)> done);

  ServiceSettings m_settings;
  mutable std::mutex m_mutex;
  std::string m_etag;
  bool m_fetchedOnce = false;
  std::chrono::steady_clock::time_point m_lastFetch;
  std::vector<std::thread> m_threads;
};

}  // namespace game
