// artdump: writes every generated picture as PNG (plus contact sheets) and every synthesised clip as WAV into
// a folder, to look at and listen to the game's procedural assets.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/raster/canvas.h"
#include "engine/raster/rasterizer.h"
#include "game/art/art_library.h"
#include "game/art/board_palette.h"
#include "tools/artdump/sample_outlines.h"
#include "tools/artdump/scene_mock.h"
#include "tools/artdump/settings_mock.h"
#include "tools/artdump/sound_dump.h"

namespace {

// The surface borrows the pixels of `img` instead of copying them, so `img` must stay alive until
// the surface is freed, and freeing it leaves the pixels alone. The const_cast only satisfies
// SDL's signature; saving reads the pixels. An empty image returns false without a message, while
// a failed write is reported on stderr.
bool SavePng(const engine::Image& img, const std::filesystem::path& path) {
  if (img.Empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.Data()), img.Width(), img.Height(), 32,
                                                      img.Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) std::fprintf(stderr, "artdump: cannot write %s: %s\n", path.string().c_str(), IMG_GetError());
  return ok;
}

// Checkerboard so transparency and soft shadows are visible.
void Checker(engine::Canvas& c, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Squares of 12 pixels; the parity of column plus row alternates the two greys.
      const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
      c.Blend(x0 + x, y0 + y, dark ? engine::Rgba(0.78f, 0.8f, 0.84f) : engine::Rgba(0.9f, 0.91f, 0.93f), 1.0f);
    }
}

// Lays the images out row by row in square cells, in list order, shrinking large ones and centring
// each in its cell. `columns` must be above zero.
engine::Image ContactSheet(const std::vector<const engine::Image*>& images, int cell, int columns) {
  // Division rounded up: 25 images in 10 columns take 3 rows. An empty list gives 0 rows, which
  // the canvas size below raises to 1.
  const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
  engine::Canvas sheet(columns * cell, std::max(1, rows) * cell);
  sheet.Clear(engine::Rgba(0.2f, 0.22f, 0.26f));
  for (size_t i = 0; i < images.size(); ++i) {
    const int cx = static_cast<int>(i % columns) * cell, cy = static_cast<int>(i / columns) * cell;
    Checker(sheet, cx + 2, cy + 2, cell - 4, cell - 4);
    const engine::Image& img = *images[i];
    // An empty image keeps its checkered cell, so later images stay at their index, and the scale
    // below never divides by a zero size.
    if (img.Empty()) continue;
    // Shrinks but never enlarges. With a cell of 168 the longer side may be 160, so a 320 x 80
    // image is halved to 160 x 40. The lower bound of 1 keeps very thin images from vanishing.
    const float scale = std::min(1.0f, static_cast<float>(cell - 8) / std::max(img.Width(), img.Height()));
    const engine::Image shown = scale < 1.0f ? img.Resized(std::max(1, static_cast<int>(img.Width() * scale)),
                                                           std::max(1, static_cast<int>(img.Height() * scale)))
                                             : img;
    sheet.DrawImage(shown, cx + (cell - shown.Width()) / 2, cy + (cell - shown.Height()) / 2);
  }
  return sheet.ToImage();
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "artdump_out";
  std::error_code ec;
  std::filesystem::create_directories(out / "images", ec);
  std::filesystem::create_directories(out / "boards", ec);
  std::filesystem::create_directories(out / "sounds", ec);
  if (ec) {
    std::fprintf(stderr, "artdump: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }

  // "artdump DIR --sounds" writes only the clips (the pictures take several seconds).
  if (argc > 2 && std::string(argv[2]) == "--sounds") return artdump::SoundDump::Write(out / "sounds") ? 0 : 1;

  game::ArtLibrary library(1);
  // Generation is timed on its own, before any file is written, so the printed figure leaves out
  // PNG encoding and disk time.
  const auto t0 = std::chrono::steady_clock::now();
  library.GenerateAll();
  const auto t1 = std::chrono::steady_clock::now();
  std::printf("generated %zu images in %.1f ms\n", library.CachedCount(),
              std::chrono::duration<double, std::milli>(t1 - t0).count());

  // Holds pointers to images owned by `library`, which must stay alive until the contact sheet has
  // been drawn.
  std::vector<const engine::Image*> sheet;
  // Numbers the images in the order they enter the sheet, so a picture can be looked up by its
  // cell: with 10 columns, number 23 is in row 2, column 3, both counted from 0. If the file
  // cannot be opened, only this listing is left out.
  FILE* index = std::fopen((out / "contact_sheet.txt").string().c_str(), "w");
  int n = 0;
  for (const std::string& name : library.Names()) {
    const game::ArtImage* art = library.Get(name);
    SavePng(art->image, out / "images" / (name + ".png"));
    sheet.push_back(&art->image);
    if (index) std::fprintf(index, "%3d %s %dx%d\n", n++, name.c_str(), art->image.Width(), art->image.Height());
  }
  if (index) std::fclose(index);
  SavePng(ContactSheet(sheet, 168, 10), out / "contact_sheet.png");

  // Every board kind on a stand-in outline, shadow under wood, on a sky backdrop.
  std::vector<game::BoardArt> boards;
  const auto t2 = std::chrono::steady_clock::now();
  for (std::string_view kind : game::BoardPalette::Kinds())
    boards.push_back(library.Board(kind, artdump::SampleOutlines::ForKind(kind)));
  const auto t3 = std::chrono::steady_clock::now();
  std::printf("generated %zu boards in %.1f ms\n", boards.size(),
              std::chrono::duration<double, std::milli>(t3 - t2).count());
  const int cell = 460, cols = 5;
  const int rows = (static_cast<int>(boards.size()) + cols - 1) / cols;
  engine::Canvas boardSheet(cols * cell, rows * cell);
  // The backdrop is stretched over the whole sheet first, because the shadows are blended onto it.
  boardSheet.DrawImage(library.Get("background_0")->image.Resized(cols * cell, rows * cell), 0, 0);
  for (size_t i = 0; i < boards.size(); ++i) {
    const game::BoardArt& b = boards[i];
    // Names come from Kinds() by index, which works because `boards` was filled in that same order
    // with one entry per kind.
    SavePng(b.wood, out / "boards" / (std::string(game::BoardPalette::Kinds()[i]) + ".png"));
    const int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * cell;
    // Same rule as in ContactSheet: shrink to fit, never enlarge. A board 900 pixels wide gets
    // scale 0.5 in a 460 cell.
    const float scale = std::min(1.0f, static_cast<float>(cell - 10) / std::max(b.wood.Width(), b.wood.Height()));
    const int w = static_cast<int>(b.wood.Width() * scale), h = static_cast<int>(b.wood.Height() * scale);
    // The shadow picture reaches beyond the wood by the margin on each side, so it is resized to
    // the wood plus two margins and starts one margin further up and left. With a margin of 20 at
    // scale 0.5, a 450-pixel board gets a 470-pixel shadow starting 10 pixels earlier. The shadow
    // must be drawn first so that the wood covers its middle.
    const int m = static_cast<int>(b.margin * scale);
    boardSheet.DrawImage(b.shadow.Resized(w + 2 * m, h + 2 * m), cx + (cell - w) / 2 - m, cy + (cell - h) / 2 - m);
    boardSheet.DrawImage(b.wood.Resized(w, h), cx + (cell - w) / 2, cy + (cell - h) / 2);
  }
  SavePng(boardSheet.ToImage(), out / "boards_sheet.png");
  SavePng(artdump::SceneMock::Render(library), out / "scene_mock.png");
  SavePng(artdump::SettingsMock::Render(library), out / "settings_mock.png");
  const bool soundsOk = artdump::SoundDump::Write(out / "sounds");
  std::printf("wrote %s\n", out.string().c_str());
  // The exit status follows the clips; results of the picture saves are not collected, so a failed
  // PNG write shows up only on stderr.
  return soundsOk ? 0 : 1;
}
