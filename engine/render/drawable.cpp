/*
 * Fills in a DrawSpace from the current screen size, either with the main camera's position and
 * zoom or with one pixel per unit for a canvas.
 */
#include "engine/render/drawable.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {

DrawSpace DrawSpace::World() {
  DrawSpace s;
  s.screenWidth = static_cast<float>(Screen::width());
  s.screenHeight = static_cast<float>(Screen::height());
  if (Camera* cam = Camera::main()) {
    Vector3 p = cam->transform()->position();
    s.cameraPosition = {p.x, p.y};
    s.pixelsPerUnit = cam->pixelsPerUnit();
  } else {
    // Ten units fill the height, as with a camera of size 5: 960 pixels give 96 per unit.
    s.pixelsPerUnit = s.screenHeight / 10.0f;
  }
  return s;
}

DrawSpace DrawSpace::Canvas() {
  DrawSpace s;
  s.screenSpace = true;
  s.screenWidth = static_cast<float>(Screen::width());
  s.screenHeight = static_cast<float>(Screen::height());
  s.pixelsPerUnit = 1.0f;
  return s;
}

}  // namespace engine
