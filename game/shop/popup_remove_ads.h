#pragma once
// POPUP_REMOVE_ADS: the two remove-ads offers; each goes once bought, and the popup closes when both have.

#include "engine/core/event.h"
#include "game/frontend/popup_base.h"
#include "game/purchases/iap_product_id_name.h"

namespace engine {
class GameObject;
}

namespace game {

class POPUP_REMOVE_ADS : public PopupBase {
 public:
  engine::GameObject* groupRemoveAds = nullptr;
  engine::GameObject* groupRemoveAdsPack = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "POPUP_REMOVE_ADS"; }

 private:
  void Redraw();
  engine::EventHandle m_success = 0;
};

}  // namespace game
