/*
 * Keeps the enabled cameras in the order they were enabled and converts points between world units
 * and logical screen pixels. Both directions put the camera's position at the screen centre and
 * share pixelsPerUnit, so they undo each other while camera and screen size stay the same. The
 * viewport versions wrap them and only rescale by the screen size.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> v;
  return v;
}
}  // namespace

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return Enabled().empty() ? nullptr : Enabled().front();
}

void Camera::OnEnable() {
  auto& v = Enabled();
  // The search keeps a repeated enable from listing the camera twice.
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

// A camera destroyed while still listed would leave main() a dangling pointer.
Camera::~Camera() { std::erase(Enabled(), this); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::pixelsPerUnit() const {
  // Keeps the division finite for a zero or negative size; size 5 on a height of 960 gives 96.
  float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  return static_cast<float>(Screen::height()) / (2.0f * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 c = transform()->position();
  float k = pixelsPerUnit();
  return {(world.x - c.x) * k + Screen::width() * 0.5f, (world.y - c.y) * k + Screen::height() * 0.5f,
          world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 c = transform()->position();
  float k = pixelsPerUnit();
  return {(screen.x - Screen::width() * 0.5f) / k + c.x, (screen.y - Screen::height() * 0.5f) / k + c.y,
          c.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 s = WorldToScreenPoint(world);
  return {s.x / Screen::width(), s.y / Screen::height(), s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint({viewport.x * Screen::width(), viewport.y * Screen::height(), viewport.z});
}

}  // namespace engine
