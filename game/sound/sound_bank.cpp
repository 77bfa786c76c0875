/*
 * Makes each game sound on first request, keeps it, and hands it to the audio engine under its
 * name. A request by name finds the clip, the getter synthesises it if its ready flag is not set,
 * and the samples are then registered. Effects are registered up front, while music can wait until
 * the engine asks for it through the clip source. Time spent on synthesis adds up in one shared
 * counter, from which the callers take differences.
 */
#include "game/sound/sound_bank.h"

#include <chrono>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "game/sound/effect_synth.h"
#include "game/sound/music_synth.h"

namespace game {

namespace {

// The peak is applied during the conversion to 16-bit samples, so loudness is set here for each
// clip and not in the synths.
SoundBank::Clip Make(const SoundBuffer& buffer, float peak, bool loop) {
  SoundBank::Clip c;
  c.samples = buffer.ToPcm16(peak);
  c.channels = buffer.Channels();
  c.sampleRate = SoundBuffer::kRate;
  c.loop = loop;
  return c;
}

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

// Out of range gives an empty name, unlike AudioClipTypeName, which answers "BEEP".
std::string_view SoundBank::ClipName(AudioClipType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kClipCount ? AudioClipTypeName(type) : std::string_view();
}

bool SoundBank::IsMusic(AudioClipType type) {
  return type == AudioClipType::SFX_BGM5 || type == AudioClipType::SFX_BGM_RANKING;
}

SoundBank::Clip SoundBank::Synthesize(AudioClipType type) {
  // Peak levels balance the clips by ear: UI sounds sit lower than impacts and explosions.
  switch (type) {
    case AudioClipType::ALERT_BOMB: return Make(EffectSynth::AlertBomb(), 0.55f, false);
    case AudioClipType::BEEP: return Make(EffectSynth::Beep(), 0.5f, false);
    case AudioClipType::BIG_EXPLOSION: return Make(EffectSynth::BigExplosion(), 0.9f, false);
    case AudioClipType::SFX_BGM5: return Make(MusicSynth::Render(MusicSynth::PlaySong()), 0.7f, true);
    case AudioClipType::SFX_BGM_RANKING: return Make(MusicSynth::Render(MusicSynth::HomeSong()), 0.7f, true);
    case AudioClipType::SFX_GAME_UI_CLICK: return Make(EffectSynth::UiClick(), 0.55f, false);
    case AudioClipType::SFX_GAME_WIN: return Make(EffectSynth::GameWin(), 0.8f, false);
    case AudioClipType::SFX_HAMMER_SLAM: return Make(EffectSynth::HammerSlam(), 0.9f, false);
    case AudioClipType::SFX_LIGHTNING_STRIKE: return Make(EffectSynth::LightningStrike(), 0.9f, false);
    case AudioClipType::SFX_REWARD_COUNT: return Make(EffectSynth::RewardCount(), 0.6f, false);
    case AudioClipType::SFX_SPIN: return Make(EffectSynth::Spin(), 0.6f, false);
    case AudioClipType::SFX_UI_POPUP: return Make(EffectSynth::UiPopup(), 0.6f, false);
    case AudioClipType::SFX_WOODIMPACT_1: return Make(EffectSynth::WoodImpact1(), 0.8f, false);
    case AudioClipType::SFX_WOODIMPACT_2: return Make(EffectSynth::WoodImpact2(), 0.75f, false);
  }
  // Reached only by a value outside the enum, which gets the same beep as BEEP.
  return Make(EffectSynth::Beep(), 0.5f, false);
}

SoundBank::Clip SoundBank::SynthesizeChallengeMusic() {
  return Make(MusicSynth::Render(MusicSynth::ChallengeSong()), 0.7f, true);
}

SoundBank& SoundBank::Instance() {
  static SoundBank bank;
  return bank;
}

// An out-of-range type is turned into BEEP before the arrays are indexed, so it also shares BEEP's
// stored clip. The returned reference points into the bank and no samples are copied.
const SoundBank::Clip& SoundBank::Get(AudioClipType type) {
  int i = static_cast<int>(type);
  if (i < 0 || i >= kClipCount) i = static_cast<int>(AudioClipType::BEEP);
  if (!m_ready[i]) {
    const auto t0 = std::chrono::steady_clock::now();
    m_clips[i] = Synthesize(static_cast<AudioClipType>(i));
    m_ready[i] = true;
    m_millis += Since(t0);
  }
  return m_clips[i];
}

const SoundBank::Clip& SoundBank::ChallengeMusic() {
  if (!m_challengeReady) {
    const auto t0 = std::chrono::steady_clock::now();
    m_challenge = SynthesizeChallengeMusic();
    m_challengeReady = true;
    m_millis += Since(t0);
  }
  return m_challenge;
}

// Returns only the milliseconds this call added: clips already made cost nothing, so a second call
// returns 0.
double SoundBank::SynthesizeAll() {
  const double before = m_millis;
  for (int i = 0; i < kClipCount; ++i) Get(static_cast<AudioClipType>(i));
  ChallengeMusic();
  return m_millis - before;
}

bool SoundBank::RegisterByName(std::string_view name) {
  const Clip* clip = nullptr;
  // The challenge music has no enum value, so its name is checked apart from the table.
  if (name == kChallengeMusicName) {
    clip = &ChallengeMusic();
  } else {
    // Names are compared before anything is synthesised, so an unknown name costs no rendering and
    // returns false.
    for (int i = 0; i < kClipCount && !clip; ++i)
      if (AudioClipTypeName(static_cast<AudioClipType>(i)) == name) clip = &Get(static_cast<AudioClipType>(i));
  }
  if (!clip) return false;
  return engine::Audio::RegisterClip(std::string(name), clip->samples, clip->sampleRate, clip->channels);
}

bool SoundBank::RegisterWithAudio(bool musicNow) {
  const double before = m_millis;
  bool ok = true;
  // The &= does not short-circuit: one failed registration makes the result false, but the
  // remaining clips are still registered.
  for (int i = 0; i < kClipCount; ++i)
    if (musicNow || !IsMusic(static_cast<AudioClipType>(i))) ok &= RegisterByName(AudioClipTypeName(static_cast<AudioClipType>(i)));
  if (musicNow) ok &= RegisterByName(kChallengeMusicName);
  // Music (and anything registered later by name) is made on first use.
  engine::Audio::SetClipSource([this](const std::string& name) { return RegisterByName(name); });
  const double ms = m_millis - before;
  // Nothing is logged when every clip needed was already made, since no time was added.
  if (ms > 0.0)
    engine::Log::Info("Sound: synthesised " + std::string(musicNow ? "every clip" : "the effects") + " in " +
                      std::to_string(static_cast<int>(ms + 0.5)) + " ms");
  return ok;
}

}  // namespace game
