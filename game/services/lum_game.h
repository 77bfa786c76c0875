#pragma once
// LumGame: the bootstrap on the long-lived service object — checks once that the outside services can run
// (their settings are present and usable), then initialises every unit in order, and finds units for the rest of
// the game.

#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "game/services/base_lum_unit.h"
#include "game/services/service_settings.h"

namespace game {

class LumGame : public engine::Component {
 public:
  /// Test build switch: diagnostic logs and the test markers of the units.
  bool isTestMode = false;
  /// The units, in initialisation order.
  std::vector<BaseLUMUnit*> units;

  /// The outside services are usable (set once, in the frame after the check).
  static inline bool haveDependencies = false;

  static LumGame* Instance() { return s_instance; }

  /// The first unit whose type is exactly T (a subclass does not match); null when there is none.
  template <class T>
  static T* Get() {
    if (!s_instance) return nullptr;
    for (BaseLUMUnit* unit : s_instance->units)
      if (unit && typeid(*unit) == typeid(T)) return static_cast<T*>(unit);
    return nullptr;
  }

  /// The service settings read by the check (defaults until then, and when the file was unusable).
  static const ServiceSettings& Settings();
  /// Replaces the settings the next check reads (tests); nothing restores reading the file.
  static void SetSettingsForTests(const ServiceSettings& settings);
  static void ResetSettingsForTests();

  /// Registers, survives scene loads and starts the dependency check.
  void Awake() override;
  void OnDestroy() override;
  /// Copies the test flag into LogManager and calls Init on every unit in order.
  void Init();
  /// True once Init has run.
  bool initialised() const { return m_initialised; }

  std::string TypeName() const override { return "LumGame"; }

 private:
  void CheckDependencies();
  void OnDependencies(bool available, const std::string& status);

  static inline LumGame* s_instance = nullptr;
  bool m_initialised = false;
};

}  // namespace game
