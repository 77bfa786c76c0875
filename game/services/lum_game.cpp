/*
 * Turns one reading of the service settings into the start signal for the units. Awake records the
 * instance and starts the check, the check keeps either usable settings or the defaults, and a
 * step queued for the next frame sets haveDependencies and calls Init. Init runs after a failed
 * check too, so a unit that needs outside services has to look at haveDependencies itself. The
 * settings and their test override are process-wide and reached through the two accessors below.
 */
#include "game/services/lum_game.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/services/execute_in_update.h"
#include "game/services/log_manager.h"

namespace game {
namespace {
ServiceSettings& CurrentSettings() {
  static ServiceSettings settings;
  return settings;
}
// While this holds a value, CheckDependencies uses it and does not read the settings file.
std::optional<ServiceSettings>& TestSettings() {
  static std::optional<ServiceSettings> settings;
  return settings;
}
}  // namespace

const ServiceSettings& LumGame::Settings() { return CurrentSettings(); }
void LumGame::SetSettingsForTests(const ServiceSettings& settings) { TestSettings() = settings; }
void LumGame::ResetSettingsForTests() {
  TestSettings().reset();
  CurrentSettings() = ServiceSettings{};
  haveDependencies = false;
}

void LumGame::Awake() {
  s_instance = this;
  gameObject()->DontDestroyOnLoad();
  CheckDependencies();
}

void LumGame::OnDestroy() {
  // Another instance may have taken over s_instance since; its pointer must survive this one's
  // end.
  if (s_instance == this) s_instance = nullptr;
}

void LumGame::CheckDependencies() {
  // The settings are one small file: read them now, hand the answer over like any outside answer, so every unit
  // initialises in the next frame whatever the answer.
  std::string error;
  std::optional<ServiceSettings> settings;
  if (TestSettings()) {
    settings = TestSettings();
    // An override that fails validation ends like an unreadable file: not available, and
    // Settings() gives the defaults.
    if (!settings->Validate(error)) settings.reset();
  } else {
    settings = ServiceSettings::Load(ServiceSettings::File(), error);
  }
  const bool available = settings.has_value();
  CurrentSettings() = available ? *settings : ServiceSettings{};
  // The component can be destroyed before the next frame, so the queued step tests this token
  // before it touches a member.
  std::weak_ptr<engine::LifeToken> alive = lifeToken();
  ExecuteInUpdate::ExecuteInNextFrame([this, alive, available, error] {
    if (alive.expired()) return;
    OnDependencies(available, error);
  });
}

void LumGame::OnDependencies(bool available, const std::string& status) {
  if (available) {
    LogManager::isTestMode = isTestMode;
    LogManager::Log("Check dependencies thanh cong");
    // Logs the value from before this check; the line after the branch logs the new one.
    LogManager::Log(std::string("~~~~~~~~~~~~~~~~~ Check xong ---- haveDependencies = ") +
                    (haveDependencies ? "True" : "False"));
    haveDependencies = true;
  } else {
    haveDependencies = false;
    engine::Log::Error("Could not resolve all Firebase dependencies: " + status);
  }
  LogManager::Log(std::string("********************************** Init Firebase xong ---- haveDependencies = ") +
                  (haveDependencies ? "True" : "False"));
  Init();
}

void LumGame::Init() {
  LogManager::isTestMode = isTestMode;
  m_initialised = true;
  for (BaseLUMUnit* unit : units)
    if (unit) unit->Init(isTestMode);
}

}  // namespace game
