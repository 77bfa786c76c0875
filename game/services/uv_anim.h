#pragma once
// UVAnim: the horizontal texture offset of a scrolling backdrop; the offset runs between -10 and 10.

#include "engine/core/component.h"

namespace game {

class UVAnim : public engine::Component {
 public:
  /// Texture widths per second of real time.
  float speed = 0.1f;
  /// Current horizontal texture offset.
  float offset = 0;

  /// The offset after `seconds`: past 10 it wraps to -10, past -10 to 10.
  static float Advance(float offset, float speed, float seconds);

  void Update() override;
  std::string TypeName() const override { return "UVAnim"; }
};

}  // namespace game
