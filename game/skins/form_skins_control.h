#pragma once
// FormSkinsControl: the skins page — three tabs (screws, boards, backgrounds) of chooser items made from their
// templates, the selection tick on the chosen skin of the tab showing, and previews of the chosen skins.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/profile/item_name.h"
#include "game/profile/singleton.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class ScrollItem_Skin_Base;
class TabControl;

class FormSkinsControl : public Singleton<FormSkinsControl> {
 public:
  /// Tab 0 screws, 1 boards, 2 backgrounds.
  TabControl* formSkinTab = nullptr;
  /// Templates of the chooser items, by prefab name.
  std::string screwItemTemplate = "ScrollItem_Skin_Screws";
  std::string boardItemTemplate = "ScrollItem_Skin_Boards";
  std::string backgroundItemTemplate = "ScrollItem_Skin_Backgrounds";
  /// Where each tab's items are laid out.
  engine::Transform* screwContainer = nullptr;
  engine::Transform* boardContainer = nullptr;
  engine::Transform* backgroundContainer = nullptr;
  std::vector<ScrollItem_Skin_Base*> ScrewItems, BoardItems, BackgroundItems;
  /// The selection tick.
  engine::ui::Image* iTick = nullptr;
  /// Highlight around the screw previews; hidden once the player chooses.
  engine::GameObject* ScrewOutline = nullptr;
  std::vector<engine::ui::Image*> ScrewsPreview;
  engine::ui::Image* BoardPreview = nullptr;
  engine::ui::Image* BackgroundPreview = nullptr;
  /// Decorations: groupGa only on screens at least 1000 units wide.
  engine::GameObject* groupSu = nullptr;
  engine::GameObject* groupGa = nullptr;
  /// Grid of the chooser items: columns, cell pitch (canvas units).
  int columns = 4;
  engine::Vector2 cellPitch{238, 230};

  /// The items of a kind (empty for an item that is not a skin kind).
  std::vector<ScrollItem_Skin_Base*>& ItemsOf(ItemName kind);
  /// The tab showing as a kind.
  ItemName CurrentKind() const;
  /// The items of the tab showing re-read their owned state; the tick goes onto the chosen skin.
  void RedrawCurrentTab();
  /// A tap on an owned item: tick onto it, the kind's skin chosen, the previews follow.
  void OnClickItem(ScrollItem_Skin_Base* item);
  /// The page came into view (or left it): while in view, the tab showing has its new-skin mark dropped.
  void SetPageShown(bool shown);
  bool pageShown() const { return m_pageShown; }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "FormSkinsControl"; }

 private:
  void BuildItems(ItemName kind, const std::string& prefab, engine::Transform* container);
  void MoveTick(ScrollItem_Skin_Base* item);
  void ShowPreview(ItemName kind);
  engine::EventHandle m_onTab = 0;
  bool m_pageShown = false;
};

}  // namespace game
