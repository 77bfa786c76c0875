#pragma once
// Slot: one hole in the backdrop ("slot:<any>~~{...}").

#include "game/level_format/xyz.h"

namespace game {

struct Slot {
  /// World position, units (all three components are used).
  XYZ pos;
  /// Scale factors.
  XYZ scale;
  /// Euler angles, degrees.
  XYZ rot;
  /// A nail stands here at the start (the nail entry at the same position key).
  bool hasNail = false;
  /// Locked; a lock is placed over it.
  bool hasLock = false;
  /// Locked behind an advert; an ad marker is placed over it.
  bool hasLockAds = false;
  /// Kept with the hole, not used by play.
  bool hasIce = false;
  /// Kept with the hole, not used by play.
  bool canPutScrew = false;
  /// Kept with the hole, not used by play.
  int iceUnlockNumber = 0;
  /// With hasLock: world offset of the key that opens the lock, units; all zero means no key.
  XYZ positionKey;

  bool operator==(const Slot&) const = default;

  template <class V>
  void Fields(V& v) {
    v("pos", pos);
    v("scale", scale);
    v("rot", rot);
    v("hasNail", hasNail);
    v("hasLock", hasLock);
    v("hasLockAds", hasLockAds);
    v("hasIce", hasIce);
    v("canPutScrew", canPutScrew);
    v("iceUnlockNumber", iceUnlockNumber);
    v("positionKey", positionKey);
  }
};

}  // namespace game
