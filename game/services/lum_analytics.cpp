#include "game/services/lum_analytics.h"

#include "engine/core/log.h"

namespace game {
namespace {
struct State {
  std::deque<ResourceReport> recorded;
  LumAnalytics::Sink sink;
};
State& S() {
  static State state;
  return state;
}

void Deliver(ResourceReport report) {
  State& s = S();
  engine::Log::Diagnostic(std::string(report.earn ? "resource_earn " : "resource_spend ") + report.resource_currency +
                          " amount " + report.amount + " balance " + report.balance + " item " + report.item + " " +
                          report.itemType);
  if (s.sink) s.sink(report);
  s.recorded.push_back(std::move(report));
  while (s.recorded.size() > LumAnalytics::kResourceReportsKept) s.recorded.pop_front();
}
}  // namespace

void LumAnalytics::TrackResourceEarn(int32_t level, std::string_view level_mode,
                                          std::string_view resource_currency, std::string_view amount,
                                          std::string_view balance, std::string_view item, std::string_view itemType,
                                          std::string_view booster) {
  Deliver(ResourceReport{true, level, std::string(level_mode), std::string(resource_currency), std::string(amount),
                         std::string(balance), std::string(item), std::string(itemType), std::string(booster)});
}

void LumAnalytics::TrackResourceSpend(int32_t level, std::string_view level_mode,
                                           std::string_view resource_currency, std::string_view amount,
                                           std::string_view balance, std::string_view item,
                                           std::string_view itemType) {
  Deliver(ResourceReport{false, level, std::string(level_mode), std::string(resource_currency), std::string(amount),
                         std::string(balance), std::string(item), std::string(itemType), std::string()});
}

void LumAnalytics::SetSink(Sink sink) { S().sink = std::move(sink); }

const std::deque<ResourceReport>& LumAnalytics::Recorded() { return S().recorded; }

void LumAnalytics::ClearRecorded() { S().recorded.clear(); }

}  // namespace game
