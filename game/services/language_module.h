#pragma once
// LanguageModule: one language of the localization database, with the flag the language list shows.

#include <string>

#include "game/services/iso2_leter_code.h"

namespace game {

struct LanguageModule {
  /// Resource path of the flag picture shown in the language list (backslashes are folders, no extension).
  std::string Flag;
  /// The language; its position in the database's list is the column of its texts in every term.
  ISO2LeterCode Language = ISO2LeterCode::noone;

  template <class V>
  void Fields(V& v) {
    v("Flag", Flag);
    v("Language", Language);
  }
};

}  // namespace game
