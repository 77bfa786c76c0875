#pragma once
// LumAnalytics: the analytics unit's resource events ("resource_earn", "resource_spend").
//
// So far only the resource reports of the wallet and the boosters exist: every report is kept in a short
// in-memory record (the newest kResourceReportsKept) and handed to the sink a sender installs; with no sink
// installed the record is all there is. The rest of the unit (start-up, the other events, the sender to the
// analytics service) joins this class when it is built.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// One resource report. Numbers travel as their decimal texts, as analytics receives them.
struct ResourceReport {
  /// True for resource_earn, false for resource_spend.
  bool earn = true;
  int32_t level = 0;
  std::string level_mode;
  std::string resource_currency;
  std::string amount;
  std::string balance;
  std::string item;
  std::string itemType;
  /// Earn reports only.
  std::string booster;
};

class LumAnalytics {
 public:
  static constexpr size_t kResourceReportsKept = 256;

  static void TrackResourceEarn(int32_t level, std::string_view level_mode, std::string_view resource_currency,
                                std::string_view amount, std::string_view balance, std::string_view item,
                                std::string_view itemType, std::string_view booster);
  static void TrackResourceSpend(int32_t level, std::string_view level_mode, std::string_view resource_currency,
                                 std::string_view amount, std::string_view balance, std::string_view item,
                                 std::string_view itemType);

  using Sink = std::function<void(const ResourceReport&)>;
  /// The analytics unit's sender; an empty function removes it.
  static void SetSink(Sink sink);
  /// The newest reports, oldest first.
  static const std::deque<ResourceReport>& Recorded();
  static void ClearRecorded();
};

}  // namespace game
