#pragma once
// SynthDsp: the small building blocks the clips are made of — table sine, seeded noise, one-pole and
// state-variable filters, and note renderers (struck modes, FM bell, plucked tone, soft pad, drums) that add
// into a SoundBuffer. Everything is deterministic: same arguments, same samples.

#include <cmath>
#include <cstdint>

#include "game/sound/sound_buffer.h"

namespace game {

class SynthDsp {
 public:
  static constexpr float kTwoPi = 6.28318530718f;

  /// sin(2π·phase) for a phase in cycles (any value), from a 4096-entry table with linear interpolation.
  static float Sine(float phase);
  /// A soft sawtooth (eight harmonics falling off as 1/n^1.3) for warm pads, same phase convention.
  static float Soft(float phase);
  /// Frequency of a MIDI note, Hz (69 = A4 = 440 Hz).
  static float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

  /// Seeded white noise in −1..1 (xorshift32).
  struct Noise {
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      return static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
    }
    /// Uniform 0..1.
    float Unit() { return Next() * 0.5f + 0.5f; }
    uint32_t state;
  };

  /// One-pole low-pass; High() gives the matching high-pass of the same input.
  struct OnePole {
    explicit OnePole(float cutoffHz = 1000.0f) { SetCutoff(cutoffHz); }
    void SetCutoff(float hz) { k = 1.0f - std::exp(-kTwoPi * hz / SoundBuffer::kRate); }
    float Low(float x) { return z += k * (x - z); }
    float High(float x) { return x - Low(x); }
    float k = 0.0f;
    float z = 0.0f;
  };

  /// Chamberlin state-variable filter (stable below about a sixth of the sample rate).
  struct Svf {
    void Set(float hz, float q) {
      f = 2.0f * std::sin(3.14159265f * std::fmin(hz, SoundBuffer::kRate / 6.5f) / SoundBuffer::kRate);
      damp = 1.0f / std::fmax(0.5f, q);
    }
    /// Steps the filter; low, band and high outputs are kept.
    void Step(float x) {
      low += f * band;
      high = x - low - damp * band;
      band += f * high;
    }
    float f = 0.1f, damp = 1.0f, low = 0.0f, band = 0.0f, high = 0.0f;
  };

  /// One resonant mode of a struck body: frequency Hz, amplitude, decay time constant in seconds.
  struct Mode {
    float hz;
    float amp;
    float tau;
  };

  /// A struck object as decaying sine modes with a `attack` seconds onset, starting at `start` seconds.
  static void Struck(SoundBuffer& buf, float start, const Mode* modes, int count, float gain, float attack,
                     float pan = 0.0f);
  /// A filtered noise burst: band-pass at `hz` with quality `q`, exponential decay `tau` seconds.
  static void NoiseBurst(SoundBuffer& buf, float start, float seconds, float hz, float q, float tau, float gain,
                         uint32_t seed, float pan = 0.0f);
  /// A sine whose pitch glides exponentially from `hz0` to `hz1` with time constant `glide` seconds, under an
  /// exponential decay `tau` (a kick, a thump, a bloop).
  static void Sweep(SoundBuffer& buf, float start, float seconds, float hz0, float hz1, float glide, float tau,
                    float gain, float attack = 0.002f, float pan = 0.0f);
  /// An FM bell (modulator at `ratio` × the carrier, index falling with the note), decay `tau` seconds.
  static void Bell(SoundBuffer& buf, float start, float hz, float tau, float gain, float ratio = 3.5f,
                   float index = 2.5f, float pan = 0.0f);
  /// A mallet note (fundamental with a quickly fading fourth-partial knock), `seconds` long with release.
  static void Mallet(SoundBuffer& buf, float start, float hz, float seconds, float gain, float pan = 0.0f);
  /// A round plucked bass note with sustain for `seconds` and a short release.
  static void Bass(SoundBuffer& buf, float start, float hz, float seconds, float gain, float pan = 0.0f);
  /// A warm pad note: three detuned soft-saw voices through a low-pass, slow attack and release, `seconds`
  /// long including the release.
  static void Pad(SoundBuffer& buf, float start, float hz, float seconds, float gain, float pan = 0.0f);
  /// A softened square (odd harmonics) tone with short edges, for alerts and beeps.
  static void Beep(SoundBuffer& buf, float start, float hz, float seconds, float gain, float pan = 0.0f);
};

}  // namespace game
