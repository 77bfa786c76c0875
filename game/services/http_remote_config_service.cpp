/*
 * Fetches the remote configuration over HTTP on worker threads. Fetch applies the minimum interval
 * and starts Run, which sends the stored ETag, turns the response into a result and calls done on
 * the worker. m_mutex guards the fetch times and the ETag, which callers and workers share.
 */
#include "game/services/http_remote_config_service.h"

#include "game/services/file_remote_config_service.h"
#include "game/services/http_client.h"

namespace game {

HttpRemoteConfigService::HttpRemoteConfigService(const ServiceSettings& settings, std::string etag)
    : m_settings(settings), m_etag(std::move(etag)) {}

HttpRemoteConfigService::~HttpRemoteConfigService() {
  // Workers use this object's members, so each must end first; destruction can wait for a running
  // request and its callback.
  for (std::thread& t : m_threads)
    if (t.joinable()) t.join();
}

std::string HttpRemoteConfigService::ETag() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_etag;
}

void HttpRemoteConfigService::Fetch(std::function<void(RemoteFetchResult)> done) {
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const double since = std::chrono::duration<double>(now - m_lastFetch).count();
    // With an interval of 60 and a fetch 20 seconds ago, the answer is Throttled with 40 seconds
    // left, given on the calling thread.
    if (m_fetchedOnce && since < m_settings.remote_config_min_fetch_interval_seconds) {
      RemoteFetchResult throttled;
      throttled.status = RemoteFetchResult::Status::Throttled;
      throttled.throttledForSeconds = m_settings.remote_config_min_fetch_interval_seconds - since;
      done(std::move(throttled));
      return;
    }
    // Recorded before the request is sent, so a failed fetch also uses up the interval.
    m_fetchedOnce = true;
    m_lastFetch = now;
  }
  m_threads.emplace_back([this, done = std::move(done)]() mutable { Run(std::move(done)); });
}

void HttpRemoteConfigService::Run(std::function<void(RemoteFetchResult)> done) {
  HttpRequest request;
  request.url = m_settings.remote_config_url;
  request.timeoutSeconds = m_settings.remote_config_timeout_seconds;
  request.maxBytes = static_cast<size_t>(m_settings.remote_config_max_bytes);
  const std::string etag = ETag();
  // The tag lets the server answer 304 without a body, which leaves the stored tag as it is.
  if (!etag.empty()) request.headers["If-None-Match"] = etag;
  HttpResponse response = HttpClient::Send(request);

  RemoteFetchResult result;
  if (!response.error.empty()) {
    result.error = response.error;
  } else if (response.status == 304) {
    result.status = RemoteFetchResult::Status::NotModified;
  } else if (response.status != 200) {
    result.error = "HTTP " + std::to_string(response.status);
  } else if (FileRemoteConfigService::ParseValues(response.body, result.values, result.error)) {
    result.status = RemoteFetchResult::Status::Success;
    auto tag = response.headers.find("etag");
    // An answer without a tag clears the old one, so the next request isn't compared with replaced
    // values.
    result.etag = tag == response.headers.end() ? std::string() : tag->second;
    // The lock ends with this branch, so done runs without it and may call ETag.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_etag = result.etag;
  }
  done(std::move(result));
}

}  // namespace game
