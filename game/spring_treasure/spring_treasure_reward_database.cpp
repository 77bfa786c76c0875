/*
 * Supplies the built-in reward ladder and turns day/month/year texts into dates. DefaultLadder
 * fills a new database's steps, while Parse reads its two date texts afresh on each request.
 */
#include "game/spring_treasure/spring_treasure_reward_database.h"

#include <cstdio>

#include "engine/core/log.h"

namespace game {

DateTime SpringTreasureRewardDatabase::Parse(const std::string& text, const std::string& what) {
  int d = 0, m = 0, y = 0;
  char tail = 0;
  // The extra %c catches anything after the year: "01/03/2027x" fills four fields instead of three
  // and is refused. The month is checked before DaysInMonth is asked about it.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &d, &m, &y, &tail) == 3 && m >= 1 && m <= 12 && d >= 1 &&
      d <= DateTime::DaysInMonth(y, m) && y >= 1)
    return DateTime::FromParts(y, m, d);
  engine::Log::Warning("Không thể chuyển đổi chuỗi thành đối tượng DateTime.");
  engine::Log::Diagnostic("SpringTreasureRewardDatabase: " + what + " \"" + text + "\" is not dd/MM/yyyy");
  return DateTime();
}

std::vector<SpringTreasureDataModule> SpringTreasureRewardDatabase::DefaultLadder() {
  using R = ItemRewardModule;
  auto free = [](std::vector<R> r) { return SpringTreasureDataModule{false, "", std::move(r)}; };
  auto bought = [](const char* p, std::vector<R> r) { return SpringTreasureDataModule{true, p, std::move(r)}; };
  // The order matters because progress is saved as an index counted from 0: "endless_1" is step 2.
  // Inserting or moving steps changes what a saved index points to.
  return {
      free({{nullptr, ItemName::COIN, 20}}),
      free({{nullptr, ItemName::TICKET_SILVER, 2}}),
      bought("endless_1", {{nullptr, ItemName::COIN, 300}, {nullptr, ItemName::TICKET_MAGIC, 5}}),
      free({{nullptr, ItemName::COIN, 40}}),
      free({{nullptr, ItemName::TICKET_MAGIC, 1}}),
      bought("endless_2", {{nullptr, ItemName::COIN, 600}, {nullptr, ItemName::TICKET_MAGIC, 10}}),
      free({{nullptr, ItemName::COIN, 60}}),
      free({{nullptr, ItemName::TICKET_SILVER, 4}}),
      bought("endless_3", {{nullptr, ItemName::COIN, 1200}, {nullptr, ItemName::TICKET_MAGIC, 20}}),
      free({{nullptr, ItemName::COIN, 80}}),
      free({{nullptr, ItemName::TICKET_MAGIC, 2}}),
      free({{nullptr, ItemName::COIN, 150}, {nullptr, ItemName::TICKET_SILVER, 5}}),
  };
}

}  // namespace game
