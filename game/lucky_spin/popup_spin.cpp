/*
 * Runs a prize wheel in two stages. Opening the popup shows the free stage and listens for
 * purchases; a click or the matching purchase leads to Spin, which draws the winning sector first
 * and then tweens the wheel to its angle. Stopped grants the prize, saves, and either moves on to
 * the paid stage or hides the popup. Both stages share canSpin, which is false from a successful
 * draw until the prize has been granted.
 */
#include "game/lucky_spin/popup_spin.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/frontend/haptics.h"
#include "game/frontend/popup_manager.h"
#include "game/lucky_spin/spin_draw.h"
#include "game/lucky_spin/spin_element.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/purchase_link/product_purchase.h"

namespace game {
namespace {
void Show(engine::ui::Button* b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
}  // namespace

void POPUP_SPIN::OnEnable() {
  PopupBase::OnEnable();
  if (groupSpin) groupSpin->SetActive(true);
  if (groupSpinIAP) groupSpinIAP->SetActive(false);
  Show(bSpin, true);
  Show(bSpinIAP, true);
  Show(bNoThanks, true);
  // The test for 0 keeps a repeated OnEnable from subscribing twice, which would run the handler
  // twice for one purchase.
  if (!m_purchase)
    m_purchase = ProductPurchase::OnPurchaseSuccess().Subscribe([this](const std::string& product) {
      if (product == kExtraSpinProduct) OnPurchasedExtraSpin();
    });
}

void POPUP_SPIN::OnDisable() {
  ProductPurchase::OnPurchaseSuccess().Unsubscribe(m_purchase);
  m_purchase = 0;
}

void POPUP_SPIN::OnClickSpin() {
  Haptics::Tap();
  if (!canSpin) return;
  Show(bSpin, false);
  Spin(false);
}

void POPUP_SPIN::OnClickSpinIAP() { ProductPurchase::Purchase(kExtraSpinProduct); }

void POPUP_SPIN::OnPurchasedExtraSpin() {
  Haptics::Tap();
  if (!canSpin) return;
  Show(bSpinIAP, false);
  Show(bNoThanks, false);
  Spin(true);
}

void POPUP_SPIN::Spin(bool paid) {
  engine::Transform* wheel = paid ? spinBoardIAP : sprinBoard;
  const std::vector<SpinElement*>& elements = paid ? SpinElementsIAP : SpinElements;
  std::vector<int32_t> weights;
  // A null slot still pushes a 0, so indexes in weights match those in elements. A weight of 0
  // can't be drawn, so the element taken below is never null.
  for (SpinElement* e : elements) weights.push_back(e ? e->Weight : 0);
  const int t = SpinDraw::Draw(weights);
  if (!wheel || t < 0) {
    engine::Log::Error("POPUP_SPIN: the wheel has no sector to win; the spin is refused");
    Show(paid ? bSpinIAP : bSpin, true);
    return;
  }
  lastDrawn = t;
  canSpin = false;
  // fmod keeps the sign of its input: -90 stays -90 and is lifted to 270, inside the range
  // StartValue expects.
  float z = std::fmod(wheel->localEulerAngles().z, 360.0f);
  if (z < 0) z += 360.0f;
  // With Rot at 60 a sector reaches 30 degrees to either side of its centre, so a jitter of -30 to
  // 29 stays on the drawn sector.
  const int j = engine::Random::Range(-30, 30);
  // Held by shared_ptr because the getter and setter both use it long after this call has
  // returned.
  auto value = std::make_shared<float>(SpinDraw::StartValue(z));
  SpinElement* element = elements[static_cast<size_t>(t)];
  auto tween = engine::Tweens::To<float>([value] { return *value; },
                                         [value, wheel](float v) {
                                           *value = v;
                                           wheel->SetLocalEulerAngles({0, 0, -v});
                                         },
                                         SpinDraw::EndValue(Rot, t, j), SpinDraw::kSpinSeconds);
  tween->SetEase(engine::Ease::InOutCubic).SetTarget(lifeToken());
  tween->OnComplete([this, paid, element] { Stopped(paid, element); });
}

void POPUP_SPIN::Stopped(bool paid, SpinElement* element) {
  elementReward = element;
  if (element->ShowsFirstTime()) {
    ItemManager::RaiseItemWithEffect(*element->RewardFirstTime, nullptr, "Spin", ItemSourceType::Claim, "First_Time");
  } else {
    ItemManager::RaiseItemWithEffect(element->Reward, nullptr, "Spin",
                                     paid ? ItemSourceType::Purchase : ItemSourceType::Claim, "");
  }
  if (!paid) ItemManager::RaiseItem(ItemName::LUCKY_SPIN_PROCESS, -kSpinCost, "Spin", ItemSourceType::Claim);
  GameManager::SaveData();
  canSpin = true;
  // Redrawn after the grant, so a one-time prize that now counts as unlocked gives way to the
  // normal one.
  element->Draw();
  if (paid) {
    PopupManager::HidePopup(popupName);
    return;
  }
  if (groupSpin) groupSpin->SetActive(false);
  if (groupSpinIAP) groupSpinIAP->SetActive(true);
}

}  // namespace game
