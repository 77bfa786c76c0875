#pragma once
// SkinsDatabase: the pictures of every skin by name, one list per kind and look; the index in a list is the skin's
// index. The number of skins of a kind is the length of its full list.

#include <string>
#include <vector>

namespace game {

struct SkinsDatabase {
  /// Screw heads as the nails wear them, and their chooser thumbnails.
  std::vector<std::string> Screws, ScrewThumb;
  /// Backdrop plates the holes sit on, and their thumbnails.
  std::vector<std::string> Boards, BoardsThumb;
  /// Full-screen level backgrounds, and their thumbnails.
  std::vector<std::string> Backgrounds, BackgroundsThumb;

  /// The game's skins: every look the procedural art paints.
  static SkinsDatabase Default();
};

}  // namespace game
