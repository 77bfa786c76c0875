#pragma once
// CameraTemporary: frames the board by level number — late levels have bigger boards and a wider view.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace game {

class CameraTemporary : public engine::Component {
 public:
  /// From this level on the view is wider.
  static constexpr int kWideFromLevel = 299;
  static constexpr engine::Vector3 kNormalPosition{0, 0, -10};
  static constexpr float kNormalSize = 6;
  static constexpr engine::Vector3 kWidePosition{0, -1, -10};
  static constexpr float kWideSize = 9;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "CameraTemporary"; }

 private:
  void Apply(engine::Vector3 position, float size);
  engine::Routine WidenAfterWin();
  uint64_t m_completeHandle = 0;
  engine::Vector3 m_position = kNormalPosition;
  float m_size = kNormalSize;
  float m_reserved = 0;
};

}  // namespace game
