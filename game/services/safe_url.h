#pragma once
// SafeUrl: the check every web address passes before it leaves the game for another program or the network —
// http(s) only, a plain host, and none of the characters a shell or a command line would read as syntax.

#include <string>
#include <string_view>

namespace game {

class SafeUrl {
 public:
  /// True for "http://" or "https://" + a host of letters, digits, dots and dashes (optional ":port") + an
  /// optional path of URL characters without quotes, "$", ";", "(", ")", "*", "`", "\", spaces or controls.
  /// False with the reason in `why` otherwise.
  static bool IsWebAddress(std::string_view url, std::string* why = nullptr);
  /// True when the address's path holds a ".." segment (plain or percent-encoded).
  static bool HasDotDotSegment(std::string_view url);
};

}  // namespace game
