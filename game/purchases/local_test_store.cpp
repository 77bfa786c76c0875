/*
 * Plays the part of a platform store: it lists products, takes purchase requests, records payments
 * and hands them to one listener. A request ends in a sheet, a payment, a deferral or a refusal; a
 * payment is saved as "paid", delivered after a delay, and removed or turned into "owned" once
 * confirmed. Listener calls are made from actions queued with Later, so nothing arrives unless
 * Update keeps being called. Initialize has to come before purchases, since it supplies the
 * products and the listener. The saved list outlives the object and is read back by the
 * constructor.
 */
#include "game/purchases/local_test_store.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/key_value_store.h"
#include "game/profile/game_manager.h"
#include "game/purchases/purchase_receipt.h"

namespace game {

std::string PurchaseFailureReasonText(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  // Reached only by a value cast from outside the enumerators; the switch has no default, so a
  // compiler can warn about a new one.
  return "Unknown";
}

std::string LocalTestStore::OutcomeText(Outcome o) {
  switch (o) {
    case Outcome::Ask: return "ask";
    case Outcome::Success: return "success";
    case Outcome::Cancelled: return "cancelled";
    case Outcome::Failed: return "failed";
    case Outcome::Deferred: return "deferred";
  }
  return "ask";
}

std::optional<LocalTestStore::Outcome> LocalTestStore::OutcomeFromText(const std::string& text) {
  // Compares with OutcomeText's own spelling, so the two directions cannot drift apart; a new
  // outcome must be added to this list as well.
  for (Outcome o : {Outcome::Ask, Outcome::Success, Outcome::Cancelled, Outcome::Failed, Outcome::Deferred})
    if (text == OutcomeText(o)) return o;
  return std::nullopt;
}

LocalTestStore::LocalTestStore(engine::KeyValueStore& store, std::map<std::string, double> prices)
    : m_kv(store), m_prices(std::move(prices)) {
  s_current = this;
  Load();
}

LocalTestStore::~LocalTestStore() {
  // A replacement store may be built before the old one is destroyed. It has then already
  // registered itself, and the old one must not clear that.
  if (s_current == this) s_current = nullptr;
}

void LocalTestStore::Load() {
  m_transactions.clear();
  const std::string text = m_kv.GetString(kStoreKey);
  if (text.empty()) return;
  const engine::Json j = engine::Json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("transactions") || !j["transactions"].is_array()) {
    // Kept aside, never thrown away: it may hold a payment the game has not granted yet.
    engine::Log::Error("LocalTestStore: the stored transactions cannot be read; kept under " + std::string(kStoreKey) +
                       "_Unreadable and started afresh");
    // The next Save overwrites the main key, so the raw text has to be copied before this returns.
    m_kv.SetString(std::string(kStoreKey) + "_Unreadable", text);
    return;
  }
  for (const engine::Json& t : j["transactions"]) {
    // A missing field reads as null through the default and fails the string test, so the plain
    // reads below cannot throw.
    if (!t.is_object() || !t.value("id", engine::Json()).is_string() || !t.value("product", engine::Json()).is_string() ||
        !t.value("state", engine::Json()).is_string() || !t.value("receipt", engine::Json()).is_string()) {
      engine::Log::Error("LocalTestStore: a stored transaction cannot be read; skipped");
      continue;
    }
    Transaction tr;
    tr.id = t["id"].get<std::string>();
    tr.product = t["product"].get<std::string>();
    tr.state = t["state"].get<std::string>();
    tr.receipt = t["receipt"].get<std::string>();
    // A record without a known type counts as a consumable and is therefore erased when confirmed.
    tr.type = ProductTypeFromText(t.value("type", std::string())).value_or(ProductType::Consumable);
    m_transactions.push_back(std::move(tr));
  }
}

// Writes the whole list under one key; Pay and CompleteDeferred go on to delivery only when this
// succeeds.
bool LocalTestStore::Save() const {
  engine::Json list = engine::Json::array();
  for (const Transaction& t : m_transactions)
    list.push_back({{"id", t.id},
                    {"product", t.product},
                    {"type", ProductTypeText(t.type)},
                    {"state", t.state},
                    {"receipt", t.receipt}});
  engine::Json j = {{"transactions", list}};
  return m_kv.SetString(kStoreKey, j.dump());
}

void LocalTestStore::Initialize(const std::vector<std::pair<std::string, ProductType>>& products,
                                PurchaseStoreListener* listener) {
  m_listener = listener;
  m_products.clear();
  for (const auto& [id, type] : products) {
    // The first entry of a repeated identifier wins; later ones are dropped with their type.
    if (Find(id)) continue;
    StoreProduct p;
    p.id = id;
    p.type = type;
    auto price = m_prices.find(id);
    p.localizedPrice = price != m_prices.end() ? price->second : 0.99;
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", p.localizedPrice);
    p.localizedPriceString = text;
    m_products.push_back(std::move(p));
  }
  // Ready in a later frame, as a platform store answers; then every payment not yet confirmed and every owned
  // non-consumable is handed over again.
  Later(0, [this] {
    // Detach can run in an earlier action of the same Update batch, when this action has already
    // left m_due, so the listener is checked again here.
    if (!m_listener) return;
    m_listener->OnInitialized(m_products);
    // The identifiers are collected first because Deliver can erase a confirmed record, which
    // would break a loop over m_transactions.
    std::vector<std::string> again;
    for (const Transaction& t : m_transactions)
      if (t.state == "paid" || t.state == "owned") again.push_back(t.id);
    for (const std::string& id : again) Deliver(id);
  });
}

const StoreProduct* LocalTestStore::Find(const std::string& productId) const {
  for (const StoreProduct& p : m_products)
    if (p.id == productId) return &p;
  return nullptr;
}

// Builds a record with its signed receipt but does not store it; the caller appends and saves. The
// receipt repeats the transaction and product identifiers, which the game compares with the
// delivery.
LocalTestStore::Transaction LocalTestStore::NewTransaction(const std::string& productId,
                                                           const std::string& state) const {
  Transaction t;
  t.id = PurchaseReceipt::RandomHex(16);
  t.product = productId;
  // The type is kept in the record, so confirming a payment later does not depend on the product
  // still being listed.
  t.type = Find(productId) ? Find(productId)->type : ProductType::Consumable;
  t.state = state;
  PurchaseReceipt r;
  r.transactionId = t.id;
  r.productId = productId;
  r.purchaseTime = GameManager::Now().Ticks();
  r.Sign(PurchaseReceipt::InstallKey(m_kv));
  t.receipt = r.ToText();
  return t;
}

void LocalTestStore::InitiatePurchase(const std::string& productId) {
  const StoreProduct* product = Find(productId);
  if (!product || !product->availableToPurchase) {
    // Refusals are queued even with no delay, so the listener is not called while its own call to
    // InitiatePurchase is still running.
    Later(0, [this, productId] {
      if (m_listener) m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::ProductUnavailable);
    });
    return;
  }
  for (const Transaction& t : m_transactions)
    if (t.product == productId && t.type == ProductType::NonConsumable && (t.state == "owned" || t.state == "paid")) {
      // Owned already: a store never charges twice for a non-consumable.
      Later(0, [this, productId] {
        if (m_listener) m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::DuplicateTransaction);
      });
      return;
    }
  // One sheet at a time. This comes before the outcome switch, so an open sheet also blocks
  // purchases that would be answered without one.
  if (m_sheet) {
    Later(0, [this, productId] {
      if (m_listener) m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::ExistingPurchasePending);
    });
    return;
  }
  switch (outcome) {
    case Outcome::Ask:
      m_sheet = Sheet{productId, product->localizedPriceString};
      OnSheetChanged.Raise();
      return;
    case Outcome::Success:
      Pay(productId);
      return;
    case Outcome::Deferred: {
      // The listener hears nothing yet; the record waits, across restarts once saved, until
      // CompleteDeferred turns it into a payment.
      Transaction t = NewTransaction(productId, "deferred");
      engine::Log::Info("LocalTestStore: purchase of " + productId + " deferred as " + t.id);
      m_transactions.push_back(std::move(t));
      Save();
      return;
    }
    case Outcome::Cancelled:
    case Outcome::Failed: {
      const PurchaseFailureReason why =
          outcome == Outcome::Cancelled ? PurchaseFailureReason::UserCancelled : PurchaseFailureReason::PaymentDeclined;
      Later(deliverySeconds, [this, productId, why] {
        if (m_listener) m_listener->OnPurchaseFailed(productId, why);
      });
      return;
    }
  }
}

void LocalTestStore::Buy() {
  if (!m_sheet) return;
  // Copied first, because the reset destroys the sheet. The sheet is closed before the event, so
  // handlers see none and may start another purchase.
  const std::string productId = m_sheet->productId;
  m_sheet.reset();
  OnSheetChanged.Raise();
  Pay(productId);
}

// Nothing was recorded while the sheet was open, so there is no transaction to undo.
void LocalTestStore::Cancel() {
  if (!m_sheet) return;
  const std::string productId = m_sheet->productId;
  m_sheet.reset();
  OnSheetChanged.Raise();
  Later(0, [this, productId] {
    if (m_listener) m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::UserCancelled);
  });
}

void LocalTestStore::Pay(const std::string& productId) {
  // The payment is on record before anything is handed over: a crash from here on loses nothing.
  Transaction t = NewTransaction(productId, "paid");
  // Taken before the record is moved into the list, which leaves t's strings unspecified.
  const std::string id = t.id;
  m_transactions.push_back(std::move(t));
  // The record just added is the last one, so pop_back removes exactly the payment that did not
  // reach storage.
  if (!Save()) {
    m_transactions.pop_back();
    engine::Log::Error("LocalTestStore: the payment of " + productId + " could not be recorded; not charged");
    Later(0, [this, productId] {
      if (m_listener) m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::Unknown);
    });
    return;
  }
  engine::Log::Info("LocalTestStore: paid " + productId + " as " + id);
  // The action carries the identifier and looks the record up again, because the list may change
  // during the delay.
  Later(deliverySeconds, [this, id] { Deliver(id); });
}

// A record that is already confirmed and erased, or still deferred, is passed over, so a late or
// repeated call does no harm.
void LocalTestStore::Deliver(const std::string& transactionId) {
  if (!m_listener) return;
  auto it = std::find_if(m_transactions.begin(), m_transactions.end(),
                         [&](const Transaction& t) { return t.id == transactionId; });
  if (it == m_transactions.end() || (it->state != "paid" && it->state != "owned")) return;
  const StorePurchase purchase{it->product, it->id, it->receipt};
  // The iterator is not used after this call, since the listener may confirm or buy and so change
  // the list.
  const PurchaseProcessingResult result = m_listener->ProcessPurchase(purchase);
  // A pending answer leaves the record as it is; it is finished by a later ConfirmPendingPurchase
  // or handed over again at the next Initialize.
  if (result == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(transactionId);
}

// Only a paid record changes. An owned one handed back at a start and answered Complete again
// returns here without a save.
void LocalTestStore::ConfirmPendingPurchase(const std::string& transactionId) {
  auto it = std::find_if(m_transactions.begin(), m_transactions.end(),
                         [&](const Transaction& t) { return t.id == transactionId; });
  if (it == m_transactions.end() || it->state != "paid") return;
  if (it->type == ProductType::NonConsumable) it->state = "owned";
  else m_transactions.erase(it);
  Save();
}

bool LocalTestStore::CompleteDeferred(const std::string& transactionId) {
  auto it = std::find_if(m_transactions.begin(), m_transactions.end(),
                         [&](const Transaction& t) { return t.id == transactionId && t.state == "deferred"; });
  if (it == m_transactions.end()) return false;
  it->state = "paid";
  if (!Save()) return false;
  Later(deliverySeconds, [this, transactionId] { Deliver(transactionId); });
  return true;
}

std::vector<std::string> LocalTestStore::DeferredTransactions() const {
  std::vector<std::string> out;
  for (const Transaction& t : m_transactions)
    if (t.state == "deferred") out.push_back(t.id);
  return out;
}

std::vector<std::string> LocalTestStore::UnfinishedTransactions() const {
  std::vector<std::string> out;
  for (const Transaction& t : m_transactions)
    if (t.state == "paid") out.push_back(t.id);
  return out;
}

// Drops queued answers but leaves the transactions, in memory and in storage, so a store created
// afterwards can deliver them.
void LocalTestStore::Detach() {
  m_listener = nullptr;
  m_due.clear();
  if (m_sheet) {
    m_sheet.reset();
    OnSheetChanged.Raise();
  }
}

void LocalTestStore::Later(double seconds, std::function<void()> action) {
  // Delays count from the last Update, not from the real moment of the call: with m_now at 10, a
  // 0.3 second wait falls due at 10.3.
  m_due.push_back(Due{m_now + seconds, std::move(action)});
}

void LocalTestStore::Update(double now) {
  m_now = now;
  // Answers queued while running wait for the next update, so a delivery never nests inside another.
  std::vector<Due> due;
  for (auto it = m_due.begin(); it != m_due.end();) {
    if (it->at <= now) {
      due.push_back(std::move(*it));
      it = m_due.erase(it);
    } else {
      ++it;
    }
  }
  // Runs only after the due entries have left m_due, because an action may call Later, and growing
  // the vector inside the loop above would invalidate its iterator.
  for (Due& d : due) d.action();
}

}  // namespace game
