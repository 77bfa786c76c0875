// Receipts: signed under the install key, checked in full, and the key itself kept in the store.

#include <gtest/gtest.h>

#include "engine/storage/key_value_store.h"
#include "game/purchases/purchase_receipt.h"

namespace {

using game::PurchaseReceipt;

// Checks that a receipt verifies only while untouched and under the key that signed it, and that
// it survives the trip through text. The install key and the form of transaction ids are tested
// beside it. Signed supplies the sample receipt: it fills in the fields first and calls Sign last,
// because a field changed after signing makes Verify fail. The tamper test alters copies of that
// receipt, and the text test compares payload and signature after ToText and FromText.
PurchaseReceipt Signed(const std::string& key) {
  PurchaseReceipt r;
  r.transactionId = PurchaseReceipt::RandomHex(16);
  r.productId = "com.screwfall.game.noads";
  r.purchaseTime = 638000000000000000;
  r.Sign(key);
  return r;
}

TEST(PurchaseReceipt, HmacMatchesTheKnownSha256Vector) {
  // RFC 4231 test case 2.
  EXPECT_EQ(PurchaseReceipt::Hmac("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(PurchaseReceipt, OnlyAnUntouchedReceiptUnderItsOwnKeyVerifies) {
  const std::string key(64, 'a'), other(64, 'b');
  const PurchaseReceipt r = Signed(key);
  EXPECT_TRUE(r.Verify(key));
  EXPECT_FALSE(r.Verify(other));  // another install's receipt
  EXPECT_FALSE(r.Verify(""));
  struct Case {
    const char* what;
    void (*change)(PurchaseReceipt&);
  };
  // Each case alters one part of the receipt. The character edits choose between two digits, so
  // the random text really changes whatever it held.
  const Case cases[] = {
      {"product", [](PurchaseReceipt& x) { x.productId = "com.screwfall.game.noads_pack"; }},
      {"transaction", [](PurchaseReceipt& x) { x.transactionId[0] = x.transactionId[0] == 'a' ? 'b' : 'a'; }},
      {"time", [](PurchaseReceipt& x) { x.purchaseTime += 1; }},
      {"signature", [](PurchaseReceipt& x) { x.signature[5] = x.signature[5] == '0' ? '1' : '0'; }},
      {"short signature", [](PurchaseReceipt& x) { x.signature.pop_back(); }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so an earlier change cannot be what makes Verify fail.
    PurchaseReceipt changed = r;
    c.change(changed);
    EXPECT_FALSE(changed.Verify(key)) << c.what;
  }
}

TEST(PurchaseReceipt, TextRoundTripsAndBrokenTextIsRefused) {
  const PurchaseReceipt r = Signed(std::string(64, 'c'));
  const auto back = PurchaseReceipt::FromText(r.ToText());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Payload(), r.Payload());
  EXPECT_EQ(back->signature, r.signature);
  // The last two are objects with all the right names but one wrong type: a number as
  // transactionId, then a string as purchaseTime.
  for (const char* bad : {"", "[]", "{}", "not json", R"({"transactionId":1,"productId":"x","signature":"y",
        "purchaseTime":0})", R"({"transactionId":"a","productId":"x","signature":"y","purchaseTime":"0"})"}) {
    std::string why;
    EXPECT_FALSE(PurchaseReceipt::FromText(bad, &why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

TEST(PurchaseReceipt, InstallKeyIsMadeOnceKeptAndReplacedWhenDamaged) {
  engine::KeyValueStore store;
  const std::string key = PurchaseReceipt::InstallKey(store);
  EXPECT_EQ(key.size(), 64u);
  // The second call must return the stored key, since receipts signed under the first would fail
  // under a new one.
  EXPECT_EQ(PurchaseReceipt::InstallKey(store), key);
  EXPECT_EQ(store.GetString(PurchaseReceipt::kKeyName), key);
  engine::KeyValueStore other;
  EXPECT_NE(PurchaseReceipt::InstallKey(other), key);  // per install
  store.SetString(PurchaseReceipt::kKeyName, "short");
  const std::string fresh = PurchaseReceipt::InstallKey(store);
  EXPECT_EQ(fresh.size(), 64u);
  EXPECT_NE(fresh, "short");
}

TEST(PurchaseReceipt, TransactionIdsAre32HexDigits) {
  EXPECT_TRUE(PurchaseReceipt::IsTransactionId(PurchaseReceipt::RandomHex(16)));
  EXPECT_NE(PurchaseReceipt::RandomHex(16), PurchaseReceipt::RandomHex(16));
  // Besides the empty and short texts, one has 32 characters but ends in a capital F, and one has
  // 33 digits.
  for (const char* bad : {"", "abc", "0123456789abcdef0123456789abcdeF", "0123456789abcdef0123456789abcdef0"})
    EXPECT_FALSE(PurchaseReceipt::IsTransactionId(bad)) << bad;
}

}  // namespace
