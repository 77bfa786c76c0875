#pragma once
// LocalizeModule: one term of the localization database — a key and its text in each database language.

#include <string>
#include <vector>

namespace game {

struct LocalizeModule {
  /// The key screens look texts up by; matched exactly.
  std::string key;
  /// One text per database language, in the order of the database's languages; may be shorter than that list.
  std::vector<std::string> Value;

  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("Value", Value);
  }
};

}  // namespace game
