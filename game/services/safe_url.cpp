/*
 * Judges address text without resolving or changing it. IsWebAddress cuts the text into scheme,
 * authority and remainder, tests the parts against the characters permitted there, and leaves at
 * the first failure with its reason. HasDotDotSegment is a separate test that IsWebAddress does
 * not run, so a caller that cares about path climbing needs both.
 */
#include "game/services/safe_url.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

bool Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

// The cast matters: isalnum is undefined for negative char values, which bytes of UTF-8 text can
// be.
bool HostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

// Unreserved and the delimiters a store or file address needs; the sub-delimiters shells care about are left out.
bool PathChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!&=+,%";
  return kAllowed.find(c) != std::string_view::npos;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool SafeUrl::IsWebAddress(std::string_view url, std::string* why) {
  if (url.size() > 2048) return Fail(why, "address longer than 2048 characters");
  size_t start = 0;
  if (url.rfind("https://", 0) == 0) {
    start = 8;
  } else if (url.rfind("http://", 0) == 0) {
    start = 7;
  } else {
    return Fail(why, "not an http:// or https:// address");
  }
  size_t end = url.find_first_of("/?#", start);
  if (end == std::string_view::npos) end = url.size();
  std::string_view authority = url.substr(start, end - start);
  std::string_view host = authority;
  // The first colon splits host from port, so "user:pw@host" fails on its port, and a bracketed
  // IPv6 address such as "[::1]" fails there as well.
  const size_t colon = authority.find(':');
  if (colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      return Fail(why, "port is not a number");
  }
  if (host.empty()) return Fail(why, "no host");
  if (!std::all_of(host.begin(), host.end(), HostChar) || host.front() == '-' || host.front() == '.')
    return Fail(why, "host holds characters other than letters, digits, dots and dashes");
  for (char c : url.substr(end))
    if (!PathChar(c)) return Fail(why, "address holds a character a shell or command line would read");
  return true;
}

bool SafeUrl::HasDotDotSegment(std::string_view url) {
  const std::string lower = Lower(url);
  for (std::string_view dots : {"..", "%2e%2e", ".%2e", "%2e."}) {
    size_t at = 0;
    while ((at = lower.find(dots, at)) != std::string::npos) {
      const size_t after = at + dots.size();
      // Dots count only as a whole segment: in "/a/%2E%2E/b" the match runs from 3 to 9 between
      // slashes and is found, while "/v1..2/" is passed over.
      const bool startsSegment = at == 0 || lower[at - 1] == '/' || (at >= 3 && lower.compare(at - 3, 3, "%2f") == 0);
      const bool endsSegment = after == lower.size() || lower[after] == '/' || lower[after] == '?' ||
                               lower[after] == '#' || lower.compare(after, 3, "%2f") == 0;
      if (startsSegment && endsSegment) return true;
      at = after;
    }
  }
  return false;
}

}  // namespace game
