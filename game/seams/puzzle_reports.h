#pragma once
// PuzzleReports: the analytics and attribution reports the level flow sends, kept as lines until the analytics
// unit exists (tests read them).

#include <string>
#include <vector>

namespace game {

class PuzzleReports {
 public:
  struct Report {
    /// "level_start", "level_end", "resource_spend" or "achieved_level".
    std::string kind;
    int level = 0;
    std::string mode;
    bool success = false;
    /// Reason of a level end, or the item type of a spend.
    std::string reason;
    /// Resource name of a spend.
    std::string resource;
  };
  static PuzzleReports& Instance();
  void LevelStart(int level, const std::string& mode);
  void LevelEnd(int level, const std::string& mode, bool success, const std::string& reason);
  void ResourceSpend(int level, const std::string& mode, const std::string& resource, const std::string& amount,
                     const std::string& balance, const std::string& item, const std::string& itemType);
  void AchievedLevel(int level);
  /// Count of reports of one kind.
  int Count(const std::string& kind) const;
  const Report* Last(const std::string& kind) const;
  std::vector<Report> reports;
};

}  // namespace game
