// The product catalogue: the shipped resource holds every product once, and bad entries are skipped, not sold.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/resources/resources.h"
#include "engine/json/json.h"
#include "game/purchases/in_app_purchase_database.h"
#include "game/purchases/product_title.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::IAPProductIDName;
using game::InAppPurchaseDatabase;
using game::ProductType;

// Checks the product catalogue as shipped and as parsed from hand-written JSON. Load reads a
// resource, so the test using it first points the resource root at the source tree, while Parse
// takes the text directly and needs no file. The last test leaves the catalogue aside and goes
// through the product enum, matching each title key against the terms of the localization file.
class Catalogue : public enginetest::EngineTest {};

TEST_F(Catalogue, ShippedCatalogueHoldsEveryProductOnceWithItsStoreIdentifier) {
  engine::Resources::SetRoot(SCREWFALL_SOURCE_RESOURCES);
  const InAppPurchaseDatabase db = InAppPurchaseDatabase::Load();
  // The right size together with no repeated name below means that no product is missing: a gap
  // would need a duplicate to fill it.
  ASSERT_EQ(db.Products.size(), static_cast<size_t>(game::kIAPProductCount));
  std::set<IAPProductIDName> seen;
  for (const auto& p : db.Products) {
    EXPECT_TRUE(seen.insert(p.ProductName).second) << game::IAPProductIDNameText(p.ProductName);
    EXPECT_EQ(p.productId(), "com.screwfall.game." + game::IAPProductIDNameText(p.ProductName));
    EXPECT_GT(p.storePrice, 0);
    for (const auto& r : p.Rewards) EXPECT_GT(r.value, 0);
  }
  // Owned for good: the remove-ads products and the starter pack.
  for (const auto& p : db.Products) {
    // The type decides what the store does later: a non-consumable is handed back at start and not
    // charged for twice, while a consumable can be bought again.
    const bool owned = p.ProductName == IAPProductIDName::noads || p.ProductName == IAPProductIDName::noads_pack ||
                       p.ProductName == IAPProductIDName::starter_pack;
    EXPECT_EQ(p.productType, owned ? ProductType::NonConsumable : ProductType::Consumable)
        << game::IAPProductIDNameText(p.ProductName);
  }
}

TEST_F(Catalogue, EntriesThatDoNotReadAreSkippedAndTheRestSold) {
  testsupport::LogCapture log;
  // Of the eight entries only the first and seventh survive. The first has no price or rewards and
  // the seventh no type, so leaving these out is allowed, but a value that is present and does not
  // read drops the whole product, not just the bad reward.
  const InAppPurchaseDatabase db = InAppPurchaseDatabase::Parse(R"({"Products":[
    {"ProductName":"noads","productType":"NonConsumable"},
    {"ProductName":"no_such_product"},
    {"ProductName":"bag_bundle","productType":"Gift"},
    {"ProductName":"magic_ticket_10","Rewards":[{"name":"TICKET_MAGIC","value":-5}]},
    {"ProductName":"magic_ticket_30","Rewards":[{"name":"DIAMOND","value":5}]},
    {"ProductName":"magic_ticket_60","Rewards":"lots"},
    {"ProductName":"silver_ticket_15","storePrice":1.49,"Rewards":[{"name":"TICKET_SILVER","value":15}]},
    7
  ]})");
  ASSERT_EQ(db.Products.size(), 2u);
  EXPECT_EQ(db.Products[0].ProductName, IAPProductIDName::noads);
  EXPECT_EQ(db.Products[1].ProductName, IAPProductIDName::silver_ticket_15);
  EXPECT_DOUBLE_EQ(db.Products[1].storePrice, 1.49);
  ASSERT_EQ(db.Products[1].Rewards.size(), 1u);
  EXPECT_EQ(db.Products[1].Rewards[0].value, 15);
  size_t skipped = 0;
  // Counts log lines rather than entries, so 6 also means one report for each skipped entry: 8 -
  // 2.
  for (const auto& l : log.lines) skipped += l.second.find("skipped") != std::string::npos;
  EXPECT_EQ(skipped, 6u);
  // Text that does not parse, or has no Products array, must give an empty catalogue instead of
  // throwing.
  for (const char* bad : {"", "[]", "{\"Products\":3}", "{oops"})
    EXPECT_TRUE(InAppPurchaseDatabase::Parse(bad).Products.empty()) << bad;
}

}  // namespace

namespace {

TEST_F(Catalogue, EveryProductHasATitleInEveryShippedLanguage) {
  std::ifstream in(std::string(SCREWFALL_SOURCE_RESOURCES) + "/LocalizeDB.json");
  // The last argument turns parse exceptions off, so a missing or broken file shows up in the
  // is_object check below.
  const engine::Json db = engine::Json::parse(in, nullptr, false);
  ASSERT_TRUE(db.is_object());
  const size_t languages = db["Languages"].size();
  std::map<std::string, engine::Json> terms;
  for (const auto& t : db["Terms"]) terms[t["key"].get<std::string>()] = t["Value"];
  // Casting the index relies on the enum values running from 0 without gaps.
  for (int32_t i = 0; i < game::kIAPProductCount; ++i) {
    const auto name = static_cast<IAPProductIDName>(i);
    const game::ProductTitle title = game::ProductTitle::Of(name);
    ASSERT_TRUE(terms.count(title.key)) << game::IAPProductIDNameText(name) << ": no term " << title.key;
    // A term holds one text per language, so a shorter list means a language was forgotten.
    EXPECT_EQ(terms[title.key].size(), languages) << title.key;
    for (const auto& text : terms[title.key]) {
      EXPECT_FALSE(text.get<std::string>().empty()) << title.key;
      // A title with parameters needs the {0} mark in each translation, or the value would have no
      // place in the text.
      if (!title.parameters.empty()) {
        EXPECT_NE(text.get<std::string>().find("{0}"), std::string::npos) << title.key;
      }
    }
  }
}

}  // namespace
