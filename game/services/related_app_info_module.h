#pragma once
// RelatedAppInfoModule and RelatedAppsDataModule: the maker's other apps the cross-promotion strip may show.

#include <string>
#include <vector>

namespace game {

struct RelatedAppInfoModule {
  bool Show = false;
  std::string AppName;
  /// Store web page of the app.
  std::string StoreUrl;
  /// Preview address (a video or picture file).
  std::string VideoUrl;
  std::string IconUrl;
  std::string StoreUrlIOS;

  /// Store web page prefix the package identifier follows.
  static constexpr const char* kStorePrefix = "https://play.google.com/store/apps/details?id=";
  /// StoreUrl without the store's web page prefix: the package identifier.
  std::string PakageName() const {
    const std::string prefix = kStorePrefix;
    return StoreUrl.rfind(prefix, 0) == 0 ? StoreUrl.substr(prefix.size()) : StoreUrl;
  }

  template <class V>
  void Fields(V& v) {
    v("Show", Show);
    v("AppName", AppName);
    v("StoreUrl", StoreUrl);
    v("VideoUrl", VideoUrl);
    v("IconUrl", IconUrl);
    v("StoreUrlIOS", StoreUrlIOS);
  }
};

struct RelatedAppsDataModule {
  std::vector<RelatedAppInfoModule> Apps;
  template <class V>
  void Fields(V& v) {
    v("Apps", Apps);
  }
};

}  // namespace game
