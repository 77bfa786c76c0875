/*
 * Evaluates keyframe clips at a given time. The SampleKeys overloads share one template that finds
 * the two keys around the time, shapes the progress with ApplyEase and blends their values. Key
 * lists must be in time order, both for the search and for length(), which reads only the last
 * key.
 */
#include "engine/ui/animation_clip.h"

#include <algorithm>

namespace engine::ui {
namespace {

template <class K, class V, class Lerp>
V Sample(const std::vector<K>& keys, float time, V fallback, Lerp lerp) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Keys are expected in time order; the first key after `time` closes the segment.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
  // The two returns above guarantee a key on each side, so neither access leaves the list.
  const K& b = *next;
  const K& a = *(next - 1);
  float span = b.time - a.time;
  // With keys at 1 s and 3 s, time 1.5 gives t = 0.25, which EaseIn on the earlier key turns into
  // 0.0625.
  float t = span > 1e-6f ? (time - a.time) / span : 1.0f;
  return lerp(a.value, b.value, ApplyEase(a.ease, t));
}

}  // namespace

float ApplyEase(KeyEase ease, float t) {
  t = mathf::Clamp01(t);
  switch (ease) {
    case KeyEase::Linear: return t;
    case KeyEase::EaseIn: return t * t;
    case KeyEase::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case KeyEase::EaseInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case KeyEase::Step: return t < 1.0f ? 0.0f : 1.0f;
  }
  return t;
}

Vector3 SampleKeys(const std::vector<Vector3Key>& keys, float time, Vector3 fallback) {
  return Sample(keys, time, fallback, [](Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); });
}

float SampleKeys(const std::vector<FloatKey>& keys, float time, float fallback) {
  return Sample(keys, time, fallback, [](float a, float b, float t) { return a + (b - a) * t; });
}

Color SampleKeys(const std::vector<ColorKeyframe>& keys, float time, Color fallback) {
  return Sample(keys, time, fallback, [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
}

float AnimationClip::length() const {
  if (duration > 0) return duration;
  float end = 0;
  for (const AnimationTrack& tr : tracks) {
    if (!tr.position.empty()) end = std::max(end, tr.position.back().time);
    if (!tr.scale.empty()) end = std::max(end, tr.scale.back().time);
    if (!tr.rotation.empty()) end = std::max(end, tr.rotation.back().time);
    if (!tr.color.empty()) end = std::max(end, tr.color.back().time);
  }
  return end;
}

// The reference is good only until another track is added, as a growing vector moves its elements.
AnimationTrack& AnimationClip::Track(const std::string& path) {
  for (AnimationTrack& tr : tracks)
    if (tr.path == path) return tr;
  tracks.push_back(AnimationTrack{});
  tracks.back().path = path;
  return tracks.back();
}

}  // namespace engine::ui
