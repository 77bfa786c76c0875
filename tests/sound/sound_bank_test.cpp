// The synthesised clips: names and numbers, audible and unclipped, deterministic, loops that never click, and
// registration with the engine's audio (music made on first play).

#include "game/sound/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "game/sound/music_synth.h"

namespace {

using game::AudioClipType;
using game::SoundBank;

// Judges the sound bank by measuring its 16-bit samples: peak, RMS level, sign changes and the
// values at the edges stand in for listening. The shared instance hands out clips it keeps, while
// Synthesize makes a fresh one, and comparing the two shows that synthesis is repeatable. Effects
// are mono and end on a zero sample; music is interleaved stereo whose two ends must meet. The
// last test connects the bank to the engine's audio and then takes it out again, since that state
// is static.
constexpr int kAll = SoundBank::kClipCount;

// Casts without a range check, so the name test can ask for 14 and -1, just outside the valid
// numbers, and expect an empty name.
AudioClipType Type(int i) { return static_cast<AudioClipType>(i); }

// Level of the samples in [from, to) as a share of full scale: a steady 16384 gives 0.5. Positions
// count samples, not frames, so in stereo one frame is two positions.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0.0;
  to = std::min(to, s.size());
  // An empty range, or one starting past the end, gives 0 instead of dividing by zero.
  if (to <= from) return 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
}

int PeakAbs(const std::vector<int16_t>& s) {
  int p = 0;
  // Widened to int because the magnitude of -32768 does not fit in int16_t; it comes out as 32768
  // and fails the full-scale check as it should.
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

TEST(SoundBankTest, NamesAndNumbersAreTheGameOnes) {
  struct Row {
    int code;
    const char* name;
    bool music;
  };
  const Row rows[] = {
      {0, "ALERT_BOMB", false},         {1, "BEEP", false},
      {2, "BIG_EXPLOSION", false},      {3, "SFX_BGM5", true},
      {4, "SFX_BGM_RANKING", true},     {5, "SFX_GAME_UI_CLICK", false},
      {6, "SFX_GAME_WIN", false},       {7, "SFX_HAMMER_SLAM", false},
      {8, "SFX_LIGHTNING_STRIKE", false}, {9, "SFX_REWARD_COUNT", false},
      {10, "SFX_SPIN", false},          {11, "SFX_UI_POPUP", false},
      {12, "SFX_WOODIMPACT_1", false},  {13, "SFX_WOODIMPACT_2", false},
  };
  // Ties the table to the clip count, so a new clip fails here until it gets a row with its name
  // and music flag.
  ASSERT_EQ(std::size(rows), static_cast<size_t>(kAll));
  for (const Row& r : rows) {
    EXPECT_EQ(SoundBank::ClipName(Type(r.code)), r.name);
    EXPECT_EQ(SoundBank::IsMusic(Type(r.code)), r.music) << r.name;
  }
  EXPECT_EQ(static_cast<int>(AudioClipType::SFX_WOODIMPACT_2), 13);
  EXPECT_EQ(SoundBank::ClipName(Type(14)), "");
  EXPECT_EQ(SoundBank::ClipName(Type(-1)), "");
}

TEST(SoundBankTest, EveryClipIsAudibleAndNeverClips) {
  SoundBank& bank = SoundBank::Instance();
  for (int i = 0; i < kAll; ++i) {
    const SoundBank::Clip& c = bank.Get(Type(i));
    SCOPED_TRACE(std::string(SoundBank::ClipName(Type(i))));
    EXPECT_EQ(c.sampleRate, 44100);
    ASSERT_GT(c.Frames(), 1000u);
    const int peak = PeakAbs(c.samples);
    EXPECT_LT(peak, 32767) << "a sample sits at full scale";
    EXPECT_GT(peak, 32767 / 3) << "too quiet";
    EXPECT_GT(Rms(c.samples, 0, c.samples.size()), 0.01);
  }
}

TEST(SoundBankTest, EffectsAreShortMonoAndStartAndEndInSilence) {
  SoundBank& bank = SoundBank::Instance();
  for (int i = 0; i < kAll; ++i) {
    if (SoundBank::IsMusic(Type(i))) continue;
    const SoundBank::Clip& c = bank.Get(Type(i));
    SCOPED_TRACE(std::string(SoundBank::ClipName(Type(i))));
    EXPECT_EQ(c.channels, 1);
    EXPECT_FALSE(c.loop);
    EXPECT_LE(c.Seconds(), 2.5f);
    // No click: the first sample is near silence and the last one is silence.
    EXPECT_LT(std::abs(c.samples.front()), 330);
    EXPECT_EQ(c.samples.back(), 0);
  }
}

void ExpectSeamlessLoop(const SoundBank::Clip& c) {
  EXPECT_TRUE(c.loop);
  EXPECT_EQ(c.channels, 2);
  EXPECT_GE(c.Seconds(), 8.0f);
  EXPECT_LE(c.Seconds(), 20.0f);
  // Start and end near zero (under 1 % of full scale) and close to each other, so the wrap does not click.
  const size_t n = c.samples.size();
  // Left and right alternate, so the first frame is samples 0 and 1 and the last is n - 2 and n -
  // 1; each channel is compared with itself.
  for (int ch = 0; ch < 2; ++ch) {
    EXPECT_LT(std::abs(c.samples[ch]), 330);
    EXPECT_LT(std::abs(c.samples[n - 2 + ch]), 330);
    EXPECT_LT(std::abs(c.samples[n - 2 + ch] - c.samples[ch]), 330);
  }
  // The loop opens on a downbeat that rises from silence within its first milliseconds, and the last 5 ms
  // are already quiet.
  const size_t edge = 2 * 44100 / 200;
  // The loop's own overall level is the yardstick, so the limits below do not depend on how loud a
  // song is.
  const double body = Rms(c.samples, 0, n);
  // 2 * 22 samples are 22 frames, about half a millisecond.
  EXPECT_LT(Rms(c.samples, 0, 2 * 22), body * 0.5);
  EXPECT_GT(Rms(c.samples, 0, edge), Rms(c.samples, 0, 2 * 22));
  EXPECT_LT(Rms(c.samples, n - edge, n), body * 0.5);
  // Music all the way through: every second holds sound.
  for (size_t s = 0; s + 2 * 44100 <= n; s += 2 * 44100)
    EXPECT_GT(Rms(c.samples, s, s + 2 * 44100), body * 0.3) << "second " << s / (2 * 44100);
}

TEST(SoundBankTest, MusicLoopsAreSeamless) {
  SoundBank& bank = SoundBank::Instance();
  for (AudioClipType t : {AudioClipType::SFX_BGM5, AudioClipType::SFX_BGM_RANKING}) {
    SCOPED_TRACE(std::string(SoundBank::ClipName(t)));
    ExpectSeamlessLoop(bank.Get(t));
  }
  SCOPED_TRACE("challenge");
  // The challenge loop is not among the numbered clips, so it has its own accessor and the loop
  // above cannot reach it.
  ExpectSeamlessLoop(bank.ChallengeMusic());
}

TEST(SoundBankTest, LoopLengthIsWholeBarsOfItsTempo) {
  const auto song = game::MusicSynth::PlaySong();
  // Eight bars of four beats at 100 beats a minute: 32 * 0.6 = 19.2 s, just within the 20 s limit
  // for loops.
  EXPECT_NEAR(game::MusicSynth::LoopSeconds(song), 8 * 4 * 60.0f / 100.0f, 1e-4f);
  EXPECT_EQ(SoundBank::Instance().Get(AudioClipType::SFX_BGM5).Frames(),
            static_cast<size_t>(game::MusicSynth::LoopSeconds(song) * 44100));
}

TEST(SoundBankTest, SynthesisIsDeterministic) {
  SoundBank& bank = SoundBank::Instance();
  for (int i = 0; i < kAll; ++i) {
    const SoundBank::Clip fresh = SoundBank::Synthesize(Type(i));
    EXPECT_EQ(fresh.samples, bank.Get(Type(i)).samples) << SoundBank::ClipName(Type(i));
  }
}

TEST(SoundBankTest, ClipsAreDistinct) {
  SoundBank& bank = SoundBank::Instance();
  for (int i = 0; i < kAll; ++i)
    for (int j = i + 1; j < kAll; ++j)
      EXPECT_NE(bank.Get(Type(i)).samples, bank.Get(Type(j)).samples)
          << SoundBank::ClipName(Type(i)) << " " << SoundBank::ClipName(Type(j));
}

TEST(SoundBankTest, BeepSoundsAtItsPitch) {
  // C6 = 1046.5 Hz: count rising zero crossings over the steady middle of the beep.
  const SoundBank::Clip& c = SoundBank::Instance().Get(AudioClipType::BEEP);
  // Samples 882 to 5292, a tenth of a second, so the count divided by 0.1 is in Hz. One crossing
  // is worth 10 Hz, and the 3 % tolerance allows about three of them.
  const size_t from = 44100 / 50, to = from + 44100 / 10;  // 20 .. 120 ms
  int rising = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (c.samples[i - 1] < 0 && c.samples[i] >= 0) ++rising;
  EXPECT_NEAR(rising / 0.1, 1046.5, 1046.5 * 0.03);
}

TEST(SoundBankTest, BoomIsDeeperThanCrackAndClick) {
  // Zero-crossing rate over the first 15 ms (where every one of them sounds) tracks where the energy sits.
  auto zcr = [](AudioClipType t) {
    const SoundBank::Clip& c = SoundBank::Instance().Get(t);
    const size_t n = std::min<size_t>(c.samples.size(), 44100 * 15 / 1000);
    int z = 0;
    // Counts sign changes in both directions. The result is a rate per sample rather than a pitch,
    // which is enough for comparing clips.
    for (size_t i = 1; i < n; ++i) z += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
    return static_cast<double>(z) / n;
  };
  EXPECT_LT(zcr(AudioClipType::BIG_EXPLOSION), zcr(AudioClipType::SFX_LIGHTNING_STRIKE));
  EXPECT_LT(zcr(AudioClipType::SFX_WOODIMPACT_2), zcr(AudioClipType::SFX_WOODIMPACT_1));
  EXPECT_LT(zcr(AudioClipType::SFX_WOODIMPACT_1), zcr(AudioClipType::SFX_GAME_UI_CLICK));
}

TEST(SoundBankTest, BankSynthesisesOnceAndKeeps) {
  SoundBank& bank = SoundBank::Instance();
  // Fills in whatever earlier tests have not asked for, so the second call has nothing left to
  // make and reports 0.
  bank.SynthesizeAll();
  const SoundBank::Clip* first = &bank.Get(AudioClipType::SFX_SPIN);
  EXPECT_EQ(bank.SynthesizeAll(), 0.0);
  // The same address shows that the clip was neither rebuilt nor moved, so references from Get
  // stay good across SynthesizeAll.
  EXPECT_EQ(&bank.Get(AudioClipType::SFX_SPIN), first);
  EXPECT_GT(bank.SynthesisMilliseconds(), 0.0);
}

TEST(SoundBankTest, RegistersEffectsNowAndMusicOnFirstPlay) {
  // Set before Open, because SDL reads the variable when it starts audio; the dummy driver needs
  // no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Audio::Open();
  engine::Audio::ClearClips();
  SoundBank& bank = SoundBank::Instance();
  ASSERT_TRUE(bank.RegisterWithAudio());
  EXPECT_TRUE(engine::Audio::HasClip("SFX_WOODIMPACT_1"));
  EXPECT_TRUE(engine::Audio::HasClip("ALERT_BOMB"));
  EXPECT_FALSE(engine::Audio::HasClip("SFX_BGM5"));
  EXPECT_NEAR(engine::Audio::ClipLength("SFX_GAME_WIN"), bank.Get(AudioClipType::SFX_GAME_WIN).Seconds(), 1e-4f);

  // The name is not registered yet, so the engine asks the clip source that the bank installed,
  // and the loop is made at this point.
  engine::Audio::PlayMusic("SFX_BGM5");
  EXPECT_TRUE(engine::Audio::HasClip("SFX_BGM5"));
  EXPECT_EQ(engine::Audio::currentMusic(), "SFX_BGM5");
  // Playback is checked only if a device opened; the registration checks hold either way.
  if (engine::Audio::deviceOpen()) {
    EXPECT_TRUE(engine::Audio::musicPlaying());
    EXPECT_GT(engine::Audio::PlaySound("SFX_GAME_UI_CLICK"), 0);
  }
  engine::Audio::PlayMusic(std::string(SoundBank::kChallengeMusicName));
  EXPECT_TRUE(engine::Audio::HasClip(std::string(SoundBank::kChallengeMusicName)));
  EXPECT_FALSE(bank.RegisterByName("NOT_A_CLIP"));

  engine::Audio::StopMusic();
  // The source and the clips are static in the engine, so they are removed to keep later tests
  // from reaching the bank.
  engine::Audio::SetClipSource(nullptr);
  engine::Audio::ClearClips();
}

}  // namespace
