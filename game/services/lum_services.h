#pragma once
// LumServices: makes the long-lived service object — the bootstrap, every service unit in initialisation order,
// the general configuration and the default events — once per run.

namespace engine {
class GameObject;
}

namespace game {

class LumServices {
 public:
  /// The build's test switch: on in debug builds (diagnostic lines of the service layer), off in release.
  static bool BuildIsTest();
  /// Creates the service object unless it exists; returns it.
  static engine::GameObject* Create(bool isTestMode = BuildIsTest());
};

}  // namespace game
