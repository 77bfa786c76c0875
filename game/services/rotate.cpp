#include "game/services/rotate.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void Rotate::Start() { m_euler = transform()->localEulerAngles(); }

void Rotate::Update() {
  // The angle is kept here: reading it back from the rotation would fold it at 90 degrees.
  m_euler.y += kDegreesPerSecond * engine::Time::deltaTime();
  if (m_euler.y >= 360) m_euler.y -= 360;
  transform()->SetLocalEulerAngles(m_euler);
}

}  // namespace game
