/*
 * Keeps the chosen star count, redraws the stars from it and reads it again on OK; each opening
 * starts from zero.
 */
#include "game/frontend/popup_rate.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/frontend/haptics.h"
#include "game/frontend/store_page.h"

namespace game {

void POPUP_RATE::OnEnable() {
  PopupBase::OnEnable();
  star = 0;
  ShowStars();
}

void POPUP_RATE::OnClickStar(int i) {
  Haptics::Tap();
  star = std::clamp(i, 0, static_cast<int>(allStars.size()));
  ShowStars();
}

void POPUP_RATE::OnClickOK() {
  if (star >= kStoreStars) StorePage::OpenStore();
  Close();
}

void POPUP_RATE::ShowStars() {
  for (size_t k = 0; k < allStars.size(); ++k) {
    engine::Transform* t = allStars[k] ? allStars[k]->transform() : nullptr;
    // Index k counts from 0, so star = 3 fills indexes 0, 1 and 2; null or childless entries are
    // skipped.
    if (t && t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(static_cast<int>(k) < star);
  }
}

}  // namespace game
