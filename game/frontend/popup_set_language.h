#pragma once
// POPUP_SET_LANGUAGE: the language panel of the settings popup — one LanguageItem per language of the localization
// database, in its order; choosing one changes every text and is kept in the save record.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/services/iso2_leter_code.h"

namespace engine {
class Transform;
}

namespace game {

class LanguageItem;

class POPUP_SET_LANGUAGE : public engine::Component {
 public:
  /// Template of one row (registered by the scenes).
  std::string LanguagePrefab = "LanguageItem";
  /// Where the rows are made.
  engine::Transform* container = nullptr;
  std::vector<LanguageItem*> LanguageItems;
  /// Rows are laid out in a grid of this many columns and cells of this size (canvas units).
  static constexpr int kColumns = 2;
  static constexpr engine::Vector2 kCellSize{430, 180};

  static POPUP_SET_LANGUAGE* Instance() { return s_instance; }
  /// Turns the other toggles off, applies the language, stores it in the record and saves.
  void SetLanguage(ISO2LeterCode code);
  /// Shows the panel (rows made on first show).
  void Show();
  /// Hides the panel.
  void Close();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "POPUP_SET_LANGUAGE"; }

 private:
  void BuildItems();
  static inline POPUP_SET_LANGUAGE* s_instance = nullptr;
};

}  // namespace game
