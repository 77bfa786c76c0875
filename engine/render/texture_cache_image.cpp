// The raster Image overload lives apart so that only this file sees the raster headers.
#include "engine/raster/image.h"
#include "engine/render/texture_cache.h"

namespace engine {

void TextureCache::Register(const std::string& name, const Image& image, float pixelsPerUnit) {
  RegisterPixels(name, image.Width(), image.Height(), image.Data(), pixelsPerUnit);
}

}  // namespace engine
