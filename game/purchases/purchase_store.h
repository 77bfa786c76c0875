#pragma once
// PurchaseStore: what the purchase unit needs of a platform store — products with their listing, starting a
// payment, delivery of paid transactions (again and again until confirmed) and failures with a reason.

#include <functional>
#include <string>
#include <vector>

#include "game/purchases/product_type.h"

namespace game {

/// One product as the store lists it.
struct StoreProduct {
  std::string id;
  ProductType type = ProductType::Consumable;
  /// Localized price text ("$0.99").
  std::string localizedPriceString;
  double localizedPrice = 0;
  std::string isoCurrencyCode = "USD";
  bool availableToPurchase = true;
};

/// One paid transaction handed to the game.
struct StorePurchase {
  std::string productId;
  std::string transactionId;
  /// The signed receipt text (PurchaseReceipt::ToText).
  std::string receipt;
};

/// Why a purchase did not go through.
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
std::string PurchaseFailureReasonText(PurchaseFailureReason reason);

/// The game's answer to a delivery: Complete lets the store forget it; Pending keeps it for a later delivery.
enum class PurchaseProcessingResult { Complete, Pending };

class PurchaseStoreListener {
 public:
  virtual ~PurchaseStoreListener() = default;
  virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
  virtual void OnInitializeFailed(const std::string& reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

class PurchaseStore {
 public:
  virtual ~PurchaseStore() = default;
  /// Registers the (identifier, type) pairs and starts the store; answers the listener on the main thread.
  virtual void Initialize(const std::vector<std::pair<std::string, ProductType>>& products,
                          PurchaseStoreListener* listener) = 0;
  /// Starts a payment of a listed product.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  /// The game answered Pending earlier and has now finished the transaction.
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
  /// Stops every answer to the listener (the unit is going away).
  virtual void Detach() = 0;
};

}  // namespace game
