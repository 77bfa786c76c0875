#pragma once
// PurchaseReceipt: the proof of one paid transaction — which product, which transaction, when — signed with
// HMAC-SHA256 under the install's receipt key, so the game can tell a real payment from a made-up one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace game {

struct PurchaseReceipt {
  std::string transactionId;
  std::string productId;
  /// Local date-time of the payment, ticks.
  int64_t purchaseTime = 0;
  /// Hex HMAC-SHA256 of Payload() under the receipt key.
  std::string signature;

  /// The signed text: the three fields on their own lines.
  std::string Payload() const;
  /// The receipt as the store hands it over (a JSON object).
  std::string ToText() const;
  /// Reads a receipt text; none (with `why`) when it is not one.
  static std::optional<PurchaseReceipt> FromText(std::string_view text, std::string* why = nullptr);

  /// Sets `signature` for `key`.
  void Sign(std::string_view key);
  /// The signature matches the payload under `key` (compared in constant time).
  bool Verify(std::string_view key) const;

  /// Hex HMAC-SHA256 of `message` under `key`.
  static std::string Hmac(std::string_view key, std::string_view message);
  /// `bytes` random bytes from the system's generator, as lowercase hex.
  static std::string RandomHex(size_t bytes);
  /// A transaction id is 32 lowercase hex digits.
  static bool IsTransactionId(std::string_view id);

  /// Store key of the install's receipt key.
  static constexpr const char* kKeyName = "PurchaseReceiptKey";
  /// The install's receipt key: read from `store`, or made once (32 random bytes) and kept there. Never logged.
  static std::string InstallKey(engine::KeyValueStore& store);
};

}  // namespace game
