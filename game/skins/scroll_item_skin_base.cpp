/*
 * Draws one skin's owned or locked look from SkinManager and passes taps on owned skins to the
 * form. Init can safely be repeated: Setup, wallet changes and the form's tab redraw all go
 * through it.
 */
#include "game/skins/scroll_item_skin_base.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/profile/item_manager.h"
#include "game/skins/form_skins_control.h"
#include "game/skins/skin_manager.h"

namespace game {

void ScrollItem_Skin_Base::Setup(int32_t id) {
  _id = id;
  Init();
}

void ScrollItem_Skin_Base::Init() {
  _isUnlocked = SkinManager::IsUnlockedSkin(itemName, _id);
  if (iSkin) iSkin->SetSprite(SkinManager::GetSkin(itemName, _id, true));
  if (iLock) iLock->SetActive(!_isUnlocked);
  // A locked thumbnail is tinted grey; white restores its own colours once the skin is owned.
  if (iSkin) iSkin->color = _isUnlocked ? engine::Color::White() : engine::Color(0.55f, 0.55f, 0.6f, 1);
}

void ScrollItem_Skin_Base::OnClick() {
  if (!_isUnlocked) return;
  if (FormSkinsControl* form = FormSkinsControl::InstanceIfAny()) form->OnClickItem(this);
}

void ScrollItem_Skin_Base::Awake() {
  // Unlock items report every unlock as 0 → 1, so any change of this kind may be this skin: read it again.
  m_onItem = ItemManager::OnItemValueChanged.Subscribe([this](ItemName name, int32_t, int32_t) {
    if (name == itemName) Init();
  });
}

// The subscription made in Awake captures this object, so it must end with it.
void ScrollItem_Skin_Base::OnDestroy() { ItemManager::OnItemValueChanged.Unsubscribe(m_onItem); }

}  // namespace game
