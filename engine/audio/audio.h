#pragma once
// Audio: sound effects and music through SDL_mixer. Clips are registered by name from PCM or WAV files; music is a
// looping clip on a channel of its own. Without an audio device everything still works, silently.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Audio {
 public:
  /// Opens the audio device (44.1 kHz stereo). When none opens, logs once and carries on silent. Idempotent.
  static bool Open();
  static void Close();
  /// An audio device is open and playing.
  static bool deviceOpen();

  /// Registers (or replaces) a clip from signed 16-bit PCM, interleaved when stereo. `frames` counts samples per
  /// channel. False (logged) for bad parameters.
  static bool RegisterClip(const std::string& name, const int16_t* samples, size_t frames, int sampleRate,
                           int channels);
  static bool RegisterClip(const std::string& name, const std::vector<int16_t>& samples, int sampleRate,
                           int channels);
  /// Registers a clip from a WAV file; false (logged) when it cannot be read.
  static bool LoadWav(const std::string& name, const std::string& path);
  static bool HasClip(const std::string& name);
  /// Length of a clip, seconds (0 when unknown).
  static float ClipLength(const std::string& name);
  static void UnregisterClip(const std::string& name);
  static void ClearClips();
  /// Called with the name of a clip that is asked for but not registered; it may register the clip then (clips
  /// made on demand). An empty function removes it.
  static void SetClipSource(std::function<bool(const std::string&)> source);

  /// Plays a clip once at volume × the effects volume. Returns the mixer channel, or -1 when nothing plays
  /// (unknown clip, effects muted or at 0, no device).
  static int PlaySound(const std::string& name, float volume = 1.0f);
  /// Stops every effect.
  static void StopSounds();
  /// Plays a clip on the music channel, looped or once, replacing the current music. Kept as the current music
  /// even while music is muted or there is no device, so unmuting resumes it.
  static void PlayMusic(const std::string& name, bool loop = true);
  static void StopMusic();
  /// Name of the current music ("" none).
  static const std::string& currentMusic();
  /// The music channel is audibly playing.
  static bool musicPlaying();
  /// Effects still sounding.
  static int soundsPlaying();

  /// Volumes 0..1.
  static void SetSoundVolume(float volume);
  static void SetMusicVolume(float volume);
  static float soundVolume();
  static float musicVolume();
  /// Player switches: a muted channel plays nothing.
  static void SetSoundMuted(bool muted);
  static void SetMusicMuted(bool muted);
  static bool soundMuted();
  static bool musicMuted();

  /// Holds every sound and the music where they are (the application went to the background) and lets them go on
  /// again; effects asked for while paused are not played.
  static void SetPaused(bool paused);
  static bool paused();

  /// Effects asked for since start (played or not), for tests and diagnostics.
  static int64_t soundRequests();
  /// Name of the last effect that actually started.
  static const std::string& lastSoundPlayed();
};

}  // namespace engine
