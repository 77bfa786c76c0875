/*
 * Synthesises the sound bank, then exports each clip and the challenge music as a 16-bit WAV with
 * a PNG of the same name. Synthesis runs before any clip is fetched. Each clip is then written as
 * samples, drawn as a waveform over a spectrogram built from windowed Fourier transforms, and
 * saved through SDL_image. Failures are gathered into one result instead of stopping the run.
 */
#include "tools/artdump/sound_dump.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/raster/rgba.h"
#include "engine/raster/image.h"
#include "game/sound/sound_bank.h"

namespace artdump {

namespace {

// Writes the 44-byte PCM header field by field, then the interleaved samples. Integers go out in
// the host's byte order, which matches WAV on little-endian machines.
bool WriteWav(const game::SoundBank::Clip& clip, const std::filesystem::path& path) {
  FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const uint32_t data = static_cast<uint32_t>(clip.samples.size() * 2);
  const uint16_t ch = static_cast<uint16_t>(clip.channels);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own first 8 bytes, hence 36 header bytes plus the data.
  u32(36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(ch);
  u32(static_cast<uint32_t>(clip.sampleRate));
  // Bytes per second: 44100 Hz stereo gives 44100 × 2 × 2 = 176400.
  u32(static_cast<uint32_t>(clip.sampleRate) * ch * 2);
  u16(static_cast<uint16_t>(ch * 2));
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(data);
  std::fwrite(clip.samples.data(), 2, clip.samples.size(), f);
  return std::fclose(f) == 0;
}

// In-place forward radix-2 transform, unscaled. The length must be a power of two, since both the
// reordering and the doubling passes rely on it.
void Fft(std::vector<std::complex<float>>& a) {
  const size_t n = a.size();
  // Bit-reversal order: j counts with its carry running from the top bit down, so for n = 8 it
  // goes 4, 2, 6, 1, 5, 3, 7. Testing i < j swaps each pair once.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const float ang = -6.2831853f / static_cast<float>(len);
    const std::complex<float> w(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<float> wn(1.0f, 0.0f);
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wn;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wn *= w;
      }
    }
  }
}

// Top third: the waveform (min/max per column); below: a log-frequency spectrogram, 50 Hz .. 16 kHz.
engine::Image Picture(const game::SoundBank::Clip& clip) {
  const int w = 800, waveH = 140, spectrumH = 260, h = waveH + spectrumH;
  engine::Image img(w, h);
  img.Fill(engine::Rgba(0.08f, 0.09f, 0.12f));
  const size_t frames = clip.Frames();
  auto mono = [&](size_t f) {
    float s = 0.0f;
    for (int c = 0; c < clip.channels; ++c) s += clip.samples[f * clip.channels + c];
    return s / (32768.0f * clip.channels);
  };
  for (int x = 0; x < w; ++x) {
    // Clips with fewer frames than columns still get one frame per column; an empty clip skips the
    // loop and draws a flat line.
    const size_t a = frames * x / w, b = std::max(a + 1, frames * (x + 1) / w);
    float lo = 0.0f, hi = 0.0f;
    for (size_t f = a; f < b && f < frames; ++f) {
      lo = std::min(lo, mono(f));
      hi = std::max(hi, mono(f));
    }
    // Loudness runs upwards while y runs downwards: peaks of ±0.5 span rows 35 to 105.
    const int y0 = static_cast<int>(waveH * 0.5f * (1.0f - hi)), y1 = static_cast<int>(waveH * 0.5f * (1.0f - lo));
    for (int y = std::max(0, y0); y <= std::min(waveH - 1, y1); ++y) img.SetPixel(x, y, engine::Rgba(0.4f, 0.85f, 0.6f));
  }
  const size_t n = 2048;
  std::vector<std::complex<float>> buf(n);
  for (int x = 0; x < w; ++x) {
    const size_t centre = frames * x / w;
    for (size_t i = 0; i < n; ++i) {
      // Signed, because the window is centred on the column: at x = 0 it starts at frame -1024.
      // Frames outside the clip count as silence.
      const long f = static_cast<long>(centre) + static_cast<long>(i) - static_cast<long>(n / 2);
      // A Hann window fades both ends, which limits how far a tone smears into other bins.
      const float win = 0.5f - 0.5f * std::cos(6.2831853f * i / (n - 1));
      buf[i] = (f >= 0 && static_cast<size_t>(f) < frames) ? mono(static_cast<size_t>(f)) * win : 0.0f;
    }
    Fft(buf);
    for (int y = 0; y < spectrumH; ++y) {
      // Equal steps in y are equal frequency ratios: row 0 is 16 kHz, row 130 about 894 Hz.
      const float hz = 50.0f * std::pow(320.0f, 1.0f - static_cast<float>(y) / spectrumH);
      const size_t bin = std::min(n / 2 - 1, static_cast<size_t>(hz * n / clip.sampleRate));
      // A full-scale sine peaks near n / 4 after the window, so it reads about 0 dB. The small
      // constant keeps the logarithm finite on silence.
      const float db = 20.0f * std::log10(std::abs(buf[bin]) / (n * 0.25f) + 1e-7f);
      const float t = std::clamp((db + 90.0f) / 90.0f, 0.0f, 1.0f);
      img.SetPixel(x, waveH + y, engine::Rgba::FromHsv(260.0f - 220.0f * t, 0.8f, t));
    }
  }
  return img;
}

bool SavePng(const engine::Image& img, const std::filesystem::path& path) {
  // The surface borrows the image's pixels, so the image must outlive it; freeing the surface
  // leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.Data()), img.Width(), img.Height(), 32,
                                                      img.Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

bool SoundDump::Write(const std::filesystem::path& folder) {
  game::SoundBank& bank = game::SoundBank::Instance();
  const double ms = bank.SynthesizeAll();
  std::printf("synthesised %d clips and the challenge loop in %.1f ms\n", game::SoundBank::kClipCount, ms);
  bool ok = true;
  auto one = [&](const std::string& name, const game::SoundBank::Clip& clip) {
    // Using &= still runs the call after an earlier failure, so the remaining files are attempted.
    ok &= WriteWav(clip, folder / (name + ".wav"));
    ok &= SavePng(Picture(clip), folder / (name + ".png"));
    std::printf("  %-22s %6.2f s %s\n", name.c_str(), clip.Seconds(), clip.channels == 2 ? "stereo" : "mono");
  };
  for (int i = 0; i < game::SoundBank::kClipCount; ++i) {
    const auto type = static_cast<game::AudioClipType>(i);
    one(std::string(game::SoundBank::ClipName(type)), bank.Get(type));
  }
  one(std::string(game::SoundBank::kChallengeMusicName), bank.ChallengeMusic());
  if (!ok) std::fprintf(stderr, "artdump: some sound files could not be written in %s\n", folder.string().c_str());
  return ok;
}

}  // namespace artdump
