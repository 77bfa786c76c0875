/*
 * Fills a language row from the localizer and passes a choice on to the panel. Refresh runs when
 * the row is enabled and after each language change, while user changes of the toggle arrive in
 * OnToggle. Switching on asks the panel to set the language; switching off is undone if the row's
 * language is still current.
 */
#include "game/frontend/language_item.h"

#include "engine/core/log.h"
#include "engine/routine/routines.h"
#include "engine/ui/text.h"
#include "game/frontend/custom_toggle.h"
#include "game/frontend/haptics.h"
#include "game/frontend/popup_set_language.h"
#include "game/services/localize_manager.h"

namespace game {

std::string LanguageItem::FontNameFor(std::string_view text) {
  // Decode just enough UTF-8 to see whether a character lies in the CJK blocks (U+2E80 and up, Hangul included).
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    // A stray continuation byte matches no branch below and keeps cp 0 and n 1, so the scan steps
    // over it.
    size_t n = 1;
    if (c < 0x80) cp = c;
    else if ((c >> 5) == 0x6) { cp = c & 0x1F; n = 2; }
    else if ((c >> 4) == 0xE) { cp = c & 0x0F; n = 3; }
    else if ((c >> 3) == 0x1E) { cp = c & 0x07; n = 4; }
    // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D, which is in the CJK
    // range. The size check stops at the end of a truncated text.
    for (size_t k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (cp >= 0x2E80 && cp < 0xFB00) return "Noto Sans CJK";
    i += n;
  }
  return "DejaVu Sans";
}

void LanguageItem::Awake() {
  if (tg) m_toggle = tg->OnValueChange.Subscribe([this](bool on) { OnToggle(on); });
  m_language = LocalizeManager::OnLanguageChanged.Subscribe([this](ISO2LeterCode) {
    engine::Log::Info("OnLanguageChange");
    Refresh();
  });
}

void LanguageItem::OnDestroy() {
  if (tg) tg->OnValueChange.Unsubscribe(m_toggle);
  LocalizeManager::OnLanguageChanged.Unsubscribe(m_language);
}

void LanguageItem::OnEnable() { Refresh(); }

void LanguageItem::Refresh() {
  std::string name = LocalizeManager::GetText("language_name", language);
  if (tLanguageName) tLanguageName->text = name;
  if (tFontName) tFontName->text = FontNameFor(name);
  if (tg) tg->SetIsOn(LocalizeManager::CurrentLanguageISOCode() == language);
}

void LanguageItem::OnToggle(bool on) {
  if (on) {
    Haptics::Tap();
    engine::Log::Info("Set language " + LanguageCodeName(language));
    if (panel) panel->SetLanguage(language);
    return;
  }
  // The current language cannot be deselected: a frame later its toggle comes back on.
  engine::Routines::Invoke(this, 0.0f, [this] {
    // Checked only now, so a row whose language was replaced in the meantime stays off.
    if (LocalizeManager::CurrentLanguageISOCode() == language && tg) tg->SetIsOn(true);
  });
}

}  // namespace game
