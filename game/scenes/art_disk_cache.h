#pragma once
// ArtDiskCache: keeps generated pictures in a folder so that the next game process loads them instead of painting
// them again. Off unless SCREWFALL_ART_CACHE names a folder; the level verifier turns it on for the game processes
// of one run (one fresh folder per run, so the pictures always come from the binary being run). Pictures only
// ever reach the screen: a stale or broken file changes no rule of the game, and is ignored with a log line.

#include <optional>
#include <string>

#include "game/art/art_image.h"

namespace game {

class ArtDiskCache {
 public:
  /// The folder in use, empty when the cache is off.
  static const std::string& Folder();
  /// Uses another folder from now on (empty: off).
  static void SetFolder(std::string folder);
  /// The picture stored under `name`, if there is a sound one.
  static std::optional<ArtImage> Load(const std::string& name);
  /// Stores a picture under `name` (written to a temporary file and renamed, so readers never see half a file).
  static void Save(const std::string& name, const ArtImage& art);
  /// The file a name is kept in (inside Folder()).
  static std::string PathOf(const std::string& name);
};

}  // namespace game
