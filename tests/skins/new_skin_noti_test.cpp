// The new-skin marks: a skin gained raises its kind's saved flag (and only a skin not owned before), the dots on
// the skins tabs follow the flags, and looking at a kind's tab on the skins page drops that kind's flag.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/frontend/tab_control.h"
#include "game/profile/item_manager.h"
#include "game/skins/form_skins_control.h"
#include "game/skins/new_skin_badge.h"
#include "game/skins/new_skin_noti.h"
#include "game/skins/skin_manager.h"
#include "tests/profile/profile_test.h"

namespace {

using game::ItemManager;
using game::ItemName;
using game::NewSkinNoti;
using game::SkinManager;

constexpr ItemName kKinds[] = {ItemName::SCREW_ID, ItemName::BOARD_ID, ItemName::BACKGROUND_ID};

class NewSkins : public profiletest::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    SkinManager::ListSkinFixed() = SkinManager::DefaultSkinFixed();
    Start();
    engine::GameObject* g = engine::GameObject::Create("GameManager");
    g->AddComponent<ItemManager>();
    g->AddComponent<SkinManager>();
  }
  static bool Flag(ItemName kind) { return *NewSkinNoti::FlagOf(game::GameManager::dataSave(), kind); }
};

TEST_F(NewSkins, AGainedSkinMarksOnlyItsKindAndAnOwnedOneMarksNothing) {
  for (ItemName k : kKinds) EXPECT_FALSE(Flag(k)) << "skin 0 of a fresh game is not new";
  struct Case {
    ItemName kind;
    int32_t id;
    bool screw, board, background;
  };
  const Case cases[] = {
      {ItemName::BOARD_ID, 3, false, true, false},
      {ItemName::SCREW_ID, 2, true, true, false},
      {ItemName::BACKGROUND_ID, 5, true, true, true},
  };
  for (const Case& c : cases) {
    SkinManager::UnlockSkin(c.kind, c.id, false);
    EXPECT_EQ(Flag(ItemName::SCREW_ID), c.screw) << c.id;
    EXPECT_EQ(Flag(ItemName::BOARD_ID), c.board) << c.id;
    EXPECT_EQ(Flag(ItemName::BACKGROUND_ID), c.background) << c.id;
  }
  // Seen, then the same skin granted again (an event prize already owned): not new again.
  NewSkinNoti::MarkSeen(ItemName::BOARD_ID);
  ItemManager::UnlockItem(ItemName::BOARD_ID, 3);
  ItemManager::UnlockItem(ItemName::BOARD_ID, 0);
  EXPECT_FALSE(Flag(ItemName::BOARD_ID));
  // Any path into the wallet counts: a level chest's random draw.
  NewSkinNoti::MarkSeen(ItemName::SCREW_ID);
  NewSkinNoti::MarkSeen(ItemName::BACKGROUND_ID);
  engine::Random::Seed(3);
  const std::optional<game::SkinModule> drawn = SkinManager::UnlockRandomSkinModule();
  ASSERT_TRUE(drawn.has_value());
  for (ItemName k : kKinds) EXPECT_EQ(Flag(k), k == drawn->name) << game::ItemNameText(k);
  EXPECT_TRUE(NewSkinNoti::AnyNew());
}

TEST_F(NewSkins, TheFlagsAreSavedAndTheDotsFollowThem) {
  engine::GameObject* home = engine::GameObject::Create("tab_skins");
  engine::GameObject* homeDot = engine::GameObject::Create("dot");
  homeDot->transform()->SetParent(home->transform());
  auto* all = home->AddComponent<game::NewSkinBadge>();
  all->kinds = {ItemName::SCREW_ID, ItemName::BOARD_ID, ItemName::BACKGROUND_ID};
  all->dot = homeDot;
  engine::GameObject* tab = engine::GameObject::Create("tab_skin_boards");
  engine::GameObject* tabDot = engine::GameObject::Create("dot");
  tabDot->transform()->SetParent(tab->transform());
  auto* boards = tab->AddComponent<game::NewSkinBadge>();
  boards->kinds = {ItemName::BOARD_ID};
  boards->dot = tabDot;
  Frames(1);
  EXPECT_FALSE(homeDot->activeSelf());
  EXPECT_FALSE(tabDot->activeSelf());

  SkinManager::UnlockScrew(4, false);
  EXPECT_TRUE(homeDot->activeSelf());
  EXPECT_FALSE(tabDot->activeSelf()) << "a screw is not news on the boards tab";
  SkinManager::UnlockBoard(6, false);
  EXPECT_TRUE(tabDot->activeSelf());

  // Kept over a restart of the app.
  game::DataSaveModule& again = Restart();
  EXPECT_TRUE(again.newScrewNoti);
  EXPECT_TRUE(again.newBaseplateNoti);
  EXPECT_FALSE(again.newBgNoti);

  NewSkinNoti::MarkSeen(ItemName::BOARD_ID);
  EXPECT_FALSE(tabDot->activeSelf());
  EXPECT_TRUE(homeDot->activeSelf()) << "the screw is still unseen";
  NewSkinNoti::MarkSeen(ItemName::SCREW_ID);
  EXPECT_FALSE(homeDot->activeSelf());
  EXPECT_FALSE(Restart().newScrewNoti) << "seeing is saved too";
}

TEST_F(NewSkins, OnlyTheTabInViewOnTheSkinsPageIsSeen) {
  SkinManager::UnlockScrew(2, false);
  SkinManager::UnlockBoard(2, false);
  SkinManager::UnlockBackground(2, false);
  engine::GameObject* page = engine::GameObject::Create("FormSkins");
  auto* tabs = page->AddComponent<game::TabControl>();
  auto* form = page->AddComponent<game::FormSkinsControl>();
  form->formSkinTab = tabs;
  Frames(1);
  // Built with the home page in view: its tab redraws, but nobody has looked.
  form->RedrawCurrentTab();
  for (ItemName k : kKinds) EXPECT_TRUE(Flag(k));

  form->SetPageShown(true);  // the strip reached the skins page on its screws tab
  EXPECT_FALSE(Flag(ItemName::SCREW_ID));
  EXPECT_TRUE(Flag(ItemName::BOARD_ID));
  tabs->ToID = 1;  // the boards tab finished showing
  form->RedrawCurrentTab();
  EXPECT_FALSE(Flag(ItemName::BOARD_ID));
  EXPECT_TRUE(Flag(ItemName::BACKGROUND_ID));

  form->SetPageShown(false);  // back home, then the boards tab is shown without the page in view
  tabs->ToID = 2;
  form->RedrawCurrentTab();
  EXPECT_TRUE(Flag(ItemName::BACKGROUND_ID));
  form->SetPageShown(true);
  EXPECT_FALSE(Flag(ItemName::BACKGROUND_ID));
}

}  // namespace
