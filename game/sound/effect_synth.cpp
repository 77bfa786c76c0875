#include "game/sound/effect_synth.h"

#include <cmath>

#include "game/sound/synth_dsp.h"

namespace game {

using Dsp = SynthDsp;
using Mode = SynthDsp::Mode;

SoundBuffer EffectSynth::WoodImpact1() {
  // A short, bright "tok": a few quickly damped plate modes and a woody click on top.
  SoundBuffer b(0.28f, 1);
  const Mode modes[] = {{690, 1.0f, 0.045f}, {1470, 0.75f, 0.028f}, {2430, 0.5f, 0.016f}, {3720, 0.28f, 0.009f},
                        {240, 0.3f, 0.03f}};
  Dsp::Struck(b, 0.0f, modes, 5, 1.0f, 0.0008f);
  Dsp::NoiseBurst(b, 0.0f, 0.03f, 2600.0f, 1.4f, 0.004f, 1.6f, 12);
  b.FadeEdges(0.0f, 0.02f);
  return b;
}

SoundBuffer EffectSynth::WoodImpact2() {
  // A hollower "tunk" with a small bounce, like a screw settling back.
  SoundBuffer b(0.34f, 1);
  const Mode modes[] = {{430, 1.0f, 0.06f}, {980, 0.65f, 0.035f}, {1720, 0.4f, 0.02f}, {2900, 0.2f, 0.011f},
                        {170, 0.3f, 0.035f}};
  Dsp::Struck(b, 0.0f, modes, 5, 1.0f, 0.001f);
  Dsp::NoiseBurst(b, 0.0f, 0.03f, 1800.0f, 1.2f, 0.005f, 1.3f, 13);
  const Mode bounce[] = {{470, 1.0f, 0.04f}, {1060, 0.55f, 0.022f}, {1860, 0.3f, 0.012f}};
  Dsp::Struck(b, 0.075f, bounce, 3, 0.35f, 0.001f);
  Dsp::NoiseBurst(b, 0.075f, 0.02f, 2000.0f, 1.2f, 0.004f, 0.45f, 14);
  b.FadeEdges(0.0f, 0.02f);
  return b;
}

SoundBuffer EffectSynth::UiClick() {
  // A crisp, friendly tick with a little body under it.
  SoundBuffer b(0.09f, 1);
  const Mode modes[] = {{1750, 1.0f, 0.009f}, {3500, 0.45f, 0.004f}, {620, 0.6f, 0.014f}};
  Dsp::Struck(b, 0.0f, modes, 3, 1.0f, 0.0004f);
  Dsp::NoiseBurst(b, 0.0f, 0.008f, 5000.0f, 1.0f, 0.0015f, 1.2f, 5);
  b.FadeEdges(0.0f, 0.01f);
  return b;
}

SoundBuffer EffectSynth::UiPopup() {
  // A rising whoosh of band-passed noise with a soft "bloop" as the panel lands.
  SoundBuffer b(0.42f, 1);
  Dsp::Noise noise(11);
  Dsp::Svf f;
  const size_t n = b.Frames();
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / n;
    f.Set(350.0f * std::pow(9.0f, t), 2.2f);
    f.Step(noise.Next());
    const float env = std::sin(3.14159265f * std::pow(t, 0.6f));
    b.Add(i, f.band * env * env * 0.9f);
  }
  Dsp::Sweep(b, 0.05f, 0.22f, 330.0f, 990.0f, 0.05f, 0.07f, 0.8f, 0.004f);
  Dsp::Bell(b, 0.13f, 1318.5f, 0.08f, 0.22f, 2.0f, 1.0f);
  b.FadeEdges(0.002f, 0.03f);
  return b;
}

SoundBuffer EffectSynth::HammerSlam() {
  // Heavy thump, a wooden crack, a metallic ring from the hammer head and a crunchy noise tail.
  SoundBuffer b(0.95f, 1);
  Dsp::Sweep(b, 0.0f, 0.95f, 170.0f, 42.0f, 0.05f, 0.16f, 1.0f, 0.001f);
  const Mode wood[] = {{290, 1.0f, 0.05f}, {690, 0.6f, 0.03f}, {1320, 0.35f, 0.02f}};
  Dsp::Struck(b, 0.0f, wood, 3, 0.7f, 0.0005f);
  const Mode metal[] = {{612, 1.0f, 0.35f}, {1689, 0.6f, 0.22f}, {2931, 0.4f, 0.14f}, {4402, 0.25f, 0.09f}};
  Dsp::Struck(b, 0.004f, metal, 4, 0.18f, 0.0005f);
  Dsp::NoiseBurst(b, 0.0f, 0.3f, 1200.0f, 0.8f, 0.04f, 1.5f, 7);
  b.FadeEdges(0.0f, 0.08f);
  return b;
}

SoundBuffer EffectSynth::LightningStrike() {
  // A bright crack of crackling impulses, a sizzle, then a low rolling rumble.
  SoundBuffer b(1.7f, 1);
  Dsp::Noise rnd(808);
  Dsp::NoiseBurst(b, 0.0f, 0.4f, 5200.0f, 0.7f, 0.05f, 1.4f, 21);
  float t = 0.004f;
  for (int i = 0; i < 9; ++i) {
    Dsp::NoiseBurst(b, t, 0.06f, 2500.0f + 4000.0f * rnd.Unit(), 1.5f, 0.006f + 0.01f * rnd.Unit(),
                    1.2f * (1.0f - i / 11.0f), 100 + i);
    t += 0.008f + 0.03f * rnd.Unit();
  }
  Dsp::NoiseBurst(b, 0.02f, 0.9f, 3800.0f, 2.0f, 0.18f, 0.35f, 22);
  // Rumble: brown-ish noise low-passed twice, swelling in and rolling out.
  Dsp::Noise noise(23);
  Dsp::OnePole lp1(160.0f), lp2(110.0f);
  const size_t n = b.Frames();
  const float dt = 1.0f / SoundBuffer::kRate;
  for (size_t i = 0; i < n; ++i) {
    const float s = i * dt;
    const float env = (1.0f - std::exp(-s / 0.05f)) * std::exp(-s / 0.55f);
    const float roll = 0.7f + 0.3f * Dsp::Sine(s * 3.1f + 0.2f);
    b.Add(i, lp2.Low(lp1.Low(noise.Next())) * env * roll * 9.0f);
  }
  Dsp::Sweep(b, 0.0f, 1.0f, 90.0f, 38.0f, 0.2f, 0.3f, 0.5f, 0.01f);
  b.FadeEdges(0.0f, 0.15f);
  return b;
}

SoundBuffer EffectSynth::GameWin() {
  // Rising major arpeggio on bells and mallets, a held chord and a sprinkle of sparkles.
  SoundBuffer b(2.0f, 1);
  const float arp[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    const float at = 0.11f * i;
    Dsp::Mallet(b, at, Dsp::NoteHz(arp[i]), 0.5f, 0.55f);
    Dsp::Bell(b, at, Dsp::NoteHz(arp[i] + 12), 0.25f, 0.18f, 3.5f, 1.6f);
  }
  const float chord[] = {72, 76, 79, 84, 88};
  for (float m : chord) {
    Dsp::Bell(b, 0.48f, Dsp::NoteHz(m), 0.55f, 0.16f, 1.0f, 1.2f);
    Dsp::Mallet(b, 0.48f, Dsp::NoteHz(m - 12), 1.2f, 0.16f);
  }
  Dsp::Bass(b, 0.48f, Dsp::NoteHz(48), 1.1f, 0.35f);
  Dsp::Noise rnd(77);
  const float sparkle[] = {96, 98, 100, 103, 105, 108};  // C7 pentatonic
  for (int i = 0; i < 7; ++i) {
    const float m = sparkle[static_cast<int>(rnd.Unit() * 5.99f)];
    Dsp::Bell(b, 0.55f + 0.09f * i + 0.03f * rnd.Unit(), Dsp::NoteHz(m), 0.12f, 0.08f * (1.0f - i / 9.0f), 2.0f,
              0.8f);
  }
  b.FadeEdges(0.0f, 0.2f);
  return b;
}

SoundBuffer EffectSynth::Spin() {
  // A prize wheel: ratchet ticks that slow down, over a fading whoosh.
  SoundBuffer b(2.3f, 1);
  const float total = 2.05f;
  float t = 0.0f;
  int i = 0;
  while (t < total) {
    const float u = t / total;
    const Mode tick[] = {{2300.0f + 120.0f * (i % 3), 1.0f, 0.006f}, {4100.0f, 0.4f, 0.003f}, {900.0f, 0.5f, 0.01f}};
    Dsp::Struck(b, t, tick, 3, 0.8f - 0.35f * u, 0.0003f);
    t += 0.035f + 0.2f * u * u;
    ++i;
  }
  Dsp::Noise noise(31);
  Dsp::Svf f;
  f.Set(900.0f, 0.8f);
  const size_t n = static_cast<size_t>(total * SoundBuffer::kRate);
  for (size_t k = 0; k < n && k < b.Frames(); ++k) {
    const float u = static_cast<float>(k) / n;
    f.Step(noise.Next());
    const float env = (1.0f - u) * (1.0f - u) * std::fmin(1.0f, u * 30.0f);
    b.Add(k, f.band * env * 0.25f);
  }
  b.FadeEdges(0.0f, 0.05f);
  return b;
}

SoundBuffer EffectSynth::AlertBomb() {
  // Urgent two-tone warning, three times.
  SoundBuffer b(0.95f, 1);
  for (int i = 0; i < 3; ++i) {
    Dsp::Beep(b, 0.3f * i, Dsp::NoteHz(83), 0.12f, 0.8f);         // B5
    Dsp::Beep(b, 0.3f * i + 0.14f, Dsp::NoteHz(78), 0.12f, 0.8f);  // F#5
  }
  return b;
}

SoundBuffer EffectSynth::Beep() {
  SoundBuffer b(0.18f, 1);
  Dsp::Beep(b, 0.0f, Dsp::NoteHz(84), 0.15f, 0.8f);  // C6
  return b;
}

SoundBuffer EffectSynth::BigExplosion() {
  // A deep boom: falling sub sweep, noise whose low-pass closes over the tail, and scattered debris.
  SoundBuffer b(1.9f, 1);
  Dsp::Sweep(b, 0.0f, 1.6f, 95.0f, 30.0f, 0.15f, 0.38f, 1.0f, 0.002f);
  Dsp::Noise noise(41);
  Dsp::OnePole lp(3000.0f), lp2(3000.0f);
  const size_t n = b.Frames();
  const float dt = 1.0f / SoundBuffer::kRate;
  for (size_t i = 0; i < n; ++i) {
    const float s = i * dt;
    if (i % 64 == 0) {
      const float hz = 150.0f + 3200.0f * std::exp(-s / 0.18f);
      lp.SetCutoff(hz);
      lp2.SetCutoff(hz);
    }
    const float env = std::fmin(1.0f, s / 0.004f) * std::exp(-s / 0.42f);
    b.Add(i, lp2.Low(lp.Low(noise.Next())) * env * 2.4f);
  }
  Dsp::Noise rnd(42);
  for (int k = 0; k < 10; ++k)
    Dsp::NoiseBurst(b, 0.05f + 0.6f * rnd.Unit(), 0.08f, 700.0f + 2500.0f * rnd.Unit(), 2.0f, 0.01f,
                    0.25f * rnd.Unit() + 0.05f, 200 + k);
  b.FadeEdges(0.0f, 0.2f);
  return b;
}

SoundBuffer EffectSynth::RewardCount() {
  // A bright coin "ding-ding".
  SoundBuffer b(0.5f, 1);
  Dsp::Bell(b, 0.0f, Dsp::NoteHz(95), 0.12f, 0.5f, 2.0f, 1.4f);    // B6
  Dsp::Bell(b, 0.065f, Dsp::NoteHz(100), 0.2f, 0.6f, 2.0f, 1.4f);  // E7
  const Mode clink[] = {{5200, 1.0f, 0.004f}, {7300, 0.5f, 0.003f}};
  Dsp::Struck(b, 0.0f, clink, 2, 0.3f, 0.0002f);
  Dsp::Struck(b, 0.065f, clink, 2, 0.3f, 0.0002f);
  b.FadeEdges(0.0f, 0.05f);
  return b;
}

}  // namespace game
