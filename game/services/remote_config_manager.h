#pragma once
// RemoteConfigManager: the parsed general configuration every tuning reader uses, refreshed before the other
// listeners hear of a fetch result.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/services/general_config_module.h"

namespace game {

class RemoteConfigManager : public engine::Component {
 public:
  /// The general configuration in force: from the remote configuration unit's table, or the shipped default when
  /// there is no unit (tools, tests). Replaced, never changed in place.
  static const GeneralConfigModule& General_Config();
  /// The text General_Config was read from.
  static std::string GeneralConfigText();
  /// Parses the current text again (done at creation, start and every fetch result).
  static void Refresh();
  /// Installs a record directly (tests); the next Refresh replaces it.
  static void SetGeneralConfigForTests(const GeneralConfigModule& config);

  static RemoteConfigManager* Instance() { return s_instance; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "RemoteConfigManager"; }

 private:
  static inline RemoteConfigManager* s_instance = nullptr;
  engine::EventHandle m_fetchHandle = 0;
};

}  // namespace game
