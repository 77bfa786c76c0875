#pragma once
// LumInAppPurchase: the service unit that sells the catalogue's products through a store. It grants only what it
// can prove was paid (a receipt signed under the install's key, for this product and this transaction, never
// granted before), writes the grant and the transaction to storage in one transaction before it tells the store
// it is done, and then announces the success (OnPurchaseSuccess) for the screens to react to.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "game/purchases/in_app_purchase_database.h"
#include "game/purchases/purchase_ledger.h"
#include "game/purchases/purchase_store.h"
#include "game/purchases/receipt_verifier.h"
#include "game/services/base_lum_unit.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class LumInAppPurchase : public BaseLUMUnit, public PurchaseStoreListener {
 public:
  static inline LumInAppPurchase* instance = nullptr;
  /// The catalogue (read from its resource when the unit is created, unless set before).
  InAppPurchaseDatabase productDB;
  bool catalogueSet = false;
  /// Kept for the store's developer interface; this build always sells through the local test store.
  bool usingFakeStore = true;
  /// Store identifier → catalogue entry (the first entry of an identifier).
  static std::map<std::string, IAPProductModule*>& ProductsDict();
  /// The store is ready.
  static inline bool isInitialized = false;
  /// Store identifier of the purchase started in this run; empty otherwise.
  std::string purchasing_product;

  /// Raised once per store product when the store became ready.
  static engine::Event<IAPProductIDName> OnInitializeSuccess;
  /// Raised after a purchase was granted (and stored): the announcement the shop, offers, VIP cells, battle
  /// pass, spin and treasure screens listen to.
  static engine::Event<IAPProductIDName> OnPurchaseSuccess;

  /// The store is started when the unit is created; nothing more to do.
  void Init(bool isTest) override;
  static std::string GetProductID(IAPProductIDName name);
  static IAPProductModule* GetProduct(IAPProductIDName name);
  void BuyProduct(IAPProductIDName name);
  void BuyProductId(const std::string& productId);
  /// Adds a product at run time when its identifier is new, and starts the store again.
  static void AddProduct(IAPProductModule product);

  /// Makes the store the unit sells through (tests install their own); the default is the local test store.
  using StoreFactory = std::function<std::unique_ptr<PurchaseStore>(engine::KeyValueStore& kv,
                                                                   const std::map<std::string, double>& prices)>;
  static void SetStoreFactory(StoreFactory factory);
  PurchaseStore* store() const { return m_store.get(); }
  /// The verification server's client, when the settings name one.
  ReceiptVerifier* verifier() const { return m_verifier.get(); }
  const PurchaseLedger& ledger() const { return m_ledger; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LumInAppPurchase"; }

  // PurchaseStoreListener
  void OnInitialized(const std::vector<StoreProduct>& products) override;
  void OnInitializeFailed(const std::string& reason) override;
  PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) override;
  void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override;

 private:
  void StartStore();
  void Grant(IAPProductModule& entry);
  /// Grants a verified, new transaction and stores it with the ledger; false (nothing announced) when the write
  /// failed.
  bool GrantAndStore(IAPProductModule& entry, const StorePurchase& purchase);
  /// What a non-consumable's ownership means beyond its rewards (set again when the store hands it back).
  static bool RestoreEffect(IAPProductIDName name);
  static bool Verify(const StorePurchase& purchase, std::string& why);

  std::unique_ptr<PurchaseStore> m_store;
  std::unique_ptr<ReceiptVerifier> m_verifier;
  /// Transactions the verification server is being asked about.
  std::vector<std::string> m_asking;
  PurchaseLedger m_ledger;
};

}  // namespace game
