#pragma once
// Camera: the orthographic view of the scene; maps world points to logical screen pixels and back.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  /// Half the visible world height, world units.
  float orthographicSize = 5.0f;
  /// Colour behind everything.
  Color backgroundColor{0.10f, 0.12f, 0.16f, 1.0f};

  /// The camera tagged "MainCamera" that was enabled first, else the first enabled camera; null when none.
  static Camera* main();

  /// Screen width over height.
  float aspect() const;
  /// Logical screen pixels per world unit.
  float pixelsPerUnit() const;
  /// World → screen pixels (origin bottom-left); z of the result is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Screen pixels (z = distance in front of the camera) → world point; the inverse of WorldToScreenPoint.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// Viewport (0..1 over the screen) ↔ world.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "Camera"; }
};

}  // namespace engine
