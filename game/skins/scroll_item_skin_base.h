#pragma once
// ScrollItem_Skin_Base: one skin in the skins screen's chooser — its thumbnail, a lock while it is not owned, and
// the spot the selection tick goes to. A tap on an owned skin chooses it; a locked one does nothing.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/profile/item_name.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class ScrollItem_Skin_Base : public engine::Component {
 public:
  /// The kind: SCREW_ID, BOARD_ID or BACKGROUND_ID (set by the subclass).
  ItemName itemName = ItemName::SCREW_ID;
  int32_t _id = 0;
  bool _isUnlocked = false;
  /// Shown while the skin is not owned.
  engine::GameObject* iLock = nullptr;
  /// The tile under the thumbnail; dimmed while locked.
  engine::ui::Image* iBase = nullptr;
  /// The thumbnail.
  engine::ui::Image* iSkin = nullptr;
  /// Where the selection tick sits on this item.
  engine::Transform* tickPos = nullptr;

  /// Gives the item its skin index and shows it.
  void Setup(int32_t id);
  /// Re-reads the owned state: the thumbnail, and the lock when the skin is not owned.
  virtual void Init();
  /// Chooses this skin when it is owned.
  virtual void OnClick();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ScrollItem_Skin_Base"; }

 private:
  engine::EventHandle m_onItem = 0;
};

}  // namespace game
