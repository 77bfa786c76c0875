/*
 * Sizes, measures, fades and exports the float buffer that notes are mixed into. Samples may go
 * above 1 while mixing, because ToPcm16 measures the peak at the end and scales everything to fit.
 */
#include "game/sound/sound_buffer.h"

#include <algorithm>
#include <cmath>

namespace game {

SoundBuffer::SoundBuffer(float seconds, int channels) : m_channels(channels == 2 ? 2 : 1) {
  // Zero or negative seconds still give one silent frame, so a buffer made here is not empty.
  const size_t frames = std::max<size_t>(1, static_cast<size_t>(std::max(0.0f, seconds) * kRate));
  m_samples.assign(frames * static_cast<size_t>(m_channels), 0.0f);
  m_frames = frames;
}

float SoundBuffer::Peak() const {
  float p = 0.0f;
  for (float s : m_samples) p = std::max(p, std::fabs(s));
  return p;
}

void SoundBuffer::FadeEdges(float inSeconds, float outSeconds) {
  const size_t frames = Frames();
  const size_t in = std::min(frames, static_cast<size_t>(std::max(0.0f, inSeconds) * kRate));
  const size_t out = std::min(frames, static_cast<size_t>(std::max(0.0f, outSeconds) * kRate));
  for (size_t i = 0; i < in; ++i)
    for (int c = 0; c < m_channels; ++c) m_samples[i * m_channels + c] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) {
    // The very last frame reaches exactly zero.
    const float g = out > 1 ? static_cast<float>(i) / (out - 1) : 0.0f;
    for (int c = 0; c < m_channels; ++c) m_samples[(frames - 1 - i) * m_channels + c] *= g;
  }
}

std::vector<int16_t> SoundBuffer::ToPcm16(float peak) const {
  std::vector<int16_t> out(m_samples.size(), 0);
  const float p = Peak();
  if (p <= 0.0f) return out;
  // With peak 0.5 and a largest sample of 2.0 the gain is 8191.75, so that sample becomes 16383.5
  // and is stored as 16384.
  const float gain = std::clamp(peak, 0.0f, 1.0f) * 32767.0f / p;
  for (size_t i = 0; i < m_samples.size(); ++i) {
    const float v = std::clamp(m_samples[i] * gain, -32767.0f, 32767.0f);
    // The cast truncates toward zero, so half a step is added away from zero first to round to
    // nearest.
    out[i] = static_cast<int16_t>(v + (v >= 0.0f ? 0.5f : -0.5f));
  }
  return out;
}

}  // namespace game
