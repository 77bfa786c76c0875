// The synthesis building blocks: table sine accuracy, seeded noise, filters and buffer conversion.

#include "game/sound/synth_dsp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/sound/sound_buffer.h"

namespace {

using game::SoundBuffer;
using game::SynthDsp;

// Checks the signal building blocks against known values: sine, note pitch, seeded noise,
// low-pass, struck modes, panned beeps and conversion to 16 bits. The generators write float
// samples into a SoundBuffer, and ToPcm16 scales the result to a chosen peak. Sample positions in
// the tests are seconds times 44100, doubled for stereo.
TEST(SynthDspTest, TableSineMatchesSine) {
  for (float ph = -2.0f; ph < 2.0f; ph += 0.0137f)
    EXPECT_NEAR(SynthDsp::Sine(ph), std::sin(SynthDsp::kTwoPi * ph), 1e-5f) << ph;
}

TEST(SynthDspTest, NoteFrequencies) {
  // Note 69 is A at 440 Hz and twelve steps double the pitch, so 81 gives 880.
  EXPECT_NEAR(SynthDsp::NoteHz(69), 440.0f, 1e-3f);
  EXPECT_NEAR(SynthDsp::NoteHz(60), 261.626f, 1e-2f);
  EXPECT_NEAR(SynthDsp::NoteHz(81), 880.0f, 1e-2f);
}

TEST(SynthDspTest, NoiseIsSeededAndBounded) {
  SynthDsp::Noise a(7), b(7), c(8);
  double sum = 0.0;
  bool differs = false;
  for (int i = 0; i < 10000; ++i) {
    const float x = a.Next();
    EXPECT_EQ(x, b.Next());
    differs |= x != c.Next();
    EXPECT_GE(x, -1.0f);
    EXPECT_LE(x, 1.0f);
    sum += x;
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(sum / 10000, 0.0, 0.03);
}

TEST(SynthDspTest, OnePoleLowPassPassesLowAndDampsHigh) {
  auto gain = [](float hz) {
    SynthDsp::OnePole lp(500.0f);
    float peak = 0.0f;
    for (int i = 0; i < 44100; ++i) {
      const float y = lp.Low(std::sin(SynthDsp::kTwoPi * hz * i / 44100.0f));
      // Only the second half counts, after the filter's starting transient has died away.
      if (i > 22050) peak = std::fmax(peak, std::fabs(y));
    }
    return peak;
  };
  EXPECT_GT(gain(50.0f), 0.95f);
  EXPECT_LT(gain(8000.0f), 0.1f);
}

TEST(SynthDspTest, StruckModeDecaysAndFadesToSilence) {
  SoundBuffer b(1.0f, 1);
  const SynthDsp::Mode m[] = {{440.0f, 1.0f, 0.05f}};
  SynthDsp::Struck(b, 0.1f, m, 1, 1.0f, 0.001f);
  const auto& s = b.Samples();
  EXPECT_EQ(s[4409], 0.0f) << "nothing before the start";
  float early = 0.0f, late = 0.0f;
  for (int i = 4410; i < 4410 + 441; ++i) early = std::fmax(early, std::fabs(s[i]));
  // Measured 0.1 s after the early window; with a decay time of 0.05 s the level should be down to
  // e^-2, about 0.135 of it.
  for (int i = 4410 + 4410; i < 4410 + 4851; ++i) late = std::fmax(late, std::fabs(s[i]));
  EXPECT_GT(early, 0.8f);
  EXPECT_LT(late, early * std::exp(-0.1f / 0.05f) * 1.1f);
  EXPECT_EQ(s[44099], 0.0f) << "the ring ends inside its own length";
}

TEST(SynthDspTest, PanPlacesSoundInStereo) {
  SoundBuffer b(0.1f, 2);
  SynthDsp::Beep(b, 0.0f, 440.0f, 0.05f, 1.0f, -1.0f);
  double left = 0.0, right = 0.0;
  for (size_t f = 0; f < b.Frames(); ++f) {
    left += std::fabs(b.Samples()[f * 2]);
    right += std::fabs(b.Samples()[f * 2 + 1]);
  }
  EXPECT_GT(left, 100.0);
  EXPECT_EQ(right, 0.0);
}

TEST(SynthDspTest, ToPcm16ScalesToPeakAndKeepsSilence) {
  SoundBuffer b(0.01f, 1);
  // A silent buffer has a peak of 0 to scale by, and must stay zeros.
  EXPECT_EQ(b.ToPcm16(0.9f), std::vector<int16_t>(b.Frames(), 0));
  b.Samples()[10] = 4.0f;
  b.Samples()[20] = -2.0f;
  // The loudest sample, 4.0, is mapped to half of full scale, 16384; -2.0 follows in proportion to
  // -8192.
  const auto pcm = b.ToPcm16(0.5f);
  EXPECT_EQ(pcm[10], 16384);
  EXPECT_EQ(pcm[20], -8192);
  b.FadeEdges(0.0f, 0.01f);
  EXPECT_EQ(b.Samples().back(), 0.0f);
}

}  // namespace
