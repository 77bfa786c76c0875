#pragma once
// AnimationClip: named keyframes of position, scale, rotation and colour for an object and its named children;
// the stand-in for the skeletal animations of the UI ("move in", "idle", "open" ...).

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

/// Shape of the curve from a key to the next.
enum class KeyEase { Linear, EaseIn, EaseOut, EaseInOut, Step };

struct Vector3Key {
  /// Seconds from the clip's start.
  float time = 0;
  Vector3 value;
  KeyEase ease = KeyEase::Linear;
};
struct FloatKey {
  float time = 0;
  float value = 0;
  KeyEase ease = KeyEase::Linear;
};
struct ColorKeyframe {
  float time = 0;
  Color value;
  KeyEase ease = KeyEase::Linear;
};

/// Keys of one object of the animated tree. Positions are offsets from the rest pose (canvas or world units),
/// scales multiply the rest scale, rotations (degrees about z) add to it, colours multiply the rest colour.
struct AnimationTrack {
  /// Child path below the animated object ("" the object itself, "Body/Lid" a grandchild).
  std::string path;
  std::vector<Vector3Key> position;
  std::vector<Vector3Key> scale;
  std::vector<FloatKey> rotation;
  std::vector<ColorKeyframe> color;
};

struct AnimationClip {
  std::string name;
  /// Seconds; 0 takes the last key's time.
  float duration = 0;
  /// Default looping when played without saying.
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  /// Length in seconds (duration or the last key).
  float length() const;
  /// Track for a path, created when missing.
  AnimationTrack& Track(const std::string& path = "");
};

/// Interpolation between keys (pure; clamps outside the keys; empty → fallback).
Vector3 SampleKeys(const std::vector<Vector3Key>& keys, float time, Vector3 fallback);
float SampleKeys(const std::vector<FloatKey>& keys, float time, float fallback);
Color SampleKeys(const std::vector<ColorKeyframe>& keys, float time, Color fallback);
float ApplyEase(KeyEase ease, float t);

}  // namespace engine::ui
