#pragma once
// SoundBuffer: float samples (interleaved when stereo) that clips are synthesised into, then turned into
// 16-bit PCM at a chosen peak level.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class SoundBuffer {
 public:
  /// Sample rate of every synthesised clip, Hz.
  static constexpr int kRate = 44100;

  SoundBuffer() = default;
  /// A silent buffer of `seconds` (at least one frame) with 1 or 2 channels.
  SoundBuffer(float seconds, int channels);

  int Channels() const { return m_channels; }
  size_t Frames() const { return m_frames; }
  float Seconds() const { return static_cast<float>(Frames()) / kRate; }
  std::vector<float>& Samples() { return m_samples; }
  const std::vector<float>& Samples() const { return m_samples; }

  /// Adds `v` to one frame, spread over the channels by `pan` (−1 left .. 1 right; mono ignores it).
  void Add(size_t frame, float v, float pan = 0.0f) {
    if (frame >= m_frames) return;
    if (m_channels == 1) {
      m_samples[frame] += v;
    } else {
      // Linear pan that keeps the centre at full level on both sides.
      m_samples[frame * 2] += v * (pan > 0.0f ? 1.0f - pan : 1.0f);
      m_samples[frame * 2 + 1] += v * (pan < 0.0f ? 1.0f + pan : 1.0f);
    }
  }
  /// Largest absolute sample.
  float Peak() const;
  /// Linear fade from silence over the first `seconds` and to silence over the last `seconds`.
  void FadeEdges(float inSeconds, float outSeconds);
  /// 16-bit PCM scaled so the largest sample lands at `peak` (0..1 of full scale); silence stays silence.
  std::vector<int16_t> ToPcm16(float peak) const;

 private:
  int m_channels = 1;
  size_t m_frames = 0;
  std::vector<float> m_samples;
};

}  // namespace game
