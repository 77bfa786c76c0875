#pragma once
// IconArt: the game's UI icons as glossy outlined stickers — coin, tickets, boosters, settings, navigation,
// stars, chest, clock and small effects.

#include "engine/raster/image.h"

namespace game {

class IconArt {
 public:
  static engine::Image Coin(int sizePx);
  static engine::Image MagicTicket(int sizePx);
  static engine::Image SilverTicket(int sizePx);
  static engine::Image Undo(int sizePx);
  static engine::Image Hammer(int sizePx);
  static engine::Image ScrewPull(int sizePx);
  static engine::Image HoleOpen(int sizePx);
  static engine::Image Replay(int sizePx);
  static engine::Image Settings(int sizePx);
  static engine::Image Back(int sizePx);
  static engine::Image Close(int sizePx);
  /// Filled gold star, or the empty grey slot of a star when `filled` is false.
  static engine::Image Star(int sizePx, bool filled);
  static engine::Image Chest(int sizePx);
  static engine::Image Clock(int sizePx);
  static engine::Image Tick(int sizePx);
  static engine::Image Lightning(int sizePx);
  /// Rounded square behind a booster icon; grey and flat when not `enabled`.
  static engine::Image BoosterButton(int sizePx, bool enabled);
  /// Tall jagged lightning strike with glow (for the strike effect), width × height pixels.
  static engine::Image LightningBolt(int width, int height);
  /// Soft white glow disc for particles.
  static engine::Image ParticleDot(int sizePx);
  /// Four-point white sparkle for particles.
  static engine::Image ParticleSparkle(int sizePx);
  /// Small white rounded strip for confetti (tinted by the particle system).
  static engine::Image ParticleConfetti(int width, int height);
  /// Pointing hand for the tutorial.
  static engine::Image Hand(int sizePx);
};

}  // namespace game
