/*
 * Performs an HTTP exchange on the calling thread and follows redirects itself in a loop. Each
 * pass splits the current address, gives a fresh client the time still left, and ends in an error,
 * a further address or the final answer. The deadline is fixed before the loop, so time spent on
 * one hop is taken from the next.
 */
#include "game/services/http_client.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <cctype>
#include <chrono>

namespace game {
namespace {

// Downloads and probes run on threads that quitting never waits for; OpenSSL's own exit handler would free its
// tables under a thread still hashing or reading TLS, so the library is told before main() to leave them.
const bool kCryptoKeptAtExit = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

struct SplitUrl {
  std::string origin;  // scheme://host[:port]
  std::string path;    // /path?query
};

bool Split(const std::string& url, SplitUrl& out) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::string s = url.substr(0, scheme);
  if (s != "http" && s != "https") return false;
  const size_t slash = url.find('/', scheme + 3);
  out.origin = url.substr(0, slash);
  out.path = slash == std::string::npos ? "/" : url.substr(slash);
  return out.origin.size() > scheme + 3;
}

// With the base path "/a/b", the location "c" becomes "/a/c" and "/c" replaces the whole path. A
// location containing "://" is taken as it stands, and Split checks it on the next pass.
std::string Resolve(const SplitUrl& base, const std::string& location) {
  if (location.find("://") != std::string::npos) return location;
  if (!location.empty() && location[0] == '/') return base.origin + location;
  const size_t slash = base.path.rfind('/');
  return base.origin + base.path.substr(0, slash + 1) + location;
}

}  // namespace

HttpResponse HttpClient::Send(const HttpRequest& request) {
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::microseconds(static_cast<int64_t>(request.timeoutSeconds * 1e6));
  std::string url = request.url;
  HttpResponse response;
  for (int hop = 0;; ++hop) {
    SplitUrl parts;
    if (!Split(url, parts)) {
      response.error = "not an http:// or https:// address: " + url;
      return response;
    }
    const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) {
      response.error = "timeout";
      return response;
    }
    httplib::Client client(parts.origin);
    // The client takes seconds and microseconds apart: 2.5 seconds left becomes 2 and 500000.
    // These limits apply to single steps, so the receiver also checks the deadline.
    const auto secs = static_cast<time_t>(left);
    const auto usecs = static_cast<time_t>((left - static_cast<double>(secs)) * 1e6);
    client.set_connection_timeout(secs, usecs);
    client.set_read_timeout(secs, usecs);
    client.set_write_timeout(secs, usecs);
    // Redirects are left to the loop below, which counts them and checks each new address.
    client.set_follow_location(false);
    client.set_keep_alive(false);

    httplib::Headers headers(request.headers.begin(), request.headers.end());
    std::string body;
    bool tooLarge = false;
    bool late = false;
    // The receiver sees every piece of the answer, so a slow trickle or a huge answer ends the exchange.
    auto receive = [&](const char* data, size_t length) {
      if (Clock::now() > deadline) {
        late = true;
        return false;
      }
      // Tested before appending, so the body stays within the cap: with a limit of 100 and 90
      // bytes held, 10 more are taken and 11 are refused.
      if (body.size() + length > request.maxBytes) {
        tooLarge = true;
        return false;
      }
      body.append(data, length);
      return true;
    };
    httplib::Result result = request.method == "POST"
                                 ? client.Post(parts.path.c_str(), headers, request.body, request.contentType.c_str())
                                 : client.Get(parts.path.c_str(), headers, receive);
    // A receiver that returns false also makes the result fail, so both flags are read first to
    // report the real reason.
    if (tooLarge) {
      response.error = "too large";
      return response;
    }
    if (late) {
      response.error = "timeout";
      return response;
    }
    if (!result) {
      const httplib::Error e = result.error();
      response.error = e == httplib::Error::Read || e == httplib::Error::ConnectionTimeout
                           ? "timeout (" + httplib::to_string(e) + ")"
                           : httplib::to_string(e);
      return response;
    }
    if (request.method == "POST") {
      body = result->body;
      if (body.size() > request.maxBytes) body.resize(request.maxBytes);
    }
    const int status = result->status;
    // 304 means "not modified" and goes back to the caller as an answer, as does a redirect status
    // without a Location.
    if (status >= 300 && status < 400 && status != 304 && result->has_header("Location")) {
      // With maxRedirects at 3, hops 0 to 2 may redirect and a redirect on hop 3 fails, so at most
      // four requests are sent.
      if (hop >= request.maxRedirects) {
        response.error = "redirect loop";
        return response;
      }
      url = Resolve(parts, result->get_header_value("Location"));
      continue;
    }
    // Statuses such as 404 also end here with an empty error, so callers must check the status
    // too.
    response.status = status;
    for (const auto& [k, v] : result->headers) {
      std::string key = k;
      for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      response.headers[key] = v;
    }
    response.body = std::move(body);
    return response;
  }
}

}  // namespace game
