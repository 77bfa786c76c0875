/*
 * Reads the set of granted transaction ids from the key-value store and turns it back into text
 * for writing. Load replaces the ids in memory, and when the text is damaged it salvages them by
 * scanning. Entry only builds the pair; the caller does the writing.
 */
#include "game/purchases/purchase_ledger.h"


#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/key_value_store.h"
#include "game/purchases/purchase_receipt.h"

namespace game {

void PurchaseLedger::Load(engine::KeyValueStore& store) {
  m_ids.clear();
  const std::string text = store.GetString(kKey);
  if (text.empty()) return;
  // Parsing without exceptions makes malformed text fail the is_object test below. Valid JSON
  // without a "granted" array takes the same salvage path.
  const engine::Json j = engine::Json::parse(text, nullptr, false);
  if (j.is_object() && j.contains("granted") && j["granted"].is_array()) {
    for (const engine::Json& id : j["granted"])
      if (id.is_string() && PurchaseReceipt::IsTransactionId(id.get<std::string>())) m_ids.insert(id.get<std::string>());
    return;
  }
  // Damaged: whatever looks like a transaction id still counts as granted, so nothing is paid out twice.
  engine::Log::Error(std::string("PurchaseLedger: ") + kKey + " cannot be read; kept under " + kKey +
                     "_Unreadable and the transaction ids found in it are kept");
  store.SetString(std::string(kKey) + "_Unreadable", text);
  // Every run of exactly 32 lowercase hex digits.
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  // Each run is measured to its end and skipped whole unless it is exactly 32 long. The word
  // "granted" gives the runs "a" and "ed", both dropped, and a run of 64 is not split into two
  // ids.
  for (size_t i = 0; i < text.size();) {
    if (!hex(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && hex(text[end])) ++end;
    if (end - i == 32) m_ids.insert(text.substr(i, 32));
    i = end;
  }
}

std::pair<std::string, std::string> PurchaseLedger::Entry() const {
  engine::Json list = engine::Json::array();
  for (const std::string& id : m_ids) list.push_back(id);
  return {kKey, engine::Json{{"granted", list}}.dump()};
}

}  // namespace game
