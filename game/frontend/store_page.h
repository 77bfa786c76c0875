#pragma once
// StorePage: the product addresses the front end opens — the app's store page (update prompt, rating) and the
// privacy policy. They are product settings: SCREWFALL_STORE_URL and SCREWFALL_PRIVACY_URL override the defaults.

#include <string>

namespace game {

class StorePage {
 public:
  /// The app's own package identifier.
  static constexpr const char* kPackageId = "io.screwfall.game";
  /// The store's product page for the package.
  static std::string StoreUrl();
  static std::string PrivacyUrl();
  /// Opens the store page.
  static bool OpenStore();
  static bool OpenPrivacy();
};

}  // namespace game
