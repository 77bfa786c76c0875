#pragma once
// ArtSprites: hands the procedural art to the renderer — every picture of the art library becomes a texture and
// a sprite of the same name, and board pictures are made per kind and outline. Pictures kept in the disk cache
// are placed from its header and read when first drawn; boards are painted only when first drawn; pictures are
// never kept twice.

#include <functional>
#include <string>

#include "engine/raster/rgba.h"

#include "engine/render/sprite.h"

namespace game {

class ArtLibrary;
struct ArtImage;
struct BoardOutline;
struct BoardArt;

class ArtSprites {
 public:
  /// The shared art library (seeded once per run so the wood grain is the same every start).
  static ArtLibrary& Library();
  /// Starts the painters on every named picture the disk cache lacks (a first start paints while the loading
  /// screen shows); nothing without a cache folder or workers.
  static void PaintAhead();
  /// Registers every named picture as a texture and sprite; later calls do nothing.
  static void InstallAll();
  /// Registers one picture of the library by name (made on demand); false for an unknown name.
  static bool Install(const std::string& name);
  /// The sprite of a named picture, installing it when needed.
  static engine::Sprite Get(const std::string& name);
  /// Wood and shadow sprites of a board kind with an outline ("<key>" and "<key>_shadow" are registered).
  static engine::Sprite Board(const std::string& key, const std::string& kind, const BoardOutline& outline,
                              engine::Sprite* shadow = nullptr);
  /// The same in a stain and grain of its own (board materials).
  static engine::Sprite StainedBoard(const std::string& key, const std::string& kind, const BoardOutline& outline,
                                     const engine::Rgba& tint, float grain);
  /// Converts an ArtImage to a sprite over the texture `name`, registering the texture.
  static engine::Sprite Register(const std::string& name, const ArtImage& art);

 private:
  static engine::Sprite BoardSprites(const std::string& key, const std::string& kind, const BoardOutline& outline,
                                     const engine::Rgba* tint, float grain, engine::Sprite* shadow);
};

}  // namespace game
