/*
 * Builds one grid of chooser items per skin kind at start, then keeps the single tick and the
 * previews in step with the choice stored by SkinManager. A tap goes from the item to OnClickItem,
 * which stores the choice first and then moves the tick and redraws that kind's preview from the
 * stored value. A finished tab change leads to RedrawCurrentTab, which re-reads that tab's items
 * and places the tick again.
 */
#include "game/skins/form_skins_control.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefabs.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/haptics.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/tab_control.h"
#include "game/skins/new_skin_noti.h"
#include "game/skins/scroll_item_skin_base.h"
#include "game/skins/skin_manager.h"

namespace game {

std::vector<ScrollItem_Skin_Base*>& FormSkinsControl::ItemsOf(ItemName kind) {
  static std::vector<ScrollItem_Skin_Base*> none;
  // Callers get a mutable reference, so the shared fallback is emptied on each call and nothing
  // pushed into it carries over.
  none.clear();
  if (kind == ItemName::SCREW_ID) return ScrewItems;
  if (kind == ItemName::BOARD_ID) return BoardItems;
  if (kind == ItemName::BACKGROUND_ID) return BackgroundItems;
  return none;
}

ItemName FormSkinsControl::CurrentKind() const {
  // Without a tab control, or with an index other than 1 or 2, the screws tab is assumed.
  const int tab = formSkinTab ? formSkinTab->ToID : 0;
  if (tab == 1) return ItemName::BOARD_ID;
  if (tab == 2) return ItemName::BACKGROUND_ID;
  return ItemName::SCREW_ID;
}

void FormSkinsControl::BuildItems(ItemName kind, const std::string& prefab, engine::Transform* container) {
  std::vector<ScrollItem_Skin_Base*>& items = ItemsOf(kind);
  if (!container) return;
  const int count = SkinManager::GetSkinCount(kind);
  const int cols = std::max(1, columns);
  // Rounds up: 10 items in 4 columns give (10 + 3) / 4 = 3 rows.
  const int rows = (count + cols - 1) / cols;
  const char* word = kind == ItemName::SCREW_ID ? "screw" : kind == ItemName::BOARD_ID ? "board" : "background";
  for (int i = 0; i < count; ++i) {
    engine::GameObject* g = engine::Prefabs::Instantiate(prefab, container);
    if (!g) return;  // logged by Instantiate
    g->SetName(std::string("skin_") + word + "_" + std::to_string(i));
    // Rows centred in the container, filled left to right from the top.
    const int row = i / cols, col = i % cols;
    // A short last row is centred by its own length: with 10 items in 4 columns it holds 2, so at
    // a pitch of 238 they sit at x -119 and 119.
    const int inRow = row == rows - 1 ? count - row * cols : cols;
    const float x = (col - (inRow - 1) * 0.5f) * cellPitch.x;
    const float y = ((rows - 1) * 0.5f - row) * cellPitch.y;
    if (auto* rect = engine::ui::RectTransform::Of(g)) rect->SetAnchoredPosition({x, y});
    auto* item = g->GetComponent<ScrollItem_Skin_Base>();
    if (!item) {
      engine::Log::Error("FormSkinsControl: template " + prefab + " has no chooser item");
      continue;
    }
    item->itemName = kind;
    item->Setup(i);
    items.push_back(item);
  }
}

void FormSkinsControl::Start() {
  BuildItems(ItemName::SCREW_ID, screwItemTemplate, screwContainer);
  BuildItems(ItemName::BOARD_ID, boardItemTemplate, boardContainer);
  BuildItems(ItemName::BACKGROUND_ID, backgroundItemTemplate, backgroundContainer);
  // Redrawing a tab touches no preview, so each kind's preview gets its first picture here.
  for (ItemName kind : {ItemName::SCREW_ID, ItemName::BOARD_ID, ItemName::BACKGROUND_ID}) ShowPreview(kind);
  if (formSkinTab) m_onTab = formSkinTab->onShowTabComplete.Subscribe([this](int) { RedrawCurrentTab(); });
  RedrawCurrentTab();
}

void FormSkinsControl::OnEnable() {
  auto* rect = engine::ui::RectTransform::Of(gameObject());
  // Without a rect the width counts as 0, which hides groupGa.
  const float width = rect ? rect->rect().width : 0.0f;
  engine::Log::Info("Chiều dài của board là " + std::to_string(width));
  if (groupGa) groupGa->SetActive(width >= 1000);
}

void FormSkinsControl::OnDestroy() {
  // The handler captures this object, so it must be removed before the object goes away.
  if (formSkinTab && m_onTab) formSkinTab->onShowTabComplete.Unsubscribe(m_onTab);
  Singleton<FormSkinsControl>::OnDestroy();
}

void FormSkinsControl::RedrawCurrentTab() {
  const ItemName kind = CurrentKind();
  const int32_t chosen = SkinManager::CurrentSkinID(kind);
  ScrollItem_Skin_Base* selected = nullptr;
  for (ScrollItem_Skin_Base* item : ItemsOf(kind)) {
    item->Init();
    if (item->_id == chosen) selected = item;
  }
  if (selected) MoveTick(selected);
  // Start also redraws, possibly before the page is in view; the check keeps the mark until the
  // tab can really be looked at.
  if (m_pageShown) NewSkinNoti::MarkSeen(kind);
}

void FormSkinsControl::SetPageShown(bool shown) {
  m_pageShown = shown;
  if (shown) NewSkinNoti::MarkSeen(CurrentKind());
}

void FormSkinsControl::OnClickItem(ScrollItem_Skin_Base* item) {
  if (!item || !item->_isUnlocked) return;
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
  Haptics::Tap();
  // A refused choice stops here, so the tick and preview keep showing the stored skin.
  if (!SkinManager::SetCurrentSkin(item->itemName, item->_id)) return;
  MoveTick(item);
  if (ScrewOutline) ScrewOutline->SetActive(false);
  ShowPreview(item->itemName);
}

void FormSkinsControl::MoveTick(ScrollItem_Skin_Base* item) {
  // One tick serves the three tabs: it is moved under the chosen item, then its place and scale
  // are set again for the new parent.
  if (!iTick || !item) return;
  engine::Transform* t = iTick->transform();
  t->SetParent(item->tickPos ? item->tickPos : item->transform(), false);
  if (auto* rect = engine::ui::RectTransform::Of(iTick->gameObject()))
    rect->Place({0.5f, 0.5f}, {0, 0}, rect->sizeDelta());
  t->SetLocalScale({1, 1, 1});
  iTick->gameObject()->SetActive(true);
}

void FormSkinsControl::ShowPreview(ItemName kind) {
  // Reads the stored choice rather than taking an id, so a new choice must be stored before this
  // is called.
  const engine::Sprite full = SkinManager::GetSkin(kind, SkinManager::CurrentSkinID(kind), false);
  if (kind == ItemName::SCREW_ID) {
    for (engine::ui::Image* img : ScrewsPreview)
      if (img) img->SetSprite(full);
  } else if (kind == ItemName::BOARD_ID) {
    if (BoardPreview) BoardPreview->SetSprite(full);
  } else if (BackgroundPreview) {
    BackgroundPreview->SetSprite(full);
  }
}

}  // namespace game
