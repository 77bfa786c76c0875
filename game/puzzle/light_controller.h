#pragma once
// LightController: the lightning effects and the screen flash used when boards are struck.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class LightController : public engine::Component {
 public:
  /// Full-screen flash object.
  engine::GameObject* GlobalVolumn = nullptr;
  /// Lightning effects by strike number.
  std::vector<engine::ParticleSystem*> particleThunder;

  static LightController* get_Instance();
  void CallThunder(engine::Vector3 end, int m);
  void DisActiveThunder(int m);
  void ActiveGlobalVolumn();
  void DisActiveGlobalVolumn();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LightController"; }

 private:
  engine::ParticleSystem* Effect(int m) const;
  static inline LightController* s_instance = nullptr;
};

}  // namespace game
