/*
 * Renders notes by adding them sample by sample into a SoundBuffer, so notes drawn over the same
 * frames simply mix. Each renderer turns its start time into a frame, takes an Out placed there,
 * limits its length to the frames left, then advances phases and envelopes as it goes. Phases are
 * counted in cycles and wrapped below 1, because Lut uses them directly as a table position.
 * Decays multiply by a constant factor per step instead of calling exp for each sample. The
 * waveform tables are shared, built on first use and read-only afterwards.
 */
#include "game/sound/synth_dsp.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

constexpr int kTable = 4096;

struct Tables {
  // The extra entry closes the cycle, so interpolating from index 4095 can read index 4096 without
  // a special case.
  std::array<float, kTable + 1> sine{};
  std::array<float, kTable + 1> soft{};
  Tables() {
    for (int i = 0; i <= kTable; ++i) {
      const double ph = 6.283185307179586 * i / kTable;
      sine[i] = static_cast<float>(std::sin(ph));
      double s = 0.0;
      for (int n = 1; n <= 8; ++n) s += std::sin(ph * n) / std::pow(n, 1.3);
      soft[i] = static_cast<float>(s * 0.62);
    }
  }
};

const Tables& T() {
  // A function-local static is built once, on the first call, even when several threads arrive
  // together.
  static const Tables t;
  return t;
}

// Floor without a library call (the default x86-64 target has no rounding instruction).
inline float Frac(float x) {
  // The cast truncates toward zero, so negative fractions need one less: -0.25 gives 0, then -1,
  // and the result is 0.75. The whole part of x must fit an int.
  int i = static_cast<int>(x);
  if (x < static_cast<float>(i)) --i;
  return x - static_cast<float>(i);
}

// Table lookup for a phase already in 0..1.
inline float Lut(const float* table, float phase) {
  const float x = phase * kTable;
  int i = static_cast<int>(x);
  // Frac can round up to exactly 1 for a tiny negative phase. Then x is 4096, i is held at 4095
  // and f is 1, which returns the closing entry instead of reading past it.
  if (i >= kTable) i = kTable - 1;
  const float f = x - static_cast<float>(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

inline size_t FrameAt(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * SoundBuffer::kRate); }

// Frames of a sound that lasts until `tau`-decay has fallen below about -43 dB (the last part fades out), bounded by the buffer.
inline size_t DecayFrames(const SoundBuffer& buf, size_t first, float tau) {
  // Five time constants leave e^-5, about 0.7% of the level. A tau of 0.1 s gives about 22050
  // frames.
  const size_t n = static_cast<size_t>(tau * 5.0f * SoundBuffer::kRate) + 1;
  // The comparison comes before the subtraction because size_t would wrap; a start past the end
  // gives zero frames.
  return std::min(n, buf.Frames() > first ? buf.Frames() - first : 0);
}

// Attack-sustain-release gate: rises over `a`, holds, falls over `r` to end at `len` (frames).
inline float Gate(size_t i, size_t len, size_t a, size_t r) {
  // With len 100, a 10 and r 20, frame 5 gets 0.5, frame 50 gets 1, frame 90 gets 0.5 and frame 99
  // gets 0.05. Where attack and release overlap, the two factors multiply.
  float g = 1.0f;
  if (a > 0 && i < a) g = static_cast<float>(i) / a;
  if (r > 0 && i + r > len) g *= static_cast<float>(len > i ? len - i : 0) / r;
  return g;
}

// Adds samples of one note into a buffer from a start frame, already panned; callers bound their length.
struct Out {
  // Points at the note's first frame, not the buffer's, so Put takes note-relative indexes. It
  // checks no bounds, and resizing the sample vector would leave it dangling.
  float* p;
  int channels;
  float left, right;
  void Put(size_t i, float v) const {
    if (channels == 1) {
      p[i] += v;
    } else {
      p[i * 2] += v * left;
      p[i * 2 + 1] += v * right;
    }
  }
};

Out OutAt(SoundBuffer& buf, size_t first, float pan) {
  Out o{nullptr, buf.Channels(), pan > 0.0f ? 1.0f - pan : 1.0f, pan < 0.0f ? 1.0f + pan : 1.0f};
  // A start beyond the buffer is held at one past the end, a valid pointer to form; the renderers
  // then get a length of zero and write nothing.
  o.p = buf.Samples().data() + std::min(first, buf.Frames()) * static_cast<size_t>(buf.Channels());
  return o;
}

}  // namespace

float SynthDsp::Sine(float phase) { return Lut(T().sine.data(), Frac(phase)); }
float SynthDsp::Soft(float phase) { return Lut(T().soft.data(), Frac(phase)); }

void SynthDsp::Struck(SoundBuffer& buf, float start, const Mode* modes, int count, float gain, float attack,
                      float pan) {
  const size_t first = FrameAt(start);
  const Out out = OutAt(buf, first, pan);
  const float dt = 1.0f / SoundBuffer::kRate;
  const size_t atk = static_cast<size_t>(attack * SoundBuffer::kRate);
  const float* sine = T().sine.data();
  // Modes are rendered one after another over the same frames, each for its own decay length, so a
  // short mode costs little.
  for (int m = 0; m < count; ++m) {
    const Mode& mode = modes[m];
    // The limit is 19845 Hz, just under half the sample rate, above which a sine would alias to a
    // lower pitch. It also keeps the phase step below 1, so one subtraction is enough to wrap it.
    if (mode.hz >= SoundBuffer::kRate * 0.45f) continue;
    const size_t n = DecayFrames(buf, first, mode.tau);
    const float k = std::exp(-dt / mode.tau);
    float env = mode.amp * gain, phase = 0.0f;
    const float inc = mode.hz * dt;
    // The last sixth of the ring fades out so the cut at the end is silent.
    const size_t tail = n / 6 + 1;
    for (size_t i = 0; i < n; ++i) {
      float a = atk > 0 && i < atk ? static_cast<float>(i) / atk : 1.0f;
      // With n 600 the tail is 101 frames: the factor is 100/101 at frame 500 and 1/101 at frame
      // 599.
      if (i + tail > n) a *= static_cast<float>(n - i) / tail;
      out.Put(i, env * a * Lut(sine, phase));
      phase += inc;
      if (phase >= 1.0f) phase -= 1.0f;
      env *= k;
    }
  }
}

void SynthDsp::NoiseBurst(SoundBuffer& buf, float start, float seconds, float hz, float q, float tau, float gain,
                          uint32_t seed, float pan) {
  const size_t first = FrameAt(start);
  const Out out = OutAt(buf, first, pan);
  const size_t n = std::min(FrameAt(seconds), buf.Frames() > first ? buf.Frames() - first : 0);
  Noise noise(seed);
  Svf f;
  // Set caps the centre at kRate / 6.5, about 6785 Hz, to stay in the filter's stable range, so
  // higher values of hz sound the same.
  f.Set(hz, q);
  // The decay runs independently of the length, and there is no release: the burst stops at
  // whatever level env has reached, under 1% of gain once seconds is five times tau.
  const float k = std::exp(-1.0f / (tau * SoundBuffer::kRate));
  const size_t atk = SoundBuffer::kRate / 1000;  // 1 ms, so the burst does not click
  float env = gain;
  for (size_t i = 0; i < n; ++i) {
    f.Step(noise.Next());
    const float a = i < atk ? static_cast<float>(i) / atk : 1.0f;
    out.Put(i, f.band * env * a);
    env *= k;
  }
}

void SynthDsp::Sweep(SoundBuffer& buf, float start, float seconds, float hz0, float hz1, float glide, float tau,
                     float gain, float attack, float pan) {
  const size_t first = FrameAt(start);
  const Out out = OutAt(buf, first, pan);
  const size_t n = std::min(FrameAt(seconds), buf.Frames() > first ? buf.Frames() - first : 0);
  const float dt = 1.0f / SoundBuffer::kRate;
  const float kEnv = std::exp(-dt / tau), kGlide = std::exp(-dt / glide);
  const size_t atk = static_cast<size_t>(attack * SoundBuffer::kRate);
  // A release of 220 frames, about 5 ms, brings the level down even when tau is much longer than
  // the sound.
  const size_t rel = std::min<size_t>(n, SoundBuffer::kRate / 200);
  float env = gain, hz = hz0, phase = 0.0f;
  const float* sine = T().sine.data();
  for (size_t i = 0; i < n; ++i) {
    out.Put(i, env * Gate(i, n, atk, rel) * Lut(sine, phase));
    phase += hz * dt;
    if (phase >= 1.0f) phase -= 1.0f;
    // The gap to hz1 shrinks by the same factor each frame: from 150 to 50 Hz, the pitch is about
    // 87 Hz after glide seconds. Accumulating the phase keeps the wave continuous while the pitch
    // moves.
    hz = hz1 + (hz - hz1) * kGlide;
    env *= kEnv;
  }
}

void SynthDsp::Bell(SoundBuffer& buf, float start, float hz, float tau, float gain, float ratio, float index,
                    float pan) {
  const size_t first = FrameAt(start);
  const Out out = OutAt(buf, first, pan);
  const size_t n = DecayFrames(buf, first, tau);
  const float dt = 1.0f / SoundBuffer::kRate;
  // The modulation index decays about three times as fast as the loudness, so the note starts
  // bright and ends close to a plain sine.
  const float kEnv = std::exp(-dt / tau), kIdx = std::exp(-dt / (tau * 0.35f));
  const size_t atk = SoundBuffer::kRate / 500;
  float env = gain, idx = index, pc = 0.0f, pm = 0.0f;
  const float incC = hz * dt, incM = hz * ratio * dt;
  const float* sine = T().sine.data();
  const size_t tail = n / 6 + 1;
  for (size_t i = 0; i < n; ++i) {
    float a = i < atk ? static_cast<float>(i) / atk : 1.0f;
    if (i + tail > n) a *= static_cast<float>(n - i) / tail;
    const float mod = Lut(sine, pm) * (idx + 0.15f);
    // 0.159 is about 1/(2π) and turns the modulation from radians into cycles: an index of 2.5
    // starts at 2.65 radians, or 0.42 cycles. The sum can be negative or above 1, hence Frac.
    out.Put(i, env * a * Lut(sine, Frac(pc + mod * 0.159f)));
    pc += incC;
    pm += incM;
    if (pc >= 1.0f) pc -= 1.0f;
    if (pm >= 1.0f) pm -= 1.0f;
    env *= kEnv;
    idx *= kIdx;
  }
}

void SynthDsp::Mallet(SoundBuffer& buf, float start, float hz, float seconds, float gain, float pan) {
  const size_t first = FrameAt(start);
  const Out out = OutAt(buf, first, pan);
  const size_t n = std::min(FrameAt(seconds), buf.Frames() > first ? buf.Frames() - first : 0);
  const float dt = 1.0f / SoundBuffer::kRate;
  const float k1 = std::exp(-dt / 0.45f), k4 = std::exp(-dt / 0.05f), k10 = std::exp(-dt / 0.012f);
  const size_t atk = SoundBuffer::kRate / 1000 * 2, rel = std::min<size_t>(n, SoundBuffer::kRate / 20);
  float e1 = gain, e4 = gain * 0.35f, e10 = gain * 0.12f, p1 = 0.0f, p4 = 0.0f, p10 = 0.0f;
  const float* sine = T().sine.data();
  // The highest partial is held at 0.45 cycles per frame to stay below half the sample rate; this
  // takes effect for notes above about 2067 Hz.
  const float i1 = hz * dt, i4 = hz * 3.93f * dt, i10 = std::fmin(0.45f, hz * 9.6f * dt);
  // The knock partials have died away (-45 dB) after 0.25 s; from there on only the fundamental is computed.
  const size_t knock = std::min(n, static_cast<size_t>(0.25f * SoundBuffer::kRate));
  // The index, phase and envelope carry over into the second loop, so the fundamental continues
  // without a jump.
  size_t i = 0;
  for (; i < knock; ++i) {
    const float v = e1 * Lut(sine, p1) + e4 * Lut(sine, p4) + e10 * Lut(sine, p10);
    out.Put(i, v * Gate(i, n, atk, rel));
    p1 += i1;
    p4 += i4;
    p10 += i10;
    if (p1 >= 1.0f) p1 -= 1.0f;
    if (p4 >= 1.0f) p4 -= 1.0f;
    if (p10 >= 1.0f) p10 -= 1.0f;
    e1 *= k1;
    e4 *= k4;
    e10 *= k10;
  }
  for (; i < n; ++i) {
    out.Put(i, e1 * Lut(sine, p1) * Gate(i, n, atk, rel));
    p1 += i1;
    if (p1 >= 1.0f) p1 -= 1.0f;
    e1 *= k1;
  }
}

void SynthDsp::Bass(SoundBuffer& buf, float start, float hz, float seconds, float gain, float pan) {
  const size_t first = FrameAt(start);
  const Out out = OutAt(buf, first, pan);
  const size_t n = std::min(FrameAt(seconds), buf.Frames() > first ? buf.Frames() - first : 0);
  const float dt = 1.0f / SoundBuffer::kRate;
  const float kDecay = std::exp(-dt / 0.18f);
  const size_t atk = SoundBuffer::kRate / 200, rel = std::min<size_t>(n, SoundBuffer::kRate / 12);
  // over is the remaining share of the pluck, falling from 1 toward 0. It fades the second and
  // third harmonics out and lowers body from 1 to 0.65, where the note holds until Gate releases
  // it.
  float over = 1.0f, phase = 0.0f;
  OnePole lp(900.0f);
  const float* sine = T().sine.data();
  for (size_t i = 0; i < n; ++i) {
    // A bright pluck that settles into a round sustain.
    const float body = 0.65f + 0.35f * over;
    // Both harmonics are read from the fundamental's phase, so they stay locked to it, and
    // wrapping that phase by a whole cycle does not disturb them.
    const float v = Lut(sine, phase) + 0.35f * over * Lut(sine, Frac(phase * 2.0f)) +
                    0.12f * over * Lut(sine, Frac(phase * 3.0f));
    out.Put(i, lp.Low(v) * gain * body * Gate(i, n, atk, rel));
    phase += hz * dt;
    if (phase >= 1.0f) phase -= 1.0f;
    over *= kDecay;
  }
}

void SynthDsp::Pad(SoundBuffer& buf, float start, float hz, float seconds, float gain, float pan) {
  const size_t first = FrameAt(start);
  const Out out = OutAt(buf, first, pan);
  const size_t n = std::min(FrameAt(seconds), buf.Frames() > first ? buf.Frames() - first : 0);
  // Each step covers two frames, so dt is doubled. The cutoff passed to OnePole is doubled for the
  // same reason, since SetCutoff assumes the full rate.
  const float dt = 2.0f / SoundBuffer::kRate;
  // The caps keep attack and release from overlapping in short notes: at 0.6 s (26460 frames) they
  // become 8820 and 13230 frames.
  const size_t atk = std::min<size_t>(n / 3, static_cast<size_t>(0.35f * SoundBuffer::kRate));
  const size_t rel = std::min<size_t>(n / 2, static_cast<size_t>(0.5f * SoundBuffer::kRate));
  // Pads hold nothing above a few kHz, so they are computed at half the rate and interpolated: half the cost
  // with the interpolation images far above what they contain. The low-pass runs at that rate too.
  OnePole lp(2.0f * std::min(2400.0f, hz * 5.0f));
  // Different starting phases keep the three voices from lining up at the onset. Their slight
  // detuning, about 221 and 219 Hz around 220, then makes them beat slowly.
  float p0 = 0.0f, p1 = 0.33f, p2 = 0.71f, prev = 0.0f;
  const float i0 = hz * dt, i1 = hz * 1.0045f * dt, i2 = hz * 0.9952f * dt;
  const float* soft = T().soft.data();
  for (size_t i = 0; i < n; i += 2) {
    const float v = lp.Low(Lut(soft, p0) + (Lut(soft, p1) + Lut(soft, p2)) * 0.8f);
    // Smooth (squared) edges so chords cross-fade without bumps.
    const float g = Gate(i, n, atk, rel);
    const float cur = v * gain * g * g;
    // The frame skipped between two computed ones is filled one step late, once both neighbours
    // are known.
    if (i > 0) out.Put(i - 1, 0.5f * (prev + cur));
    out.Put(i, cur);
    prev = cur;
    p0 += i0;
    p1 += i1;
    p2 += i2;
    if (p0 >= 1.0f) p0 -= 1.0f;
    if (p1 >= 1.0f) p1 -= 1.0f;
    if (p2 >= 1.0f) p2 -= 1.0f;
  }
}

void SynthDsp::Beep(SoundBuffer& buf, float start, float hz, float seconds, float gain, float pan) {
  const size_t first = FrameAt(start);
  const Out out = OutAt(buf, first, pan);
  const size_t n = std::min(FrameAt(seconds), buf.Frames() > first ? buf.Frames() - first : 0);
  const float dt = 1.0f / SoundBuffer::kRate;
  // The attack is about 5 ms and the release three times that; the n / 3 cap keeps the release
  // within a very short beep.
  const size_t edge = std::min<size_t>(n / 3, SoundBuffer::kRate / 200);
  float phase = 0.0f;
  const float* sine = T().sine.data();
  for (size_t i = 0; i < n; ++i) {
    // The third and fifth harmonics are weaker than the 1/3 and 1/5 of a true square wave, which
    // softens the tone.
    const float v = Lut(sine, phase) + Lut(sine, Frac(phase * 3.0f)) * 0.2f + Lut(sine, Frac(phase * 5.0f)) * 0.07f;
    out.Put(i, v * gain * Gate(i, n, edge, edge * 3));
    phase += hz * dt;
    if (phase >= 1.0f) phase -= 1.0f;
  }
}

}  // namespace game
