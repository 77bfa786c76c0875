#pragma once
// ArtDiskCache: keeps painted pictures on disk so that later starts load them instead of painting them again.
// The folder is $XDG_CACHE_HOME/screwfall/art (else ~/.cache/screwfall/art); tests and tools point XDG_CACHE_HOME
// elsewhere. A picture is filed under a hash of the art code's version and its name with everything it is painted
// from, so a new build or other parameters never read an old picture. A file is written to a temporary name and
// renamed, and carries its size and a checksum: a cut or damaged file is logged, removed and painted again.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/art/art_image.h"

namespace game {

class ArtDiskCache {
 public:
  /// What a stored picture's header says: enough to place it before its pixels are read.
  struct Kept {
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 160.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    ArtImage::Border nineSlice;
  };

  /// The folder in use, empty when the cache is off (no usable home folder).
  static const std::string& Folder();
  /// Uses another folder from now on (empty: off).
  static void SetFolder(std::string folder);
  /// The folder the environment names: "$XDG_CACHE_HOME/screwfall/art" for an absolute XDG_CACHE_HOME, else
  /// "$HOME/.cache/screwfall/art", else empty.
  static std::string FolderFromEnvironment(const char* xdgCacheHome, const char* home);
  /// The version the pictures are keyed by (a hash of the art code); tests change it to see a new build miss.
  static const std::string& Version();
  static void SetVersion(std::string version);

  /// The picture stored under `name`, if there is a sound one.
  static std::optional<ArtImage> Load(const std::string& name);
  /// Size, pivot and borders of the picture stored under `name` without its pixels (they are read by
  /// LoadPixels when it is first drawn); nothing when there is no sound file.
  static std::optional<Kept> Peek(const std::string& name);
  /// The pixels of a picture Peek found, checked against the file's checksum; nothing (logged, file removed) when
  /// the file no longer holds them.
  static std::optional<std::vector<uint8_t>> LoadPixels(const std::string& name, const Kept& peeked);
  /// Stores a picture under `name` (written to a temporary file and renamed, so readers never see half a file).
  /// Safe from several threads and processes at once.
  static void Save(const std::string& name, const ArtImage& art);
  /// Removes what earlier builds left: pictures of another version and unfinished temporary files, when last
  /// written more than `olderThanDays` ago (another build in use on this machine keeps its recent ones). Returns
  /// how many files went.
  static int Prune(double olderThanDays = 30.0);
  /// The file a name is kept in (inside Folder()).
  static std::string PathOf(const std::string& name);
};

}  // namespace game
