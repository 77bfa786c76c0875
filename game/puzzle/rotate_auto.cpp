/*
 * Turns the element by a step scaled to frame time: at 25, a 0.02 s frame gives -0.5 about z.
 */
#include "game/puzzle/rotate_auto.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void RotateAuto::Update() { transform()->Rotate(engine::Vector3{0, 0, -rotationSpeed * engine::Time::deltaTime()}); }

}  // namespace game
