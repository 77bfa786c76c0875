#pragma once
// POPUP_STARTER_PACK: the starter pack offer; closes once the pack is bought.

#include "engine/core/event.h"
#include "game/frontend/popup_base.h"
#include "game/purchases/iap_product_id_name.h"

namespace game {

class POPUP_STARTER_PACK : public PopupBase {
 public:
  /// The popup's own click handler beside the purchase button's (which buys the pack).
  void OnClickPurchaseStarterPack();
  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "POPUP_STARTER_PACK"; }

 private:
  engine::EventHandle m_success = 0;
};

}  // namespace game
