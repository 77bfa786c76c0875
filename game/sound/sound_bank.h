#pragma once
// SoundBank: the game's synthesised clips by AudioClipType, made once per run and kept, and handed to the
// engine's audio under each clip's name. Effects are made at start-up (a few tens of milliseconds); each music
// loop is made when it is first played, so start-up never waits for music that is not needed yet.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/sound/audio_clip_type.h"

namespace game {

class SoundBank {
 public:
  /// Number of AudioClipType values.
  static constexpr int kClipCount = kAudioClipTypeCount;
  /// Name of the calm extra loop kept for the daily challenge (not an AudioClipType).
  static constexpr std::string_view kChallengeMusicName = "SFX_BGM_CHALLENGE";

  /// One synthesised clip: interleaved 16-bit PCM at 44.1 kHz.
  struct Clip {
    std::vector<int16_t> samples;
    int channels = 1;
    int sampleRate = 44100;
    /// Meant to be played looped as music.
    bool loop = false;
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float Seconds() const { return sampleRate > 0 ? static_cast<float>(Frames()) / sampleRate : 0.0f; }
  };

  /// The clip's name ("SFX_WOODIMPACT_1"), which is also the name it is registered under; "" out of range.
  static std::string_view ClipName(AudioClipType type);
  /// Whether the clip is a music loop (SFX_BGM5, SFX_BGM_RANKING).
  static bool IsMusic(AudioClipType type);

  /// Synthesises one clip (not cached).
  static Clip Synthesize(AudioClipType type);
  static Clip SynthesizeChallengeMusic();

  /// The shared bank: every clip synthesised on first use and kept for the rest of the run.
  static SoundBank& Instance();
  const Clip& Get(AudioClipType type);
  const Clip& ChallengeMusic();
  /// Synthesises everything still missing; returns the milliseconds it took (0 when all was cached).
  double SynthesizeAll();
  /// Milliseconds spent synthesising so far.
  double SynthesisMilliseconds() const { return m_millis; }

  /// Registers the effects with engine::Audio under their names now, and makes the music loops (the two
  /// AudioClipType loops and the challenge loop) when first asked for, or now with `musicNow`. False if a
  /// registration failed.
  bool RegisterWithAudio(bool musicNow = false);
  /// Registers one clip by its name (synthesising it if needed); false for a name that is not ours.
  bool RegisterByName(std::string_view name);

 private:
  std::array<Clip, kClipCount> m_clips{};
  std::array<bool, kClipCount> m_ready{};
  Clip m_challenge;
  bool m_challengeReady = false;
  double m_millis = 0.0;
};

}  // namespace game
