#include "game/frontend/daily_tab.h"

#include "engine/core/game_object.h"

namespace game {

void DailyTab::ShowTab(int id) {
  for (size_t i = 0; i < tabContentsList.size(); ++i)
    if (tabContentsList[i]) tabContentsList[i]->SetActive(static_cast<int>(i) == id);
  if (tabGroupOnOff) {
    engine::Vector3 s = tabGroupOnOff->transform()->localScale();
    tabGroupOnOff->transform()->SetLocalScale({id == 0 ? 1.0f : -1.0f, s.y, s.z});
  }
}

}  // namespace game
