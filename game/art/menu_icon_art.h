#pragma once
// MenuIconArt: the icons of the menus and settings — home, play, sound, music and vibration switches (with
// their "off" looks), language globe, shop cart, gift, lucky wheel, no-ads badge, VIP crown — and the on/off
// slider of a toggle; glossy outlined stickers in the same style as the game's other icons.

#include "engine/raster/image.h"

namespace game {

class MenuIconArt {
 public:
  static engine::Image Home(int sizePx);
  static engine::Image Play(int sizePx);
  /// Loudspeaker with sound waves, or crossed out when `on` is false.
  static engine::Image Sound(int sizePx, bool on);
  /// Pair of notes, struck through when `on` is false.
  static engine::Image Music(int sizePx, bool on);
  /// Phone shaking, struck through when `on` is false.
  static engine::Image Vibrate(int sizePx, bool on);
  static engine::Image Language(int sizePx);
  static engine::Image Shop(int sizePx);
  static engine::Image Gift(int sizePx);
  static engine::Image LuckyWheel(int sizePx);
  static engine::Image NoAds(int sizePx);
  static engine::Image Crown(int sizePx);
  /// A desk calendar page with a red top and a ticked day.
  static engine::Image Calendar(int sizePx);
  /// A five-petal spring blossom.
  static engine::Image Flower(int sizePx);
  /// A price tag with a star: the starter pack.
  static engine::Image Tag(int sizePx);
  /// The small red notice dot of a button with a white keyline.
  static engine::Image BadgeDot(int sizePx);
  /// A pill slider `width` × (width / 2): green with the knob right when `on`, grey with it left when off.
  static engine::Image Toggle(int width, bool on);
  /// The prize wheel: six sectors, sector i centred i × 60 degrees clockwise from the top; `gold` for the paid one.
  static engine::Image SpinWheel(int sizePx, bool gold);
  /// The wheel's pointer, tip down.
  static engine::Image SpinPointer(int sizePx);
};

}  // namespace game
