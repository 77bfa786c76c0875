/*
 * Takes purchases from request to grant. Awake loads the catalogue, installs itself behind the
 * purchase door and starts a store, which answers through OnInitialized and later ProcessPurchase.
 * A delivery passes the receipt check, the ledger of granted transactions and, when one is
 * configured, a server check; GrantAndStore then commits grant and ledger together and raises the
 * events. The store hears that a transaction is done only after that, so an interrupted grant is
 * delivered again, while the ledger stops a second one. Update has to run for the local store to
 * answer.
 */
#include "game/purchases/lum_in_app_purchase.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/key_value_store.h"
#include "game/ads/lum_ads.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/profile/vip_manager.h"
#include "game/purchase_link/product_purchase.h"
#include "game/purchases/local_test_store.h"
#include "game/purchases/purchase_receipt.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_game.h"

namespace game {
namespace {

// Empty until SetStoreFactory is called, and an empty factory makes StartStore build the local
// store.
LumInAppPurchase::StoreFactory& Factory() {
  static LumInAppPurchase::StoreFactory factory;
  return factory;
}

std::optional<VipType> VipOf(IAPProductIDName name) {
  switch (name) {
    case IAPProductIDName::vip_3_days: return VipType::VIP3;
    case IAPProductIDName::vip_7_days: return VipType::VIP7;
    case IAPProductIDName::vip_30_days: return VipType::VIP30;
    default: return std::nullopt;
  }
}

void HideBanners() {
  if (LumAds* ads = LumGame::Get<LumAds>()) {
    ads->HideBanner();
    ads->HideBigBanner();
    ads->DestroyBanner();
  }
}

}  // namespace

engine::Event<IAPProductIDName> LumInAppPurchase::OnInitializeSuccess;
engine::Event<IAPProductIDName> LumInAppPurchase::OnPurchaseSuccess;

// The pointers lead into productDB.Products, a deque whose entries stay in place when one is
// appended. Replacing the catalogue leaves them dangling until StartStore rebuilds the map.
std::map<std::string, IAPProductModule*>& LumInAppPurchase::ProductsDict() {
  static std::map<std::string, IAPProductModule*> dict;
  return dict;
}

void LumInAppPurchase::SetStoreFactory(StoreFactory factory) { Factory() = std::move(factory); }

void LumInAppPurchase::Init(bool isTest) { this->isTest = isTest; }

void LumInAppPurchase::Awake() {
  instance = this;
  // A catalogue set beforehand is kept and the shipped one is not loaded.
  if (!catalogueSet) productDB = InAppPurchaseDatabase::Load();
  // The rooms that sell something (ticket packs, the second wheel, treasure steps, the master pass) buy through
  // the one product door; this service stands behind it.
  ProductPurchase::SetBuy([](const std::string& productName) {
    const std::optional<IAPProductIDName> product = IAPProductIDNameFromText(productName);
    if (!product) {
      engine::Log::Warning("LumInAppPurchase: no product named \"" + productName + "\"");
      return;
    }
    // Goes through the static instance instead of a captured this, so a request after the unit is
    // gone does nothing.
    if (instance) instance->BuyProduct(*product);
  });
  StartStore();
}

// Builds the product map and starts a new store from the current catalogue; also used to restart
// after a product is added. Buying is refused from here until the store calls OnInitialized.
void LumInAppPurchase::StartStore() {
  isInitialized = false;
  ProductsDict().clear();
  std::vector<std::pair<std::string, ProductType>> config;
  std::map<std::string, double> prices;
  for (IAPProductModule& p : productDB.Products) {
    const std::string id = p.productId();
    // The price map keeps its first entry too, and the local store skips repeats, so they agree on
    // which duplicate counts.
    ProductsDict().emplace(id, &p);  // the first entry of an identifier wins
    config.emplace_back(id, p.productType);
    prices.emplace(id, p.storePrice);
  }
  engine::KeyValueStore& kv = GameManager::Store();
  // Loaded before the store starts, because the store hands old transactions over again and the
  // ledger decides which were granted.
  m_ledger.Load(kv);
  // The old store lets go of this listener first, so its queued answers cannot reach the new
  // state.
  if (m_store) m_store->Detach();
  // Forgets open questions, so a transaction handed over by the new store can be put to the new
  // verifier.
  m_asking.clear();
  m_verifier.reset();
  if (const std::string& url = LumGame::Settings().purchase_verify_url; !url.empty())
    m_verifier = std::make_unique<HttpReceiptVerifier>(url, LumGame::Settings().purchase_verify_timeout_seconds);
  m_store = Factory() ? Factory()(kv, prices) : std::make_unique<LocalTestStore>(kv, prices);
  m_store->Initialize(config, this);
}

void LumInAppPurchase::Update() {
  // Other stores are not driven from here. Unscaled time lets deliveries arrive while the game's
  // time scale is zero.
  if (auto* local = dynamic_cast<LocalTestStore*>(m_store.get())) local->Update(engine::Time::unscaledTime());
}

void LumInAppPurchase::OnDestroy() {
  if (m_store) m_store->Detach();
  // If another unit has taken over as instance, the door and the product map belong to it and must
  // stay.
  if (instance == this) {
    ProductPurchase::SetBuy({});
    instance = nullptr;
    isInitialized = false;
    ProductsDict().clear();
  }
}

std::string LumInAppPurchase::GetProductID(IAPProductIDName name) {
  // Has to build the same text as IAPProductModule::productId, since the map is filled with that
  // one and searched with this one.
  return std::string(InAppPurchaseDatabase::kApplicationIdentifier) + "." + IAPProductIDNameText(name);
}

IAPProductModule* LumInAppPurchase::GetProduct(IAPProductIDName name) {
  auto it = ProductsDict().find(GetProductID(name));
  return it == ProductsDict().end() ? nullptr : it->second;
}

// An identifier already in the map is ignored. A new one restarts the whole store, so existing
// products are listed again as well.
void LumInAppPurchase::AddProduct(IAPProductModule product) {
  LumInAppPurchase* unit = instance;
  if (!unit || ProductsDict().count(product.productId())) return;
  unit->productDB.Products.push_back(std::move(product));
  unit->StartStore();
}

void LumInAppPurchase::BuyProduct(IAPProductIDName name) { BuyProductId(GetProductID(name)); }

void LumInAppPurchase::BuyProductId(const std::string& productId) {
  auto it = ProductsDict().find(productId);
  // An entry needs more than a place in the catalogue: hasProduct is set only after the store has
  // listed it.
  if (!isInitialized || it == ProductsDict().end() || !it->second->hasProduct ||
      !it->second->product.availableToPurchase) {
    engine::Log::Info("LumInAppPurchase: " + productId + " cannot be bought now");
    return;
  }
  if (LumAds* ads = LumGame::Get<LumAds>()) ads->LockAppOpenAds = true;
  // Marks a purchase begun in this session; GrantAndStore reads it to tell such a purchase from
  // one handed back after a restart.
  purchasing_product = productId;
  m_store->InitiatePurchase(productId);
}

void LumInAppPurchase::OnInitialized(const std::vector<StoreProduct>& products) {
  isInitialized = true;
  for (const StoreProduct& p : products) {
    auto it = ProductsDict().find(p.id);
    if (it == ProductsDict().end()) continue;
    IAPProductModule& m = *it->second;
    m.price = p.localizedPriceString;
    m.priceNumber = p.localizedPrice;
    m.product = p;
    m.hasProduct = true;
    // Raised for each matched product after its price is filled in, with isInitialized already
    // true, so a handler can show the price or buy.
    OnInitializeSuccess.Raise(m.ProductName);
  }
}

void LumInAppPurchase::OnInitializeFailed(const std::string& reason) {
  isInitialized = false;
  engine::Log::Error("Init IAP failed: " + reason);
}

// Binds the receipt to this delivery, then checks its signature. Comparing both identifiers keeps
// a validly signed receipt from being used for another transaction or product; why is written only
// on failure.
bool LumInAppPurchase::Verify(const StorePurchase& purchase, std::string& why) {
  std::string readWhy;
  const std::optional<PurchaseReceipt> r = PurchaseReceipt::FromText(purchase.receipt, &readWhy);
  if (!r) {
    why = "the receipt does not read (" + readWhy + ")";
    return false;
  }
  if (!PurchaseReceipt::IsTransactionId(purchase.transactionId) || r->transactionId != purchase.transactionId) {
    why = "the receipt is for another transaction";
    return false;
  }
  if (r->productId != purchase.productId) {
    why = "the receipt is for another product (" + r->productId + ")";
    return false;
  }
  if (!r->Verify(PurchaseReceipt::InstallKey(GameManager::Store()))) {
    why = "the receipt's signature does not match";
    return false;
  }
  return true;
}

// Sets only the lasting flags, so repeating it adds no items or VIP days. It returns true if a
// flag was off: with isNoAds on and isAdsPack off, noads_pack reports a change; a second call does
// not.
bool LumInAppPurchase::RestoreEffect(IAPProductIDName name) {
  DataSaveModule& d = GameManager::dataSave();
  bool changed = false;
  auto set = [&changed](bool& flag) {
    if (!flag) changed = true;
    flag = true;
  };
  switch (name) {
    case IAPProductIDName::noads: set(d.isNoAds); break;
    case IAPProductIDName::noads_pack:
      set(d.isAdsPack);
      set(d.isNoAds);
      break;
    case IAPProductIDName::starter_pack: set(d.isStarterPack); break;
    default: break;
  }
  return changed;
}

PurchaseProcessingResult LumInAppPurchase::ProcessPurchase(const StorePurchase& purchase) {
  auto it = ProductsDict().find(purchase.productId);
  if (it == ProductsDict().end()) {
    // Kept with the store: a later catalogue that sells it again will grant it.
    engine::Log::Warning("LumInAppPurchase: delivered product " + purchase.productId + " is not in the catalogue");
    return PurchaseProcessingResult::Pending;
  }
  // A grant writes into the save record, so a delivery that comes before loading is left with the
  // store.
  if (!GameManager::IsLoaded()) return PurchaseProcessingResult::Pending;
  IAPProductModule& entry = *it->second;
  std::string why;
  if (!Verify(purchase, why)) {
    // Not granted and not confirmed: a real payment with a receipt that cannot be checked stays with the store
    // (which refunds what is never confirmed); a made-up one gets nothing.
    engine::Log::Error("LumInAppPurchase: refused transaction " + purchase.transactionId + " of " +
                       purchase.productId + ": " + why);
    LumAnalytics::LogEvent(EventName::Purchase_Fail,
                           {Param(ParaName::ID, purchase.productId), Param(ParaName::Reason, "SignatureInvalid")});
    // Otherwise a later restored delivery would be logged as a purchase started by the player.
    if (purchasing_product == purchase.productId) purchasing_product.clear();
    return PurchaseProcessingResult::Pending;
  }
  if (m_ledger.Has(purchase.transactionId)) {
    // Delivered again (a restart before the store heard "done", or an owned non-consumable handed back):
    // granted already; what owning it means is made sure of, nothing is paid again.
    engine::Log::Warning("LumInAppPurchase: transaction " + purchase.transactionId + " of " +
                         IAPProductIDNameText(entry.ProductName) + " was granted before; not granted again");
    if (RestoreEffect(entry.ProductName)) GameManager::SaveData();
    return PurchaseProcessingResult::Complete;
  }

  if (!m_verifier) return GrantAndStore(entry, purchase) ? PurchaseProcessingResult::Complete
                                                         : PurchaseProcessingResult::Pending;
  // The server is asked first; the store keeps the transaction until it has been granted.
  if (std::find(m_asking.begin(), m_asking.end(), purchase.transactionId) != m_asking.end())
    return PurchaseProcessingResult::Pending;
  // Entered before the question is sent, since the answer removes it; a second delivery in the
  // meantime gets Pending above instead of a second request.
  m_asking.push_back(purchase.transactionId);
  std::weak_ptr<engine::LifeToken> alive = lifeToken();
  const IAPProductIDName name = entry.ProductName;
  // The purchase is captured by copy because the parameter may be gone when the answer comes. The
  // product travels as a name and is looked up again, as the catalogue may have been rebuilt.
  m_verifier->Verify(purchase, [this, alive, purchase, name](bool valid, const std::string& why) {
    // Has to come first: if the unit has been destroyed, the lines below would use a dead this.
    if (alive.expired()) return;
    m_asking.erase(std::remove(m_asking.begin(), m_asking.end(), purchase.transactionId), m_asking.end());
    IAPProductModule* current = GetProduct(name);
    if (!valid || !current) {
      engine::Log::Error("LumInAppPurchase: transaction " + purchase.transactionId + " of " + purchase.productId +
                         " not granted: " + why + "; the store keeps it");
      LumAnalytics::LogEvent(EventName::Purchase_Fail,
                             {Param(ParaName::ID, purchase.productId), Param(ParaName::Reason, "NotVerified")});
      return;
    }
    // The ledger is asked again because the transaction may have been granted while the server was
    // answering; it is then confirmed without a second grant.
    if (m_ledger.Has(purchase.transactionId) || GrantAndStore(*current, purchase))
      m_store->ConfirmPendingPurchase(purchase.transactionId);
  });
  // Holds even if the verifier answered during the call, because the confirmation has then already
  // reached the store by transaction identifier.
  return PurchaseProcessingResult::Pending;
}

bool LumInAppPurchase::GrantAndStore(IAPProductModule& entry, const StorePurchase& purchase) {
  // The grant and the ledger entry reach storage in one transaction, before the store is told it is done.
  GameManager::HoldSaves();
  // Runs between hold and commit, so saves made on the way, such as the one in AddVIP, do not
  // reach storage ahead of the ledger entry.
  Grant(entry);
  m_ledger.Add(purchase.transactionId);
  if (!GameManager::CommitHeldSaves({m_ledger.Entry()})) {
    engine::Log::Error("LumInAppPurchase: the grant of " + purchase.transactionId +
                       " could not be stored; the store keeps the transaction");
    return false;
  }
  if (entry.ProductName == IAPProductIDName::noads || entry.ProductName == IAPProductIDName::noads_pack) HideBanners();
  // All three events come after the commit, so handlers react to a grant that is already stored:
  // the service's own, the door's by name, and the entry's extra actions.
  OnPurchaseSuccess.Raise(entry.ProductName);
  ProductPurchase::OnPurchaseSuccess().Raise(IAPProductIDNameText(entry.ProductName));
  entry.OnPurchaseSuccess.Raise();
  // A payment from an earlier session, delivered after a restart, is granted with this empty and
  // so is not logged as a sale.
  if (!purchasing_product.empty()) {
    LumAnalytics::LogEvent(EventName::Purchase_Success, {Param(ParaName::ID, purchase.productId)});
    LumAnalytics::LogEventIAP(NumberText(entry.product.localizedPrice), entry.product.isoCurrencyCode,
                              GameManager::dataSave().level, purchase.productId);
  }
  engine::Log::Info("Buy success product " + IAPProductIDNameText(entry.ProductName));
  purchasing_product.clear();
  return true;
}

// The parts add up: vip_7_days extends VIP7 by 7 days and also pays the entry's reward list. It
// does not check for repeats, so callers must consult the ledger first.
void LumInAppPurchase::Grant(IAPProductModule& entry) {
  RestoreEffect(entry.ProductName);
  if (const std::optional<VipType> vip = VipOf(entry.ProductName)) VIPManager::AddVIP(*vip);
  ItemManager::RaiseItemsThenShow(entry.Rewards, nullptr, IAPProductIDNameText(entry.ProductName),
                                  ItemSourceType::Purchase);
}

void LumInAppPurchase::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
  // Sends the reason by name, such as UserCancelled. No grant has happened on this path, so
  // nothing is taken back.
  LumAnalytics::LogEvent(EventName::Purchase_Fail,
                         {Param(ParaName::ID, productId), Param(ParaName::Reason, PurchaseFailureReasonText(reason))});
}

}  // namespace game
