/*
 * Stores the logical screen size and scale, replacing any non-positive value with 1.
 */
#include "engine/render/screen.h"

namespace engine {

void Screen::SetSize(int width, int height, float dpiScale) {
  s_width = width > 0 ? width : 1;
  s_height = height > 0 ? height : 1;
  s_dpiScale = dpiScale > 0 ? dpiScale : 1.0f;
}

}  // namespace engine
