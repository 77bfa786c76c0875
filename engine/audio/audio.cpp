/*
 * Keeps named PCM clips in one shared state and plays them through SDL_mixer, as one-shot effects
 * or as a single music track. Registering stores the samples as given; the first play on an open
 * device converts them to its format, and the result is reused until the clip is replaced or
 * removed, or the device closes. Volumes, switches and the music name are stored even without a
 * device, so a later Open picks them up. Nothing sounds before Open succeeds, and Close frees the
 * converted chunks before it closes the device.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "engine/core/log.h"

namespace engine {

namespace {

// Channel 0 is reserved for music so effects never steal it; the rest form group 1 for oldest-first stealing.
constexpr int kChannelCount = 24;
constexpr int kMusicChannel = 0;
constexpr int kEffectGroup = 1;

// The samples stay after conversion, so a chunk freed by Close can be built again for a device
// with another format. The chunk points into converted without owning it, so that buffer must not
// be resized or freed while the chunk exists.
struct Clip {
  std::vector<int16_t> samples;  // as registered
  int sampleRate = 0;
  int channels = 0;
  size_t frames = 0;
  Mix_Chunk* chunk = nullptr;  // in the device format, made when first needed
  std::vector<uint8_t> converted;
};

struct State {
  bool sdlAudioInit = false;
  bool open = false;
  bool openFailedLogged = false;
  int deviceRate = 0;
  Uint16 deviceFormat = 0;
  int deviceChannels = 0;

  std::map<std::string, Clip, std::less<>> clips;
  std::set<std::string, std::less<>> missingLogged;
  std::function<bool(const std::string&)> source;

  float soundVolume = 1.0f;
  float musicVolume = 1.0f;
  bool soundMuted = false;
  bool musicMuted = false;
  bool paused = false;
  float channelVolume[kChannelCount] = {};  // per-play volume of each effect channel

  std::string music;
  bool musicLoop = true;
  bool musicStarted = false;  // the current music was started on the device (may have finished since)

  int64_t requests = 0;
  std::string lastSound;
};

State& S() {
  static State s;
  return s;
}

// Maps 0..1 to SDL_mixer's 0..128 and rounds to the nearest step: 0.3 gives 38.4 + 0.5, which is
// cut to 38.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Halts, then frees the chunk, then drops the buffer. The mixer reads straight from that buffer,
// so a channel still playing it has to stop first.
void FreeChunk(Clip& clip) {
  if (!clip.chunk) return;
  if (S().open)
    for (int ch = 0; ch < kChannelCount; ++ch)
      if (Mix_GetChunk(ch) == clip.chunk && Mix_Playing(ch)) Mix_HaltChannel(ch);
  Mix_FreeChunk(clip.chunk);
  clip.chunk = nullptr;
  clip.converted.clear();
  clip.converted.shrink_to_fit();
}

// Converts the clip to the device format once; null when that fails (logged).
Mix_Chunk* ChunkFor(const std::string& name, Clip& clip) {
  State& s = S();
  if (!s.open) return nullptr;
  if (clip.chunk) return clip.chunk;
  SDL_AudioCVT cvt;
  // Only a negative result is an error. 0 means the formats already match, and the samples are
  // then used unchanged.
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, s.deviceFormat,
                        static_cast<Uint8>(s.deviceChannels), s.deviceRate) < 0) {
    Log::Error("Audio: cannot convert clip " + name + ": " + SDL_GetError());
    return nullptr;
  }
  const size_t bytes = clip.samples.size() * sizeof(int16_t);
  cvt.len = static_cast<int>(bytes);
  // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
  // the input. len_cvt later tells how much of it is the result.
  clip.converted.assign(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)), 0);
  std::memcpy(clip.converted.data(), clip.samples.data(), bytes);
  cvt.buf = clip.converted.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Log::Error("Audio: cannot convert clip " + name + ": " + SDL_GetError());
    clip.converted.clear();
    return nullptr;
  }
  const Uint32 outLen = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(bytes);
  // The final size is set before the chunk takes the pointer, because Mix_QuickLoad_RAW keeps the
  // pointer and copies nothing.
  clip.converted.resize(outLen);
  clip.chunk = Mix_QuickLoad_RAW(clip.converted.data(), outLen);
  if (!clip.chunk) Log::Error("Audio: cannot make clip " + name + ": " + Mix_GetError());
  return clip.chunk;
}

// The clip of a name, asking the clip source once when it is not registered; null when there is none.
Clip* FindOrMake(const std::string& name) {
  State& s = S();
  auto it = s.clips.find(name);
  // The source must both return true and have registered this very name, or the result is still
  // null. Map nodes do not move, so the returned pointer holds until that clip is erased.
  if (it == s.clips.end() && s.source && s.source(name)) it = s.clips.find(name);
  return it == s.clips.end() ? nullptr : &it->second;
}

// Warns once per name, so a sound asked for every frame does not flood the log. RegisterClip
// forgets the name, so it is reported again if the clip later goes missing.
void LogMissing(std::string_view name) {
  State& s = S();
  if (s.missingLogged.count(name)) return;
  s.missingLogged.emplace(name);
  Log::Warning("Audio: no clip named \"" + std::string(name) + "\"");
}

void ApplyEffectVolumes() {
  State& s = S();
  if (!s.open) return;
  // Each channel's own volume is kept apart from the master, so sounding effects can be rescaled
  // at any time: a channel at 0.5 with the master at 0.5 gives 0.25, mixer volume 32.
  const float master = s.soundMuted ? 0.0f : s.soundVolume;
  for (int ch = 1; ch < kChannelCount; ++ch) Mix_Volume(ch, MixVolume(s.channelVolume[ch] * master));
}

// Starts the current music from its beginning when it should sound and the device is there.
void StartMusicIfWanted() {
  State& s = S();
  if (!s.open || s.music.empty() || s.musicMuted) return;
  auto it = s.clips.find(s.music);
  if (it == s.clips.end()) return;
  Mix_Chunk* chunk = ChunkFor(it->first, it->second);
  if (!chunk) return;
  Mix_Volume(kMusicChannel, MixVolume(s.musicVolume));
  // A loop count of -1 repeats without end; 0 plays the clip once.
  if (Mix_PlayChannel(kMusicChannel, chunk, s.musicLoop ? -1 : 0) < 0) {
    Log::Error("Audio: cannot play music " + s.music + ": " + Mix_GetError());
    return;
  }
  s.musicStarted = true;
  // Starting a channel clears its pause, so music started during a pause is held again here and
  // begins when SetPaused(false) resumes all channels.
  if (s.paused) Mix_Pause(kMusicChannel);
}

}  // namespace

bool Audio::Open() {
  State& s = S();
  if (s.open) return true;
  if (!s.sdlAudioInit) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (!s.openFailedLogged) Log::Warning(std::string("Audio: no audio device, playing silent: ") + SDL_GetError());
      s.openFailedLogged = true;
      return false;
    }
    // Remembered apart from open: if the mixer fails below, the next Open does not initialise SDL
    // audio a second time, and Close still shuts it down.
    s.sdlAudioInit = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (!s.openFailedLogged) Log::Warning(std::string("Audio: no audio device, playing silent: ") + Mix_GetError());
    s.openFailedLogged = true;
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device may not run at the rate or channel count asked for, so clips are converted to what
  // was really opened.
  Mix_QuerySpec(&freq, &format, &channels);
  s.deviceRate = freq;
  s.deviceFormat = format;
  s.deviceChannels = channels;
  Mix_AllocateChannels(kChannelCount);
  Mix_ReserveChannels(1);
  Mix_GroupChannels(1, kChannelCount - 1, kEffectGroup);
  // Must be set before the two calls below, which return at once while the device counts as
  // closed.
  s.open = true;
  ApplyEffectVolumes();
  Log::Info("Audio: device open (" + std::to_string(freq) + " Hz, " + std::to_string(channels) + " channels)");
  // Music asked for before the device existed starts now.
  StartMusicIfWanted();
  return true;
}

// Clips, the music name and the volumes survive, so a later Open rebuilds chunks as needed and
// starts the current music from its beginning.
void Audio::Close() {
  State& s = S();
  if (s.open) {
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : s.clips) FreeChunk(clip);
    Mix_CloseAudio();
    s.open = false;
  }
  s.musicStarted = false;
  if (s.sdlAudioInit) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudioInit = false;
  }
}

bool Audio::deviceOpen() { return S().open; }

bool Audio::RegisterClip(const std::string& name, const int16_t* samples, size_t frames, int sampleRate,
                         int channels) {
  if (name.empty() || !samples || frames == 0 || sampleRate < 8000 || sampleRate > 192000 ||
      (channels != 1 && channels != 2)) {
    Log::Error("Audio: bad clip \"" + name + "\" (" + std::to_string(frames) + " frames, " +
               std::to_string(sampleRate) + " Hz, " + std::to_string(channels) + " channels)");
    return false;
  }
  State& s = S();
  Clip& clip = s.clips[name];
  // Reusing a name replaces its clip, so channels playing the old sound are stopped and its
  // converted form dropped before the samples change.
  FreeChunk(clip);
  // Frames count per channel: 100 stereo frames copy 200 samples.
  clip.samples.assign(samples, samples + frames * static_cast<size_t>(channels));
  clip.frames = frames;
  clip.sampleRate = sampleRate;
  clip.channels = channels;
  s.missingLogged.erase(name);
  // Replacing the current music restarts it with the new sound.
  if (s.music == name && s.musicStarted) {
    s.musicStarted = false;
    StartMusicIfWanted();
  }
  return true;
}

bool Audio::RegisterClip(const std::string& name, const std::vector<int16_t>& samples, int sampleRate,
                         int channels) {
  // A channel count of 0 or less gives 0 frames, which the other overload refuses, so nothing is
  // divided by zero. An incomplete last frame is dropped: 5 stereo samples make 2 frames.
  const size_t frames = channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  return RegisterClip(name, samples.data(), frames, sampleRate, channels);
}

bool Audio::LoadWav(const std::string& name, const std::string& path) {
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) {
    Log::Error("Audio: cannot read " + path + ": " + SDL_GetError());
    return false;
  }
  SDL_AudioCVT cvt;
  // Only the sample format and channel count change here: mono stays mono and anything wider
  // becomes stereo. The file's own rate is kept, and ChunkFor resamples when the clip is first
  // played.
  bool ok = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                              wav.channels > 1 ? 2 : 1, wav.freq) >= 0;
  std::vector<uint8_t> data;
  if (ok) {
    data.assign(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)), 0);
    std::memcpy(data.data(), buf, len);
    cvt.buf = data.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed) ok = SDL_ConvertAudio(&cvt) == 0;
    data.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len);
  }
  SDL_FreeWAV(buf);
  if (!ok) {
    Log::Error("Audio: cannot convert " + path + ": " + SDL_GetError());
    return false;
  }
  const int channels = wav.channels > 1 ? 2 : 1;
  std::vector<int16_t> samples(data.size() / sizeof(int16_t));
  std::memcpy(samples.data(), data.data(), samples.size() * sizeof(int16_t));
  return RegisterClip(name, samples, wav.freq, channels);
}

bool Audio::HasClip(const std::string& name) { return S().clips.count(name) > 0; }

float Audio::ClipLength(const std::string& name) {
  auto it = S().clips.find(name);
  if (it == S().clips.end() || it->second.sampleRate <= 0) return 0.0f;
  return static_cast<float>(it->second.frames) / static_cast<float>(it->second.sampleRate);
}

void Audio::UnregisterClip(const std::string& name) {
  State& s = S();
  auto it = s.clips.find(name);
  if (it == s.clips.end()) return;
  FreeChunk(it->second);
  s.clips.erase(it);
  // The name stays current, so the music can start again once a clip of that name is registered
  // and it is unmuted or the device reopened.
  if (s.music == name) s.musicStarted = false;
}

void Audio::SetClipSource(std::function<bool(const std::string&)> source) { S().source = std::move(source); }

void Audio::ClearClips() {
  State& s = S();
  if (s.open) Mix_HaltChannel(-1);
  for (auto& [name, clip] : s.clips) FreeChunk(clip);
  s.clips.clear();
  s.musicStarted = false;
}

int Audio::PlaySound(const std::string& name, float volume) {
  State& s = S();
  // Counted before any check, so muted, paused and unknown requests count too.
  ++s.requests;
  Clip* clip = FindOrMake(name);
  if (!clip) {
    LogMissing(name);
    return -1;
  }
  // Tested after the lookup, so a missing clip is reported even when silent. Requests made during
  // a pause are dropped, not queued.
  if (s.soundMuted || s.paused || s.soundVolume <= 0.0f || volume <= 0.0f || !s.open) return -1;
  Mix_Chunk* chunk = ChunkFor(name, *clip);
  if (!chunk) return -1;
  // Searches only the effect group, so the music channel is never picked.
  int ch = Mix_GroupAvailable(kEffectGroup);
  if (ch < 0) {
    // Every effect channel busy: the oldest effect gives way.
    ch = Mix_GroupOldest(kEffectGroup);
    if (ch >= 0) Mix_HaltChannel(ch);
  }
  if (ch < 0) return -1;
  // Volume is set before the channel starts so the first buffer is already at the right level.
  s.channelVolume[ch] = std::clamp(volume, 0.0f, 1.0f);
  Mix_Volume(ch, MixVolume(s.channelVolume[ch] * s.soundVolume));
  ch = Mix_PlayChannel(ch, chunk, 0);
  if (ch < 0) return -1;
  s.lastSound = name;
  return ch;
}

void Audio::StopSounds() {
  if (!S().open) return;
  Mix_HaltGroup(kEffectGroup);
}

void Audio::PlayMusic(const std::string& name, bool loop) {
  State& s = S();
  if (s.open && s.musicStarted) Mix_HaltChannel(kMusicChannel);
  s.music = name;
  s.musicLoop = loop;
  // Cleared before the lookup because the clip source may register this very name. RegisterClip
  // would otherwise take that as replacing running music and start it, and the call below would
  // start it a second time.
  s.musicStarted = false;
  if (!FindOrMake(name)) {
    LogMissing(name);
    return;
  }
  StartMusicIfWanted();
}

void Audio::StopMusic() {
  State& s = S();
  if (s.open) Mix_HaltChannel(kMusicChannel);
  s.music.clear();
  s.musicStarted = false;
}

const std::string& Audio::currentMusic() { return S().music; }

// SDL_mixer counts a paused channel as playing, so the pause is tested separately. A track that
// played once and ended gives false although musicStarted is still true.
bool Audio::musicPlaying() {
  State& s = S();
  return s.open && s.musicStarted && !s.musicMuted && !s.paused && s.musicVolume > 0.0f &&
         Mix_Playing(kMusicChannel) && !Mix_Paused(kMusicChannel);
}

// Starts at channel 1 to leave out the music. Effects held by a pause are counted.
int Audio::soundsPlaying() {
  State& s = S();
  if (!s.open) return 0;
  int n = 0;
  for (int ch = 1; ch < kChannelCount; ++ch)
    if (Mix_Playing(ch)) ++n;
  return n;
}

void Audio::SetSoundVolume(float volume) {
  S().soundVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyEffectVolumes();
}

// At 0 the music keeps running silently, so raising the volume picks it up further on, not where
// it was turned down.
void Audio::SetMusicVolume(float volume) {
  State& s = S();
  s.musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (s.open) Mix_Volume(kMusicChannel, MixVolume(s.musicVolume));
}

float Audio::soundVolume() { return S().soundVolume; }
float Audio::musicVolume() { return S().musicVolume; }

// Muted effects are halted, not held, so unmuting does not bring them back.
void Audio::SetSoundMuted(bool muted) {
  State& s = S();
  s.soundMuted = muted;
  // Muting silences what is already sounding too.
  if (muted) StopSounds();
  ApplyEffectVolumes();
}

void Audio::SetMusicMuted(bool muted) {
  State& s = S();
  if (s.musicMuted == muted) return;
  s.musicMuted = muted;
  if (!s.open) return;
  if (muted) {
    // Paused, not halted, so unmuting goes on from the same position.
    if (s.musicStarted) Mix_Pause(kMusicChannel);
  } else if (s.musicStarted && Mix_Paused(kMusicChannel)) {
    // While everything is paused the music stays held; SetPaused(false) resumes it later, as
    // musicMuted is already false by then.
    if (!s.paused) Mix_Resume(kMusicChannel);
  } else if (!s.musicStarted) {
    // Music chosen while muted was never started, so it begins now. A track that already ended
    // matches neither case and stays silent.
    StartMusicIfWanted();
  }
}

void Audio::SetPaused(bool paused) {
  State& s = S();
  if (s.paused == paused) return;
  s.paused = paused;
  if (!s.open) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
    // Muted music stays held.
    if (s.musicMuted && s.musicStarted) Mix_Pause(kMusicChannel);
  }
}

bool Audio::paused() { return S().paused; }

bool Audio::soundMuted() { return S().soundMuted; }
bool Audio::musicMuted() { return S().musicMuted; }
int64_t Audio::soundRequests() { return S().requests; }
const std::string& Audio::lastSoundPlayed() { return S().lastSound; }

}  // namespace engine
