/*
 * Pops the won skin's thumbnail in with a scale tween and turns the rays a little each frame,
 * scaled by the frame time.
 */
#include "game/skins/popup_new_skin.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/easing.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace game {

void POPUP_NEW_SKIN::ShowSkin(const engine::Sprite& thumb) {
  if (!iSkin) return;
  iSkin->SetSprite(thumb);
  // An empty sprite hides the picture and skips the tween.
  iSkin->gameObject()->SetActive(thumb.valid());
  if (!thumb.valid()) return;
  iSkin->SetNativeSize();
  engine::Transform* t = iSkin->transform();
  t->SetLocalScale({0.2f, 0.2f, 1});
  engine::Tweens::Scale(t, 1.0f, 0.45f)->SetEase(engine::Ease::OutBack);
}

void POPUP_NEW_SKIN::Update() {
  if (!rays) return;
  // Wrapping keeps the angle small, so float precision holds however long the popup stays open:
  // 359 plus 3 becomes 2.
  m_rayAngle = std::fmod(m_rayAngle + kRaySpeed * engine::Time::deltaTime(), 360.0f);
  rays->SetLocalEulerAngles({0, 0, m_rayAngle});
}

}  // namespace game
