/*
 * Turns the catalogue's JSON text into the list of products offered to a store. Load fetches the
 * resource and hands it to Parse, which builds an entry in a local module and appends it only
 * after its checks pass, so one bad entry costs that product and not its neighbours. Problems go
 * to the log, and the caller gets a shorter or empty catalogue.
 */
#include "game/purchases/in_app_purchase_database.h"

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"

namespace game {

std::string IAPProductModule::productId() const {
  return std::string(InAppPurchaseDatabase::kApplicationIdentifier) + "." + IAPProductIDNameText(ProductName);
}

namespace {

std::optional<ItemName> ItemFromText(const std::string& text) {
  for (ItemName n : kAllItemNames)
    if (ItemNameText(n) == text) return n;
  return std::nullopt;
}

}  // namespace

InAppPurchaseDatabase InAppPurchaseDatabase::Parse(std::string_view text, std::string_view context) {
  InAppPurchaseDatabase db;
  const std::string where(context);
  // With exceptions turned off, malformed text gives a discarded value, which fails the is_object
  // test below.
  const engine::Json j = engine::Json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("Products") || !j["Products"].is_array()) {
    engine::Log::Error(where + ": not a product catalogue (an object with a \"Products\" list); no products");
    return db;
  }
  // Counts skipped entries too, so a logged number is the entry's zero-based place in the list.
  int n = -1;
  for (const engine::Json& e : j["Products"]) {
    ++n;
    const std::string at = where + ": product " + std::to_string(n);
    if (!e.is_object() || !e.contains("ProductName") || !e["ProductName"].is_string()) {
      engine::Log::Error(at + " has no product name; skipped");
      continue;
    }
    const std::optional<IAPProductIDName> name = IAPProductIDNameFromText(e["ProductName"].get<std::string>());
    if (!name) {
      engine::Log::Error(at + ": unknown product \"" + e["ProductName"].get<std::string>() + "\"; skipped");
      continue;
    }
    IAPProductModule m;
    m.ProductName = *name;
    // The type is tested before the typed read, which would throw on text. An index of "a" in the
    // fifth entry gives 4, as does a missing one.
    m.index = e.value("index", engine::Json(n)).is_number_integer() ? e.value("index", n) : n;
    const std::string type = e.value("productType", engine::Json("Consumable")).is_string()
                                 ? e.value("productType", std::string("Consumable"))
                                 : std::string();
    const std::optional<ProductType> pt = ProductTypeFromText(type);
    if (!pt) {
      engine::Log::Error(at + " (" + IAPProductIDNameText(*name) + "): unknown product type; skipped");
      continue;
    }
    m.productType = *pt;
    if (e.contains("vipPoint") && e["vipPoint"].is_number_integer()) m.vipPoint = e["vipPoint"].get<int32_t>();
    // A missing, non-numeric or negative price leaves the module's default of 0.99; zero is
    // accepted.
    if (e.contains("storePrice") && e["storePrice"].is_number() && e["storePrice"].get<double>() >= 0)
      m.storePrice = e["storePrice"].get<double>();
    bool ok = true;
    if (e.contains("Rewards")) {
      if (!e["Rewards"].is_array()) ok = false;
      // When Rewards is not a list, the loop runs over an empty array, because ok is already
      // false.
      for (const engine::Json& r : ok ? e["Rewards"] : engine::Json::array()) {
        const bool shaped = r.is_object() && r.contains("name") && r["name"].is_string() && r.contains("value") &&
                            r["value"].is_number_integer();
        const std::optional<ItemName> item = shaped ? ItemFromText(r["name"].get<std::string>()) : std::nullopt;
        // The -1 makes a misshapen line fail the range check below, which accepts 0 to 2147483647.
        const int64_t value = shaped ? r["value"].get<int64_t>() : -1;
        if (!item || value < 0 || value > INT32_MAX) {
          ok = false;
          break;
        }
        m.Rewards.push_back(ItemRewardModule{nullptr, *item, static_cast<int32_t>(value)});
      }
    }
    if (!ok) {
      // A product whose rewards do not read is not sold at all: selling it would take money for an unknown grant.
      engine::Log::Error(at + " (" + IAPProductIDNameText(*name) + "): a reward line does not read; skipped");
      continue;
    }
    db.Products.push_back(std::move(m));
  }
  return db;
}

InAppPurchaseDatabase InAppPurchaseDatabase::Load() {
  const std::optional<std::string> text = engine::Resources::LoadText(kResourcePath);
  if (!text) {
    engine::Log::Error(std::string("InAppPurchaseDatabase: ") + kResourcePath + " is missing; no products are sold");
    return {};
  }
  return Parse(*text, kResourcePath);
}

}  // namespace game
