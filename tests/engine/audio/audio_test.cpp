// Audio on the dummy driver: clips from PCM, effects, looping music, volumes, mutes and the missing-clip path.

#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::Audio;

// Runs the static Audio class against SDL's dummy driver and checks it through its own queries
// and, for volume and pause, through SDL_mixer's channels. Tone makes a 440 Hz wave, clips are
// registered from it by name, and PlaySound and PlayMusic then refer to that name; music has
// channel 0 and effects the ones above it. Audio's state outlasts a test, so the fixture puts it
// back to a known start each time and collects log lines for counting. Playback runs in real time,
// so some tests wait on the clock.
std::vector<int16_t> Tone(float seconds, int rate = 22050, int channels = 1) {
  const size_t frames = static_cast<size_t>(seconds * rate);
  // Samples are interleaved, one per channel for each frame. 0.05 s of stereo at 22050 Hz gives
  // 1102 frames, the half frame being cut off, and so 2204 samples.
  std::vector<int16_t> s(frames * channels);
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[i * channels + c] = static_cast<int16_t>(8000 * std::sin(6.2831853 * 440.0 * i / rate));
  return s;
}

class AudioTest : public ::testing::Test {
 protected:
  // The driver is chosen before Open, since SDL reads the variable when its audio starts. The sink
  // goes in first so that messages from Open are caught as well. The mutes, pause and volumes are
  // reset because tests change them and Audio keeps them.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(Audio::Open());
    Audio::ClearClips();
    Audio::StopMusic();
    Audio::SetSoundMuted(false);
    Audio::SetMusicMuted(false);
    Audio::SetPaused(false);
    Audio::SetSoundVolume(1.0f);
    Audio::SetMusicVolume(1.0f);
  }
  void TearDown() override {
    Audio::StopSounds();
    Audio::StopMusic();
    Audio::ClearClips();
    // The sink captured this fixture, so it must be removed before the fixture is destroyed.
    engine::Log::SetSink(nullptr);
  }
  // Counts the lines that contain the text, not its occurrences, so a line that names a clip twice
  // counts once.
  int Count(const std::string& needle) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.find(needle) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines;
};

TEST_F(AudioTest, RegisteredClipPlaysOnAnEffectChannel) {
  ASSERT_TRUE(Audio::RegisterClip("tone", Tone(0.5f), 22050, 1));
  EXPECT_TRUE(Audio::HasClip("tone"));
  EXPECT_NEAR(Audio::ClipLength("tone"), 0.5f, 1e-3f);
  // The counter is not reset by the fixture, so it is compared with an earlier reading.
  const int64_t before = Audio::soundRequests();
  const int ch = Audio::PlaySound("tone");
  EXPECT_GT(ch, 0) << "channel 0 belongs to music";
  EXPECT_EQ(Audio::soundRequests(), before + 1);
  EXPECT_EQ(Audio::lastSoundPlayed(), "tone");
  EXPECT_EQ(Audio::soundsPlaying(), 1);
  Audio::StopSounds();
  EXPECT_EQ(Audio::soundsPlaying(), 0);
}

TEST_F(AudioTest, ShortEffectFinishesByItself) {
  ASSERT_TRUE(Audio::RegisterClip("blip", Tone(0.02f), 22050, 1));
  ASSERT_GT(Audio::PlaySound("blip"), 0);
  // The dummy device consumes audio in real time; 20 ms of sound is gone well within two seconds.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // The deadline turns an effect that does not end into a failed check instead of an endless wait.
  while (Audio::soundsPlaying() > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(Audio::soundsPlaying(), 0);
}

TEST_F(AudioTest, MissingClipLogsOnceAndPlaysNothing) {
  EXPECT_EQ(Audio::PlaySound("no_such_clip"), -1);
  EXPECT_EQ(Audio::PlaySound("no_such_clip"), -1);
  EXPECT_EQ(Audio::soundsPlaying(), 0);
  // Two requests for the same missing name leave one line, so a sound asked for again and again
  // does not flood the log.
  EXPECT_EQ(Count("no_such_clip"), 1);
  Audio::PlayMusic("no_such_music");
  EXPECT_FALSE(Audio::musicPlaying());
  EXPECT_EQ(Count("no_such_music"), 1);
}

TEST_F(AudioTest, BadClipParametersAreRefused) {
  const auto tone = Tone(0.1f);
  // One parameter is wrong at a time: an empty name, three channels, a rate of 100 Hz, and no
  // samples at all. Each refusal has to log, hence at least four lines below.
  EXPECT_FALSE(Audio::RegisterClip("", tone, 22050, 1));
  EXPECT_FALSE(Audio::RegisterClip("x", tone, 22050, 3));
  EXPECT_FALSE(Audio::RegisterClip("x", tone, 100, 1));
  EXPECT_FALSE(Audio::RegisterClip("x", std::vector<int16_t>{}, 22050, 1));
  EXPECT_FALSE(Audio::HasClip("x"));
  EXPECT_GE(Count("bad clip"), 4);
}

TEST_F(AudioTest, MutedEffectsPlayNothingAndStopWhatSounds) {
  ASSERT_TRUE(Audio::RegisterClip("tone", Tone(1.0f), 22050, 1));
  ASSERT_GT(Audio::PlaySound("tone"), 0);
  Audio::SetSoundMuted(true);
  EXPECT_TRUE(Audio::soundMuted());
  EXPECT_EQ(Audio::soundsPlaying(), 0);
  // A request made while muted is dropped with -1, and the effect that was sounding has already
  // been stopped. Sound after unmuting comes from a new PlaySound.
  EXPECT_EQ(Audio::PlaySound("tone", 0.8f), -1);
  EXPECT_EQ(Audio::soundsPlaying(), 0);
  Audio::SetSoundMuted(false);
  EXPECT_GT(Audio::PlaySound("tone"), 0);
}

TEST_F(AudioTest, EffectVolumeScalesChannelVolume) {
  ASSERT_TRUE(Audio::RegisterClip("tone", Tone(1.0f), 22050, 1));
  Audio::SetSoundVolume(0.5f);
  const int ch = Audio::PlaySound("tone", 0.5f);
  ASSERT_GT(ch, 0);
  // Passing -1 reads the volume without changing it, on the mixer's scale of 0 to 128. The overall
  // 0.5 times the effect's own 0.5 gives 32; the tolerance allows for rounding to a whole step.
  EXPECT_NEAR(Mix_Volume(ch, -1), 128 * 0.25, 1.0);
  // The overall volume also reaches an effect already sounding, which keeps its own 0.5 and so
  // moves from 32 to 64.
  Audio::SetSoundVolume(1.0f);
  EXPECT_NEAR(Mix_Volume(ch, -1), 128 * 0.5, 1.0);
  // At volume 0 an effect is refused outright instead of taking a channel in silence.
  Audio::SetSoundVolume(0.0f);
  EXPECT_EQ(Audio::PlaySound("tone"), -1);
  // Values above the range are held at 1.
  Audio::SetSoundVolume(7.0f);
  EXPECT_FLOAT_EQ(Audio::soundVolume(), 1.0f);
}

TEST_F(AudioTest, MusicLoopsUntilStopped) {
  ASSERT_TRUE(Audio::RegisterClip("loop", Tone(0.05f, 22050, 2), 22050, 2));
  Audio::PlayMusic("loop", true);
  EXPECT_EQ(Audio::currentMusic(), "loop");
  EXPECT_TRUE(Audio::musicPlaying());
  // Several times the clip's length later it still plays: it loops.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(Audio::musicPlaying());
  EXPECT_EQ(Audio::soundsPlaying(), 0) << "music is not an effect";
  // Stopping forgets the music's name, unlike muting, which keeps it so that the music can come
  // back.
  Audio::StopMusic();
  EXPECT_FALSE(Audio::musicPlaying());
  EXPECT_EQ(Audio::currentMusic(), "");
}

TEST_F(AudioTest, MusicPlayedOnceEnds) {
  ASSERT_TRUE(Audio::RegisterClip("jingle", Tone(0.03f), 22050, 1));
  Audio::PlayMusic("jingle", false);
  EXPECT_TRUE(Audio::musicPlaying());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (Audio::musicPlaying() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(Audio::musicPlaying());
}

TEST_F(AudioTest, MutedMusicIsKeptAndResumes) {
  ASSERT_TRUE(Audio::RegisterClip("loop", Tone(0.5f), 22050, 1));
  // Music asked for while muted is remembered but not heard: currentMusic names it while
  // musicPlaying stays false. Unmuting is then enough to start it, with no second PlayMusic.
  Audio::SetMusicMuted(true);
  Audio::PlayMusic("loop");
  EXPECT_EQ(Audio::currentMusic(), "loop");
  EXPECT_FALSE(Audio::musicPlaying());
  Audio::SetMusicMuted(false);
  EXPECT_TRUE(Audio::musicPlaying());
  Audio::SetMusicMuted(true);
  EXPECT_FALSE(Audio::musicPlaying());
  Audio::SetMusicMuted(false);
  EXPECT_TRUE(Audio::musicPlaying());
}

TEST_F(AudioTest, PauseHoldsEverythingAndResumes) {
  ASSERT_TRUE(Audio::RegisterClip("loop", Tone(0.5f), 22050, 1));
  ASSERT_TRUE(Audio::RegisterClip("tone", Tone(1.0f), 22050, 1));
  Audio::PlayMusic("loop");
  const int ch = Audio::PlaySound("tone");
  ASSERT_GT(ch, 0);
  Audio::SetPaused(true);
  EXPECT_TRUE(Audio::paused());
  EXPECT_FALSE(Audio::musicPlaying());
  EXPECT_TRUE(Mix_Paused(ch));
  EXPECT_EQ(Audio::PlaySound("tone"), -1) << "nothing new starts while paused";
  // Pause and mute hold the music independently, and it sounds when neither applies. Muting during
  // the pause therefore keeps it silent after the resume, until the mute is lifted as well.
  Audio::SetMusicMuted(true);
  Audio::SetPaused(false);
  EXPECT_FALSE(Mix_Paused(ch)) << "the effect goes on";
  EXPECT_FALSE(Audio::musicPlaying()) << "muted music stays held";
  Audio::SetMusicMuted(false);
  EXPECT_TRUE(Audio::musicPlaying());
  // Music asked for while paused waits for the resume.
  Audio::SetPaused(true);
  Audio::PlayMusic("loop");
  EXPECT_FALSE(Audio::musicPlaying());
  Audio::SetPaused(false);
  EXPECT_TRUE(Audio::musicPlaying());
}

TEST_F(AudioTest, MusicVolumeZeroIsNotAudible) {
  ASSERT_TRUE(Audio::RegisterClip("loop", Tone(0.5f), 22050, 1));
  Audio::PlayMusic("loop");
  Audio::SetMusicVolume(0.45f);
  // Music is on channel 0, and 0.45 of 128 is 57.6, hence the tolerance of one step.
  EXPECT_NEAR(Mix_Volume(0, -1), 128 * 0.45, 1.0);
  Audio::SetMusicVolume(0.0f);
  // Volume 0 reports the music as not playing but does not drop it: raising the volume brings it
  // back without another PlayMusic.
  EXPECT_FALSE(Audio::musicPlaying());
  Audio::SetMusicVolume(1.0f);
  EXPECT_TRUE(Audio::musicPlaying());
}

TEST_F(AudioTest, ReplacingAClipWhilePlayingIsSafe) {
  ASSERT_TRUE(Audio::RegisterClip("tone", Tone(1.0f), 22050, 1));
  ASSERT_GT(Audio::PlaySound("tone"), 0);
  // The first version is still sounding when its name is given new samples, so the old ones must
  // not be released while the mixer reads them. The new length follows the new rate: 8820 frames
  // at 44100 Hz is 0.2 s.
  ASSERT_TRUE(Audio::RegisterClip("tone", Tone(0.2f, 44100), 44100, 1));
  EXPECT_NEAR(Audio::ClipLength("tone"), 0.2f, 1e-3f);
  EXPECT_GT(Audio::PlaySound("tone"), 0);
  Audio::UnregisterClip("tone");
  EXPECT_FALSE(Audio::HasClip("tone"));
  EXPECT_EQ(Audio::PlaySound("tone"), -1);
}

TEST_F(AudioTest, ManyEffectsStealTheOldestChannel) {
  ASSERT_TRUE(Audio::RegisterClip("tone", Tone(2.0f), 22050, 1));
  for (int i = 0; i < 40; ++i) EXPECT_GT(Audio::PlaySound("tone"), 0) << i;
  // The clip lasts 2 s, so none ends during the loop. 23 effects fill the channels and the other
  // 17 requests each take over one already in use, still returning a valid channel.
  EXPECT_EQ(Audio::soundsPlaying(), 23);
}

TEST_F(AudioTest, WavFileRoundTrip) {
  // A minimal 16-bit mono WAV written by hand.
  const auto tone = Tone(0.1f, 16000);
  const std::string path = ::testing::TempDir() + "audio_test_tone.wav";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  // Size of the samples in bytes: 1600 samples of two bytes make 3200. The RIFF size below adds
  // the 36 header bytes that follow it, giving 3236.
  const uint32_t data = static_cast<uint32_t>(tone.size() * 2);
  std::fwrite("RIFF", 1, 4, f); u32(36 + data); std::fwrite("WAVEfmt ", 1, 8, f);
  // The format block: its length of 16 bytes, PCM, one channel, 16000 frames a second, 32000 bytes
  // a second, 2 bytes a frame, 16 bits a sample.
  u32(16); u16(1); u16(1); u32(16000); u32(32000); u16(2); u16(16);
  std::fwrite("data", 1, 4, f); u32(data); std::fwrite(tone.data(), 2, tone.size(), f);
  // Closed before loading, so that buffered bytes are in the file.
  std::fclose(f);
  ASSERT_TRUE(Audio::LoadWav("wav", path));
  EXPECT_NEAR(Audio::ClipLength("wav"), 0.1f, 1e-3f);
  EXPECT_FALSE(Audio::LoadWav("broken", path + ".missing"));
  EXPECT_FALSE(Audio::HasClip("broken"));
}

TEST_F(AudioTest, WithoutADeviceEverythingRunsSilent) {
  ASSERT_TRUE(Audio::RegisterClip("tone", Tone(0.5f), 22050, 1));
  // The device has to be closed before the driver is changed, so that the next Open really tries
  // the new one. The clip registered above outlives the close, as the last check plays it without
  // registering it again.
  Audio::Close();
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  EXPECT_FALSE(Audio::Open());
  // The second failing attempt is there for the count below: it must not log again.
  EXPECT_FALSE(Audio::Open());
  EXPECT_FALSE(Audio::deviceOpen());
  EXPECT_EQ(Count("playing silent"), 1) << "the missing device is reported once";
  EXPECT_EQ(Audio::PlaySound("tone"), -1);
  Audio::PlayMusic("tone");
  // Without a device the request for music is still kept, which is what lets the later Open start
  // it.
  EXPECT_EQ(Audio::currentMusic(), "tone");
  EXPECT_FALSE(Audio::musicPlaying());
  // Once a device appears, the music asked for starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(Audio::Open());
  EXPECT_TRUE(Audio::musicPlaying());
  EXPECT_GT(Audio::PlaySound("tone"), 0);
}

}  // namespace
