/*
 * Builds, signs, parses and checks receipts, and manages the key they are signed with. Sign and
 * Verify both compute an HMAC over Payload, so they agree only when the key and all three fields
 * are the same. FromText checks form alone; a parsed receipt proves nothing until Verify accepts
 * it.
 */
#include "game/purchases/purchase_receipt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <random>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/key_value_store.h"

namespace game {
namespace {

// Writes the high four bits first, so the byte 0x3f becomes "3f" and the output is twice the
// input's length.
std::string Hex(const unsigned char* data, size_t size) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 15]);
  }
  return out;
}

// An empty string passes, so callers test the length as well. Uppercase digits are refused.
bool IsHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// Field order and separators are part of what is signed: changing either makes receipts signed
// earlier fail Verify. The signature itself is left out.
std::string PurchaseReceipt::Payload() const {
  return transactionId + "\n" + productId + "\n" + std::to_string(purchaseTime);
}

std::string PurchaseReceipt::ToText() const {
  engine::Json j = {{"transactionId", transactionId},
                    {"productId", productId},
                    {"purchaseTime", purchaseTime},
                    {"signature", signature}};
  return j.dump();
}

std::optional<PurchaseReceipt> PurchaseReceipt::FromText(std::string_view text, std::string* why) {
  const engine::Json j = engine::Json::parse(text, nullptr, false);
  auto fail = [why](const char* reason) -> std::optional<PurchaseReceipt> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("not a JSON object");
  for (const char* key : {"transactionId", "productId", "signature"})
    if (!j.contains(key) || !j[key].is_string()) return fail("a text member is missing");
  if (!j.contains("purchaseTime") || !j["purchaseTime"].is_number_integer()) return fail("no purchase time");
  PurchaseReceipt r;
  r.transactionId = j["transactionId"].get<std::string>();
  r.productId = j["productId"].get<std::string>();
  r.purchaseTime = j["purchaseTime"].get<int64_t>();
  r.signature = j["signature"].get<std::string>();
  return r;
}

std::string PurchaseReceipt::Hmac(std::string_view key, std::string_view message) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // SHA-256 gives 32 bytes, so a successful result is 64 hex characters; a failure returns an
  // empty string.
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &size)) {
    engine::Log::Error("PurchaseReceipt: HMAC-SHA256 failed");
    return {};
  }
  return Hex(out, size);
}

void PurchaseReceipt::Sign(std::string_view key) { signature = Hmac(key, Payload()); }

bool PurchaseReceipt::Verify(std::string_view key) const {
  if (key.empty()) return false;
  const std::string expected = Hmac(key, Payload());
  // An empty expected value means the HMAC failed; without this test an empty signature would
  // match it. The lengths must be equal because the comparison reads expected.size() bytes from
  // both.
  if (expected.empty() || signature.size() != expected.size()) return false;
  return CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) == 0;
}

std::string PurchaseReceipt::RandomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  // RAND_bytes returns 1 only on success; on any other result every byte is filled again below.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
    // The system generator failed: fall back to the C++ device source rather than a fixed value.
    engine::Log::Error("PurchaseReceipt: the system random generator failed; using std::random_device");
    std::random_device device;
    for (char& c : raw) c = static_cast<char>(device() & 0xff);
  }
  return Hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

bool PurchaseReceipt::IsTransactionId(std::string_view id) { return id.size() == 32 && IsHex(id); }

std::string PurchaseReceipt::InstallKey(engine::KeyValueStore& store) {
  std::string key = store.GetString(kKeyName);
  // 32 random bytes make 64 hex characters, and that text, not the decoded bytes, is the key.
  // Anything else stored is replaced, after which receipts signed under the former key no longer
  // verify.
  if (key.size() == 64 && IsHex(key)) return key;
  if (!key.empty()) engine::Log::Error("PurchaseReceipt: the stored receipt key is unusable; a new one is made");
  key = RandomHex(32);
  if (!store.SetString(kKeyName, key)) engine::Log::Error("PurchaseReceipt: the receipt key could not be stored");
  return key;
}

}  // namespace game
