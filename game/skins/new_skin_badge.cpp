/*
 * Listens for new-skin flag changes while enabled and re-reads the flags each time, so the dot
 * holds no state of its own.
 */
#include "game/skins/new_skin_badge.h"

#include "engine/core/game_object.h"
#include "game/skins/new_skin_noti.h"

namespace game {

bool NewSkinBadge::Shown() const {
  for (ItemName kind : kinds)
    if (NewSkinNoti::IsNew(kind)) return true;
  return false;
}

void NewSkinBadge::Refresh() {
  if (dot) dot->SetActive(Shown());
}

void NewSkinBadge::OnEnable() {
  // The handle check prevents a second subscription; OnDisable zeroes it so that enabling again
  // subscribes afresh.
  if (!m_handle) m_handle = NewSkinNoti::OnChanged.Subscribe([this] { Refresh(); });
  Refresh();
}

void NewSkinBadge::OnDisable() {
  if (m_handle) NewSkinNoti::OnChanged.Unsubscribe(m_handle);
  m_handle = 0;
}

}  // namespace game
