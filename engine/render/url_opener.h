#pragma once
// UrlOpener: hands a web address to the desktop's browser (the store page, the privacy policy). Headless runs only
// record it, so tests and bots never start a browser.

#include <string>

namespace engine {

class UrlOpener {
 public:
  /// Opens `url` in the browser (logged); false when the platform refuses or the address is empty.
  static bool OpenUrl(const std::string& url);
  /// The address asked for last ("" none) and how many were asked for (diagnostics, tests).
  static const std::string& lastUrl();
  static int requests();
};

}  // namespace engine
