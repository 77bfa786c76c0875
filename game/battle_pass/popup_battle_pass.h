#pragma once
// POPUP_BATTLE_PASS: the battle pass's popup — the pass level and tickets, one cell per pass level with its two
// rewards, the season countdown (the next season's while waiting, with the claim-all panel), the pass bank and
// the master-pass offer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/frontend/popup_base.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BattlePassBank;
class ClaimAllBattlePassControl;
class PassCellUI;
class PassStickyHeader;
struct TimeCountModule;

class POPUP_BATTLE_PASS : public PopupBase {
 public:
  /// Height of one cell in the list, canvas units.
  static constexpr float kCellHeight = 220;
  /// Height of the pass header at the top of the list (it stays on top while the cells scroll).
  static constexpr float kHeaderHeight = 360;

  engine::ui::RectTransform* content = nullptr;
  /// Makes the cell of a row in the list.
  std::function<PassCellUI*(engine::ui::RectTransform* list, int row)> makeCell;
  std::vector<PassCellUI*> cells;
  engine::ui::Text* textLevel = nullptr;
  engine::ui::Text* textTickets = nullptr;
  engine::ui::Image* mainBar = nullptr;
  engine::GameObject* badgeFree = nullptr;
  engine::ui::Text* badgeFreeText = nullptr;
  engine::GameObject* badgeVip = nullptr;
  engine::ui::Text* badgeVipText = nullptr;
  std::vector<engine::ui::Text*> timeLabels;
  engine::GameObject* waitingGroup = nullptr;
  engine::ui::Text* waitingLabel = nullptr;
  engine::GameObject* buyPanel = nullptr;
  engine::ui::Text* buyStatus = nullptr;
  ClaimAllBattlePassControl* claimAll = nullptr;
  engine::GameObject* masterGroup = nullptr;
  engine::GameObject* noMasterGroup = nullptr;
  BattlePassBank* bank = nullptr;
  /// The season's dates over the countdown.
  engine::ui::Text* seasonTitle = nullptr;
  PassStickyHeader* stickyHeader = nullptr;
  /// The panel that explains the pass, and its line naming the season's length.
  engine::GameObject* infoPanel = nullptr;
  engine::ui::Text* infoSeasonLine = nullptr;

  /// Content offset that brings the cell of a row in under the header, with half the row before it showing.
  static float ScrollFor(int row) { return row * kCellHeight - kCellHeight / 2; }
  /// "dd/MM" of a date, for the season's title.
  static std::string DayMonth(int day, int month);

  void Redraw();
  void ShowBuyPanel();
  /// The info button: the panel that explains the pass.
  void ShowInfo();
  void HideInfo();
  /// The buy panel's button: asks the purchase service for the master pass.
  void OnClickBuyMasterPass();
  /// Test operation: 49 tickets.
  void InCreaseBattlePassTicket();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "POPUP_BATTLE_PASS"; }

 private:
  void Follow();
  void Unfollow();
  void WriteTickets();
  engine::EventHandle m_items = 0, m_claims = 0, m_master = 0, m_season = 0;
  std::weak_ptr<TimeCountModule> m_end, m_next;
  engine::EventHandle m_endTick = 0, m_endDone = 0, m_nextTick = 0, m_nextDone = 0;
};

}  // namespace game
