#include "game/purchases/purchase_ledger.h"

#include <regex>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/key_value_store.h"
#include "game/purchases/purchase_receipt.h"

namespace game {

void PurchaseLedger::Load(engine::KeyValueStore& store) {
  m_ids.clear();
  const std::string text = store.GetString(kKey);
  if (text.empty()) return;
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
  static const std::regex kId("[0-9a-f]{32}");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kId); it != std::sregex_iterator(); ++it)
    m_ids.insert(it->str());
}

std::pair<std::string, std::string> PurchaseLedger::Entry() const {
  engine::Json list = engine::Json::array();
  for (const std::string& id : m_ids) list.push_back(id);
  return {kKey, engine::Json{{"granted", list}}.dump()};
}

}  // namespace game
