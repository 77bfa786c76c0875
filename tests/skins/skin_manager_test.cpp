// The skin rules on a fresh save: skin 0 owned, ownership from the wallet's unlock items, choosing only owned
// skins, random draws among the skins not owned, a fully owned collection, and the choice kept over a restart.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/prefabs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/popup_name.h"
#include "game/skins/popup_new_skin.h"
#include "game/profile/item_manager.h"
#include "game/skins/skin_manager.h"
#include "tests/profile/profile_test.h"

namespace {

using game::ItemManager;
using game::ItemName;
using game::SkinManager;
using game::SkinModule;

// Checks that skin ownership lives in the wallet's unlock items, while the worn skin of each kind
// is a number in the save record. The fixture loads the record, then adds ItemManager and
// SkinManager to one object; the tests unlock, choose, draw or restart and read the result back
// through the static SkinManager calls or the save itself. The fixed-skin list and the sprite
// source are static and outlive a test, so the fixture resets the first and the popup test clears
// the second.
constexpr ItemName kKinds[] = {ItemName::SCREW_ID, ItemName::BOARD_ID, ItemName::BACKGROUND_ID};

class Skins : public profiletest::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // Reset before Begin, so the manager starts with the default list whatever ran earlier in the
    // process.
    SkinManager::ListSkinFixed() = SkinManager::DefaultSkinFixed();
    Begin();
  }
  void TearDown() override {
    SkinManager::ListSkinFixed() = SkinManager::DefaultSkinFixed();
    ProfileTest::TearDown();
  }
  // A start of the app: the record, the wallet and the skin manager.
  void Begin() {
    Start();
    engine::GameObject* g = engine::GameObject::Create("GameManager");
    g->AddComponent<ItemManager>();
    // Added after ItemManager, because ownership is looked up in the wallet's unlock items.
    g->AddComponent<SkinManager>();
  }
  static int TotalSkins() {
    int n = 0;
    for (ItemName k : kKinds) n += SkinManager::GetSkinCount(k);
    return n;
  }
};

TEST_F(Skins, EachKindHasAtLeastEightAndAFreshGameOwnsAndWearsSkinZero) {
  for (ItemName k : kKinds) {
    // Later tests use ids up to 7, such as board 7 in the restart test; eight skins, 0 to 7, is
    // the least that keeps those ids from being clamped.
    EXPECT_GE(SkinManager::GetSkinCount(k), 8) << game::ItemNameText(k);
    EXPECT_TRUE(SkinManager::IsUnlockedSkin(k, 0));
    EXPECT_FALSE(SkinManager::IsUnlockedSkin(k, 1));
    EXPECT_EQ(SkinManager::CurrentSkinID(k), 0);
  }
  EXPECT_FALSE(SkinManager::IsUnlockedSkin(ItemName::COIN, 0)) << "not a skin kind";
}

TEST_F(Skins, OwnershipIsTheWalletsUnlockItem) {
  // Whatever unlocks the item (a reward, a purchase) owns the skin; the manager's unlock writes the same item.
  ItemManager::UnlockItem(ItemName::BOARD_ID, 4);
  EXPECT_TRUE(SkinManager::IsUnlockedBoard(4));
  SkinManager::UnlockBackground(2, false);
  EXPECT_TRUE(ItemManager::IsItemUnlocked(ItemName::BACKGROUND_ID, 2));
  EXPECT_FALSE(SkinManager::IsUnlockedScrew(2)) << "each kind has its own item";
  // An index beyond the list is clamped to the last skin.
  const int last = SkinManager::GetScrewSkinCount() - 1;
  // With eight screw skins, last is 7: unlocking 500 writes item 7, and the query for 999 is
  // clamped to 7 as well, so it reads as owned.
  SkinManager::UnlockScrew(500, false);
  EXPECT_TRUE(ItemManager::IsItemUnlocked(ItemName::SCREW_ID, last));
  EXPECT_TRUE(SkinManager::IsUnlockedScrew(999));
  // A wallet grant with no counter on screen unlocks the skin at once.
  ItemManager::RaiseItemWithEffect(ItemName::SCREW_ID, 5, nullptr, nullptr, "test", game::ItemSourceType::Claim);
  EXPECT_TRUE(SkinManager::IsUnlockedScrew(5));
}

TEST_F(Skins, OnlyAnOwnedSkinCanBeChosen) {
  struct Case {
    ItemName kind;
    int32_t id;
    bool own;
    int32_t expected;
  };
  const int lastBoard = SkinManager::GetBoardSkinCount() - 1;
  // The rows share one save: screw 3 is refused while not owned, then accepted once unlocked.
  // Board 77 is clamped to the last board and background -4 to skin 0.
  for (const Case& c : {Case{ItemName::SCREW_ID, 3, false, 0}, Case{ItemName::SCREW_ID, 3, true, 3},
                        Case{ItemName::BOARD_ID, 77, true, lastBoard}, Case{ItemName::BACKGROUND_ID, -4, true, 0}}) {
    // Back to skin 0, which is owned from the start, so a row cannot pass on the choice left by
    // the row before.
    SkinManager::SetCurrentSkin(c.kind, 0);
    if (c.own) SkinManager::UnlockSkin(c.kind, c.id, false);
    // The call returns true just when the skin is owned, so own is also the expected result; a
    // refusal leaves the current skin as it was.
    EXPECT_EQ(SkinManager::SetCurrentSkin(c.kind, c.id), c.own) << c.id;
    EXPECT_EQ(SkinManager::CurrentSkinID(c.kind), c.expected) << c.id;
  }
}

TEST_F(Skins, RandomDrawsNeverRepeatAnOwnedOrFixedSkinThenRunOut) {
  engine::Random::Seed(42);
  // A fixed skin is kept out of the draw without being owned, which is why background 3 must still
  // be locked at the end.
  SkinManager::ListSkinFixed().push_back({ItemName::BACKGROUND_ID, 3});
  SkinManager::UnlockBoard(2, false);
  std::set<std::pair<int, int>> drawn;
  const int expected = static_cast<int>(SkinManager::RandomCandidates().size());
  // The subtraction needs the three groups to be disjoint. With eight skins of each kind and
  // background 3 as the one fixed skin, it would be 24 - 3 - 1 - 1 = 19.
  ASSERT_EQ(expected, TotalSkins() - 3 /* skins 0 */ - 1 /* board 2 */ -
                          static_cast<int>(SkinManager::ListSkinFixed().size()));
  for (int i = 0; i < expected; ++i) {
    const std::optional<SkinModule> sk = SkinManager::UnlockRandomSkinModule();
    ASSERT_TRUE(sk.has_value()) << i;
    EXPECT_TRUE(drawn.insert({static_cast<int>(sk->name), sk->id}).second) << "drawn twice";
    EXPECT_TRUE(SkinManager::IsUnlockedSkin(sk->name, sk->id));
    EXPECT_FALSE(*sk == (SkinModule{ItemName::BACKGROUND_ID, 3})) << "a fixed skin is never drawn";
    EXPECT_FALSE(*sk == (SkinModule{ItemName::BOARD_ID, 2})) << "an owned skin is never drawn";
    EXPECT_NE(sk->id, 0);
  }
  // Everything owned or fixed: none, and nothing changes.
  const game::DataSaveModule before = game::GameManager::dataSave();
  EXPECT_FALSE(SkinManager::UnlockRandomSkinModule().has_value());
  EXPECT_FALSE(SkinManager::UnlockRandomSkin().valid());
  EXPECT_FALSE(SkinManager::IsUnlockedBackground(3));
  EXPECT_EQ(game::GameManager::dataSave().Items.size(), before.Items.size());
  for (size_t i = 0; i < before.Items.size(); ++i)
    EXPECT_EQ(game::GameManager::dataSave().Items[i].unlocked, before.Items[i].unlocked);
}

TEST_F(Skins, TheSameSeedDrawsTheSameSkins) {
  auto draws = [this] {
    // Both runs must begin with the same candidates; a skin still owned from the first run would
    // shrink the second pool and change its draws.
    ResetEngine();
    SkinManager::ListSkinFixed() = SkinManager::DefaultSkinFixed();
    Begin();
    // Seeded after Begin, so random numbers used during the start cannot shift the draws.
    engine::Random::Seed(7);
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 6; ++i)
      if (auto sk = SkinManager::UnlockRandomSkinModule()) out.push_back({static_cast<int>(sk->name), sk->id});
    return out;
  };
  const auto first = draws();
  // A failed draw is left out of the list, so without this check two empty lists would count as
  // equal.
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(first, draws());
}

TEST_F(Skins, TheChosenSkinsSurviveARestart) {
  SkinManager::UnlockScrew(4, false);
  SkinManager::UnlockBoard(7, false);
  SkinManager::UnlockBackground(5, false);
  ASSERT_TRUE(SkinManager::SetCurrentScrewSkin(4));
  ASSERT_TRUE(SkinManager::SetCurrentBoardSkin(7));
  ASSERT_TRUE(SkinManager::SetCurrentBackgroundSkin(5));
  // A new run reads the record again from the stored text.
  Restart();
  // The wallet is bound before ApplyDefaults, which drops stored choices that are not owned and so
  // needs ownership to be readable.
  ItemManager::Bind();
  SkinManager::ApplyDefaults();
  EXPECT_EQ(SkinManager::CurrentScrewSkinID(), 4);
  EXPECT_EQ(SkinManager::CurrentBoardSkinID(), 7);
  EXPECT_EQ(SkinManager::CurrentBackgroundSkinID(), 5);
  EXPECT_TRUE(SkinManager::IsUnlockedBoard(7));
}

TEST_F(Skins, AStoredChoiceThatIsNotAnOwnedSkinFallsBackToSkinZero) {
  SkinManager::UnlockScrew(2, false);
  // A reference to the live record, so the checks after ApplyDefaults see the repaired values.
  game::DataSaveModule& save = game::GameManager::dataSave();
  save.currentScrewSkin = 2;        // owned: kept
  save.currentBaseplate = 5;        // not owned
  save.currentBackgroundSkin = -9;  // not a skin
  // The bad choices are stored too, so the final Restart can read 0 only if ApplyDefaults also
  // saved its repair.
  game::GameManager::SaveData();
  std::vector<std::string> warnings;
  engine::Log::SetObserver([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
  });
  SkinManager::ApplyDefaults();
  // The observer writes to the local warnings vector, so it is removed before that vector goes out
  // of scope.
  engine::Log::SetObserver({});
  EXPECT_EQ(save.currentScrewSkin, 2);
  EXPECT_EQ(save.currentBaseplate, 0);
  EXPECT_EQ(save.currentBackgroundSkin, 0);
  // One warning for each repaired kind, board before background; the owned screw 2 causes none.
  // The assert also guards the indexing below.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("board skin 5 is not owned"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("background skin -9 is not a skin"), std::string::npos) << warnings[1];
  // The repaired record is what a restart reads.
  EXPECT_EQ(Restart().currentBaseplate, 0);
  EXPECT_EQ(game::GameManager::dataSave().currentScrewSkin, 2);
}

TEST_F(Skins, UnlockingWithThePopupShowsTheNewSkinsThumbnail) {
  // Pictures by name, so the test reads which thumbnail the popup got.
  SkinManager::SetSpriteSource([](const std::string& name) {
    engine::Sprite sp;
    sp.texture = name;
    sp.rect = {0, 0, 224, 224};
    return sp;
  });
  engine::Prefabs::Register(game::PopupResourcePath(game::PopupName::POPUP_NEW_SKIN), [](engine::GameObject& root) {
    engine::ui::RectTransform::Of(&root);
    auto* popup = root.AddComponent<game::POPUP_NEW_SKIN>();
    engine::GameObject* skin = engine::ui::RectTransform::Create("iSkin", root.transform());
    popup->iSkin = skin->AddComponent<engine::ui::Image>();
    root.SetActive(false);
  });
  game::PopupManager::Instance();
  const engine::Sprite thumb = SkinManager::UnlockSkin(ItemName::BACKGROUND_ID, 4, true);
  EXPECT_EQ(thumb.texture, "background_thumb_4");
  Frames(3);
  ASSERT_TRUE(game::PopupManager::IsPopupShowing(game::PopupName::POPUP_NEW_SKIN));
  auto* popup = dynamic_cast<game::POPUP_NEW_SKIN*>(
      game::PopupManager::PopupsDict().at(game::PopupName::POPUP_NEW_SKIN).popupBase);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->iSkin->sprite().texture, "background_thumb_4");
  // The 224 comes from the sprite rect set by the source above, so the image was resized to its
  // picture.
  EXPECT_EQ(engine::ui::RectTransform::Of(popup->iSkin->gameObject())->sizeDelta().x, 224) << "native size";
  // The module form never shows the popup.
  game::PopupManager::HideAllPopup();
  // Lets the first popup finish hiding, so that it cannot be mistaken for one opened by the next
  // unlock.
  Frames(40);
  SkinManager::UnlockSkin(SkinModule{ItemName::SCREW_ID, 4});
  Frames(3);
  EXPECT_TRUE(SkinManager::IsUnlockedScrew(4));
  EXPECT_FALSE(game::PopupManager::IsPopupShowing(game::PopupName::POPUP_NEW_SKIN));
  SkinManager::SetSpriteSource({});
}

}  // namespace
