#pragma once
// LanguageItem: one row of the language panel — the language's own name, the font it is drawn in and a toggle
// that is on for the current language.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/services/iso2_leter_code.h"

namespace engine::ui {
class Text;
}

namespace game {

class CustomToggle;
class POPUP_SET_LANGUAGE;

class LanguageItem : public engine::Component {
 public:
  ISO2LeterCode language = ISO2LeterCode::en;
  CustomToggle* tg = nullptr;
  engine::ui::Text* tLanguageName = nullptr;
  engine::ui::Text* tFontName = nullptr;
  POPUP_SET_LANGUAGE* panel = nullptr;

  /// Name of the typeface a text is drawn in: the CJK face for Chinese, Japanese or Korean characters.
  static std::string FontNameFor(std::string_view text);
  /// Shows the language's name in its own language and its font; the toggle on for the current language.
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LanguageItem"; }

 private:
  void OnToggle(bool on);
  engine::EventHandle m_toggle = 0;
  engine::EventHandle m_language = 0;
};

}  // namespace game
