#pragma once
// DailyQuestControl: the quests page of the daily popup — a row per quest of today, the badge count and bar, and
// the chests along the bar. Claimable rows come first, claimed rows last.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/profile/daily_quest_type.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DailyQuestScrollItem;
class DailyQuestTargetUI;

class DailyQuestControl : public engine::Component {
 public:
  /// Height of one row in the list, canvas units.
  float rowHeight = 170;
  /// Where rows are made.
  engine::Transform* content = nullptr;
  /// The list's scroll view (optional); it returns to the top each time the page opens.
  engine::ui::ScrollView* scroll = nullptr;
  /// Makes one row under the content (the layout's row template).
  std::function<DailyQuestScrollItem*(engine::Transform* content)> makeRow;
  /// Where a row's go-to leads.
  std::function<void(DailyQuestType)> goTo;
  engine::ui::Text* tBadge = nullptr;
  engine::ui::Image* iBadgeBar = nullptr;
  std::vector<DailyQuestTargetUI*> chests;
  std::vector<DailyQuestScrollItem*> rows;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  /// Badges, bar, chests, then the row order.
  void Draw();
  /// Test operation (no caller in the game): one more of the quest type with that number.
  static void RaiseTest(int id);
  /// The rows' order on screen, top first.
  std::vector<DailyQuestScrollItem*> RowsInOrder() const;
  std::string TypeName() const override { return "DailyQuestControl"; }

 private:
  void Order();
  void ScrollToTopSoon();
  bool m_created = false;
  engine::EventHandle m_item = 0, m_chest = 0, m_quest = 0;
};

}  // namespace game
