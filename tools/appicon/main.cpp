// appicon: paints the application icon at the given sizes into a folder (screwfall_<size>.png), at build time,
// so the installed game carries an icon made by the same art code as its pictures.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/art/app_icon_art.h"

namespace {

bool SavePng(const engine::Image& img, const std::filesystem::path& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.Data()), img.Width(), img.Height(), 32,
                                                      img.Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) std::fprintf(stderr, "appicon: cannot write %s: %s\n", path.string().c_str(), IMG_GetError());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: appicon OUT_DIR SIZE...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "appicon: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (!end || *end != '\0' || size < 16 || size > 1024) {
      std::fprintf(stderr, "appicon: size \"%s\" is not a number from 16 to 1024\n", argv[i]);
      return 2;
    }
    const std::filesystem::path file = out / ("screwfall_" + std::to_string(size) + ".png");
    if (!SavePng(game::AppIconArt::Icon(static_cast<int>(size)), file)) return 1;
  }
  return 0;
}
