/*
 * Builds the store and privacy addresses from environment variables with built-in defaults and
 * hands them to the URL opener.
 */
#include "game/frontend/store_page.h"

#include <cstdlib>

#include "engine/render/url_opener.h"

namespace game {
namespace {
// An unset or empty variable gives the fallback. The environment is read on each call, so nothing
// is cached.
std::string Setting(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}
}  // namespace

std::string StorePage::StoreUrl() {
  return Setting("SCREWFALL_STORE_URL", std::string("https://play.google.com/store/apps/details?id=") + kPackageId);
}

std::string StorePage::PrivacyUrl() { return Setting("SCREWFALL_PRIVACY_URL", "https://screwfall.io/privacy"); }

bool StorePage::OpenStore() { return engine::UrlOpener::OpenUrl(StoreUrl()); }
bool StorePage::OpenPrivacy() { return engine::UrlOpener::OpenUrl(PrivacyUrl()); }

}  // namespace game
