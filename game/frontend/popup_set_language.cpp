/*
 * Runs the language panel, which shows and hides itself without the popup manager. Show builds the
 * rows from the localization database once and refreshes them on each opening. SetLanguage updates
 * the toggles, then the localization, then the save record.
 */
#include "game/frontend/popup_set_language.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefabs.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/custom_toggle.h"
#include "game/frontend/haptics.h"
#include "game/frontend/language_item.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/game_manager.h"
#include "game/services/localize_manager.h"

namespace game {

void POPUP_SET_LANGUAGE::Awake() {
  // The first panel to wake stays the instance until it is destroyed.
  if (!s_instance) s_instance = this;
}

void POPUP_SET_LANGUAGE::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void POPUP_SET_LANGUAGE::BuildItems() {
  // Existing rows are kept; without a container or database nothing is built, and a later Show
  // tries again.
  if (!LanguageItems.empty() || !container) return;
  LocalizeManager* db = LocalizeManager::instance();
  if (!db) return;
  for (const LanguageModule& l : db->Languages) {
    engine::GameObject* row = engine::Prefabs::Instantiate(LanguagePrefab, container);
    if (!row) return;
    row->SetName("language_" + LanguageCodeName(l.Language));
    const int i = static_cast<int>(LanguageItems.size());
    // Fills left to right, then down: i = 3 is column 1, row 1, so x = 10 + 430 = 440 and y = -10
    // - 180 = -190.
    engine::ui::RectTransform::Of(row)->SetAnchoredPosition(
        {10 + static_cast<float>(i % kColumns) * kCellSize.x, -10 - static_cast<float>(i / kColumns) * kCellSize.y});
    auto* item = row->GetComponent<LanguageItem>();
    if (!item) continue;
    item->language = l.Language;
    item->panel = this;
    item->Refresh();
    LanguageItems.push_back(item);
  }
}

void POPUP_SET_LANGUAGE::Show() {
  gameObject()->SetActive(true);
  SoundManager::Instance().PlaySound(AudioClipType::SFX_UI_POPUP);
  BuildItems();
  for (LanguageItem* item : LanguageItems) item->Refresh();
}

void POPUP_SET_LANGUAGE::Close() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
  Haptics::Tap();
  gameObject()->SetActive(false);
}

void POPUP_SET_LANGUAGE::SetLanguage(ISO2LeterCode code) {
  for (LanguageItem* item : LanguageItems)
    if (item->language != code && item->tg) item->tg->SetIsOn(false);
  // A language the database lacks is neither applied nor saved.
  if (!LocalizeManager::HasLanguage(code)) {
    engine::Log::Warning("POPUP_SET_LANGUAGE: the database has no language " + LanguageCodeName(code));
    return;
  }
  LocalizeManager::SetLanguage(code);
  GameManager::dataSave().currentLanguage = code;
  GameManager::SaveData();
}

}  // namespace game
