#include "game/frontend/home_feature_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/haptics.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/services/localize_manager.h"

namespace game {

void HomeFeatureButton::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    button->onClick.Subscribe([this] {
      Haptics::Tap();
      SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
      OnTap();
    });
  // Countdown and info texts are composed here, so a new language composes them again.
  m_language = LocalizeManager::OnLanguageChanged.Subscribe([this](ISO2LeterCode) {
    if (isActiveAndEnabled()) Refresh();
  });
}

void HomeFeatureButton::OnDestroy() { LocalizeManager::OnLanguageChanged.Unsubscribe(m_language); }

void HomeFeatureButton::OnEnable() { Refresh(); }

bool HomeFeatureButton::badgeShown() const { return badge && badge->activeSelf(); }

void HomeFeatureButton::ShowBadge(bool on) {
  if (badge) badge->SetActive(on);
}

void HomeFeatureButton::Open(PopupName name, const std::string& guard, float fade) {
  if (!guard.empty() && !DoubleClickChecker::CanClick(guard)) return;
  // A feature whose popup is not in this build has no template: the show fails quietly.
  PopupManager::ShowPopup(name, fade);
}

}  // namespace game
