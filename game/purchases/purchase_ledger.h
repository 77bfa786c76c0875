#pragma once
// PurchaseLedger: every transaction the game has granted, kept in the key-value store beside the save record and
// written in the same transaction as the grant, so a transaction is granted once however often it is delivered.

#include <set>
#include <string>
#include <utility>

namespace engine {
class KeyValueStore;
}

namespace game {

class PurchaseLedger {
 public:
  static constexpr const char* kKey = "IAP_Transactions";

  /// Reads the ledger from `store`; an unreadable one is kept aside under kKey + "_Unreadable" (logged) and its
  /// transaction ids that can still be picked out of the text are kept.
  void Load(engine::KeyValueStore& store);
  bool Has(const std::string& transactionId) const { return m_ids.count(transactionId) > 0; }
  void Add(const std::string& transactionId) { m_ids.insert(transactionId); }
  size_t Size() const { return m_ids.size(); }
  /// The (key, text) pair to write with the grant.
  std::pair<std::string, std::string> Entry() const;

 private:
  std::set<std::string> m_ids;
};

}  // namespace game
