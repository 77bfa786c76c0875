#pragma once
// Shared fixture of the purchase tests: the ad fixture's service object (LumAds over the simulated network, a save
// record, a game clock, an analytics capture) plus the purchase unit over the local test store on the same
// in-memory key-value store, so a "restart" is a new unit on the same store.

#include <string>

#include "engine/core/game_object.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/purchases/local_test_store.h"
#include "game/purchases/lum_in_app_purchase.h"
#include "tests/ads/ads_test.h"

namespace purchasetest {

class PurchaseTest : public adstest::AdsTest {
 protected:
  void ResetEngine() override {
    adstest::AdsTest::ResetEngine();
    game::LocalTestStore::outcome = game::LocalTestStore::Outcome::Success;
    game::LocalTestStore::deliverySeconds = 0.3;
    game::LumInAppPurchase::SetStoreFactory({});
  }
  void TearDown() override {
    game::LumInAppPurchase::SetStoreFactory({});
    game::LocalTestStore::outcome = game::LocalTestStore::Outcome::Ask;
    adstest::AdsTest::TearDown();
  }
  /// Makes the purchase unit (shipped catalogue) and lets the store become ready.
  game::LumInAppPurchase* MakeUnit() {
    engine::GameObject* o = engine::GameObject::Create("LumInAppPurchase");
    unit = o->AddComponent<game::LumInAppPurchase>();
    Frames(2);
    return unit;
  }
  /// The unit goes away as a killed or closed game's would, and a new one starts on the same store.
  game::LumInAppPurchase* RestartUnit() {
    engine::GameObject::DestroyImmediate(unit->gameObject());
    unit = nullptr;
    return MakeUnit();
  }
  game::LocalTestStore* TestStore() const { return dynamic_cast<game::LocalTestStore*>(unit->store()); }
  static int Value(game::ItemName name) { return game::ItemManager::GetItemValue(name); }

  game::LumInAppPurchase* unit = nullptr;
};

}  // namespace purchasetest
