#pragma once
// POPUP_TRIGGER_PACKS: a VIP offer shown on entering home — one kind that does not run, chosen at random.

#include <array>

#include "engine/core/event.h"
#include "game/frontend/popup_base.h"
#include "game/profile/vip_type.h"

namespace engine {
class GameObject;
}

namespace game {

class POPUP_TRIGGER_PACKS : public PopupBase {
 public:
  engine::GameObject* VIP3 = nullptr;
  engine::GameObject* VIP7 = nullptr;
  engine::GameObject* VIP30 = nullptr;

  /// The kind offered: the first kind of a shuffled order that does not run; NONE when all run.
  static VipType ChooseOffer(std::array<VipType, 3> order, bool (*isActive)(VipType));
  VipType offered() const { return m_offered; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "POPUP_TRIGGER_PACKS"; }

 private:
  engine::EventHandle m_success = 0;
  VipType m_offered = VipType::NONE;
};

}  // namespace game
