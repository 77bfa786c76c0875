#pragma once
// HttpClient: one blocking HTTP(S) exchange with a whole-request deadline and a size cap; for worker threads only.

#include <map>
#include <string>

namespace game {

struct HttpRequest {
  /// "GET" or "POST".
  std::string method = "GET";
  /// Absolute http:// or https:// address.
  std::string url;
  std::map<std::string, std::string> headers;
  std::string body;
  std::string contentType = "application/json";
  /// Whole exchange, seconds (connect, send, every byte of the answer).
  double timeoutSeconds = 5;
  /// Answers longer than this fail, bytes.
  size_t maxBytes = 1 << 20;
  /// Redirects followed before giving up.
  int maxRedirects = 3;
};

struct HttpResponse {
  /// 0 when no answer arrived (see error).
  int status = 0;
  /// Header names in lower case.
  std::map<std::string, std::string> headers;
  std::string body;
  /// Why the exchange failed: "timeout", "too large", "redirect loop", a connection error; empty on any answer.
  std::string error;
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
 public:
  static HttpResponse Send(const HttpRequest& request);
};

}  // namespace game
