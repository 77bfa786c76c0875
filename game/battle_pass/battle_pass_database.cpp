/*
 * Supplies the season table that the pass runs on. Load fetches the resource text and hands it to
 * FromText, which parses it and repairs or rejects bad values. When the text is absent, unreadable
 * or has an unusable season length, BuiltIn generates a complete table instead, so callers get a
 * table in every case.
 */
#include "game/battle_pass/battle_pass_database.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"

namespace game {

DateTime BattlePassDatabase::DateStartEvent() const {
  int d = 0, m = 0, y = 0;
  char tail = 0;
  // The trailing %c must stay unmatched: "01/01/2025x" converts four fields and is refused. The
  // month is checked before DaysInMonth uses it.
  if (std::sscanf(DateStart.c_str(), "%2d/%2d/%4d%c", &d, &m, &y, &tail) != 3 || m < 1 || m > 12 || d < 1 ||
      d > DateTime::DaysInMonth(y, m) || y < 1) {
    engine::Log::Error("Không thể chuyển đổi chuỗi thành đối tượng DateTime.");
    return DateTime{};
  }
  return DateTime::FromParts(y, m, d);
}

BattlePassDatabase BattlePassDatabase::BuiltIn() {
  BattlePassDatabase db;
  // Free row: coins, then tickets every third level; master row: twice as rich, silver tickets in between.
  for (int i = 0; i <= 20; ++i) {
    // Level 5, for example, needs 55 tickets and pays 1 magic ticket on the free row and 1 + 5/5 =
    // 2 silver tickets on the master row.
    BattlePassRewardModule r;
    r.Level = i;
    r.requestValue = 30 + 5 * i;
    if (i % 3 == 2) r.FreeReward = {ItemName::TICKET_MAGIC, 1};
    else r.FreeReward = {ItemName::COIN, 20 + 5 * i};
    if (i % 2 == 1) r.VIPReward = {ItemName::TICKET_SILVER, 1 + i / 5};
    else r.VIPReward = {ItemName::COIN, 50 + 10 * i};
    db.Rewards.push_back(r);
  }
  return db;
}

BattlePassDatabase BattlePassDatabase::FromText(std::string_view text) {
  engine::JsonResult<BattlePassDatabase> read = engine::JsonRead<BattlePassDatabase>(text, kResourcePath);
  if (!read) {
    engine::Log::Error(std::string("BattlePassDatabase: ") + read.Error() + "; the built-in table is used");
    return BuiltIn();
  }
  for (const std::string& p : read.Problems()) engine::Log::Warning("BattlePassDatabase: " + p);
  BattlePassDatabase db = read.Value();
  // SetupSeason advances by this length plus one day, so a length of -1 would keep its loop in
  // place.
  if (db.eventTimeInDays < 1) {
    engine::Log::Error("BattlePassDatabase: eventTimeInDays " + std::to_string(db.eventTimeInDays) +
                       " is not a season; the built-in table is used");
    return BuiltIn();
  }
  for (BattlePassRewardModule& r : db.Rewards)
    if (r.requestValue < 1) {
      // A level that needs no ticket would level up for ever.
      engine::Log::Warning("BattlePassDatabase: level " + std::to_string(r.Level) + " needs " +
                           std::to_string(r.requestValue) + " tickets; 1 is used");
      r.requestValue = 1;
    }
  return db;
}

BattlePassDatabase BattlePassDatabase::Load() {
  std::optional<std::string> text = engine::Resources::LoadText(kResourcePath);
  if (!text) {
    engine::Log::Error(std::string("BattlePassDatabase: no resource ") + kResourcePath + "; the built-in table is used");
    return BuiltIn();
  }
  return FromText(*text);
}

}  // namespace game
