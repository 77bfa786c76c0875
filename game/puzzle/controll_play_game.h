#pragma once
// ControllPlayGame: makes the level records, starts the first level, turns taps into hole activations and holds
// the selected nail.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class Nail_Item;

class ControllPlayGame : public engine::Component {
 public:
  /// The selected nail, or none.
  Nail_Item* targetNail = nullptr;
  /// The last nail that was selected.
  Nail_Item* pre_targetNail = nullptr;

  static ControllPlayGame* get_Instance();
  /// A tap at a screen point (logical pixels): turned into a world point through the main camera.
  void TapScreen(engine::Vector2 screen);
  /// A tap at a world point: every hole collider there receives it.
  void TapWorld(engine::Vector2 world);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ControllPlayGame"; }

 private:
  static inline ControllPlayGame* s_instance = nullptr;
};

}  // namespace game
