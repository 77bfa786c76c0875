#pragma once
// LocalTestStore: the store of this build — no network, no platform. It lists the catalogue at its test prices,
// asks the player through a purchase sheet drawn by our UI (product, price, Buy / Cancel), or answers with an
// outcome set for tests (success, cancelled, failed, deferred until approved). Every payment is kept durably in
// the key-value store with a receipt signed under the install's key, and handed to the game until the game says
// it is done; owned non-consumables are handed back at every start, as a platform store restores them.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/purchases/purchase_store.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class LocalTestStore : public PurchaseStore {
 public:
  /// What a started purchase does: Ask shows the sheet, the others answer without it.
  enum class Outcome { Ask, Success, Cancelled, Failed, Deferred };
  static std::string OutcomeText(Outcome o);
  static std::optional<Outcome> OutcomeFromText(const std::string& text);

  /// Test price (US dollars) of a store identifier; products without one are listed at 0.99.
  explicit LocalTestStore(engine::KeyValueStore& store, std::map<std::string, double> prices = {});
  ~LocalTestStore() override;

  void Initialize(const std::vector<std::pair<std::string, ProductType>>& products,
                  PurchaseStoreListener* listener) override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& transactionId) override;
  void Detach() override;

  /// Runs answers that are due (the unit calls it every frame with the unscaled game time).
  void Update(double now);

  /// How the next purchases end (default Ask).
  static inline Outcome outcome = Outcome::Ask;
  /// Seconds between the payment and its delivery to the game (the store's processing time).
  static inline double deliverySeconds = 0.3;

  /// The sheet on screen: the product being bought and its price.
  struct Sheet {
    std::string productId;
    std::string price;
  };
  const std::optional<Sheet>& sheet() const { return m_sheet; }
  /// The player's answers on the sheet.
  void Buy();
  void Cancel();
  /// Raised when the sheet opens or closes.
  engine::Event<> OnSheetChanged;

  /// Approves a deferred payment (as a parent would): it becomes paid and is delivered. False when unknown.
  bool CompleteDeferred(const std::string& transactionId);
  /// Transactions waiting for approval, oldest first.
  std::vector<std::string> DeferredTransactions() const;
  /// Transactions paid and not yet confirmed by the game.
  std::vector<std::string> UnfinishedTransactions() const;

  /// The live store, when one exists (the sheet and the automation reach it here).
  static LocalTestStore* Current() { return s_current; }

  /// Store key of the store's own records.
  static constexpr const char* kStoreKey = "LocalTestStore";

 private:
  struct Transaction {
    std::string id;
    std::string product;
    ProductType type = ProductType::Consumable;
    /// "paid" (not yet confirmed), "deferred" (awaiting approval) or "owned" (a confirmed non-consumable).
    std::string state;
    std::string receipt;
  };
  struct Due {
    double at;
    std::function<void()> action;
  };
  void Load();
  bool Save() const;
  const StoreProduct* Find(const std::string& productId) const;
  Transaction NewTransaction(const std::string& productId, const std::string& state) const;
  void Pay(const std::string& productId);
  void Deliver(const std::string& transactionId);
  void Later(double seconds, std::function<void()> action);

  engine::KeyValueStore& m_kv;
  std::map<std::string, double> m_prices;
  std::vector<StoreProduct> m_products;
  std::vector<Transaction> m_transactions;
  PurchaseStoreListener* m_listener = nullptr;
  std::optional<Sheet> m_sheet;
  std::vector<Due> m_due;
  double m_now = 0;
  static inline LocalTestStore* s_current = nullptr;
};

}  // namespace game
