/*
 * Reads the ad settings from a JSON file, checks them and keeps one copy for the whole process.
 * Current() loads on first use and falls back to the defaults when the file is refused, while
 * SetCurrent() replaces the copy directly, without validation. A path given to SetFile() after
 * that first load has no effect until Reset() drops the copy.
 */
#include "game/ads/ads_settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/key_value_store.h"

namespace game {
namespace {
struct State {
  std::optional<AdsSettings> current;
  std::filesystem::path file;
  std::optional<bool> enabledOverride;
};
State& S() {
  static State s;
  return s;
}
// NaN fails both comparisons, so it is refused as well.
bool Rate(double r) { return r >= 0 && r <= 1; }
}  // namespace

const AdKindSettings& AdsSettings::Kind(AdFormat f) const {
  // Casting away const is harmless here because the other overload only picks a member and writes
  // nothing.
  return const_cast<AdsSettings*>(this)->Kind(f);
}

AdKindSettings& AdsSettings::Kind(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return banner;
    case AdFormat::CollapsibleBanner: return collapsible_banner;
    case AdFormat::RectangleBanner: return rectangle_banner;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::RewardedVideo: return rewarded_video;
    case AdFormat::AppOpen: return app_open;
    case AdFormat::RewardedInterstitial: return rewarded_interstitial;
  }
  // Reached only by a value outside the enum; a new format needs its own case, or Validate would
  // check the banner again in its place.
  return banner;
}

std::optional<AdsSettings> AdsSettings::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // A missing file is not an error: the defaults come back and `error` stays untouched.
  if (!std::filesystem::exists(file, ec)) return AdsSettings{};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  engine::JsonResult<AdsSettings> r = engine::JsonRead<AdsSettings>(text.str(), file.string());
  if (!r.Ok()) {
    error = r.Error();
    return std::nullopt;
  }
  // One member that did not read rejects the whole file, so file values are never mixed with
  // defaults standing in for bad ones; only the first problem is reported.
  if (!r.Problems().empty()) {
    error = file.string() + ": " + r.Problems().front();
    return std::nullopt;
  }
  AdsSettings s = std::move(r).Value();
  if (!s.Validate(error)) return std::nullopt;
  return s;
}

bool AdsSettings::Validate(std::string& error) const {
  if (network != "simulated") {
    error = "network \"" + network + "\" is not available in this build (only \"simulated\")";
    return false;
  }
  for (int i = 0; i < kAdFormatCount; ++i) {
    const auto f = static_cast<AdFormat>(i);
    const AdKindSettings& k = Kind(f);
    // The bounds themselves pass: a rate of 0 or 1 is accepted, 1.2 is not, and a zero time or
    // price is fine.
    if (!Rate(k.fill_rate) || !Rate(k.error_rate) || k.latency_seconds < 0 || k.ecpm < 0 ||
        k.duration_seconds < 0 || k.closable_after_seconds < 0) {
      error = std::string(AdFormatName(f)) + ": rates must lie in 0..1 and times, prices must not be negative";
      return false;
    }
  }
  if (network_expiry_seconds <= 0 || banner_refresh_seconds <= 0 || banner_height_dp < 0 || rectangle_height_dp < 0) {
    error = "expiry and refresh must be positive, banner heights not negative";
    return false;
  }
  return true;
}

const AdsSettings& AdsSettings::Current() {
  State& s = S();
  if (!s.current) {
    std::string error;
    std::optional<AdsSettings> loaded = Load(File(), error);
    if (!loaded) {
      engine::Log::Warning("ads: settings " + File().string() + " unusable (" + error + "); using the defaults");
      loaded = AdsSettings{};
    }
    // Fallback defaults are cached too, so an unusable file is read and warned about once, not on
    // every call.
    s.current = std::move(loaded);
  }
  // Applied on each call, so the override also wins over settings that SetCurrent stored later.
  if (s.enabledOverride) s.current->enabled = *s.enabledOverride;
  return *s.current;
}

void AdsSettings::SetCurrent(const AdsSettings& settings) { S().current = settings; }
// The path from SetFile is kept, so the next Current() reads that same file again.
void AdsSettings::Reset() {
  S().current.reset();
  S().enabledOverride.reset();
}

std::filesystem::path AdsSettings::File() {
  if (!S().file.empty()) return S().file;
  return engine::KeyValueStore::DataDir() / kFileName;
}
void AdsSettings::SetFile(const std::filesystem::path& file) { S().file = file; }
void AdsSettings::SetEnabledOverride(std::optional<bool> enabled) { S().enabledOverride = enabled; }

}  // namespace game
