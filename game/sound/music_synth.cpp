/*
 * Turns a written song into a finished stereo loop, and holds the three songs the game can ask
 * for. A song is plain data: the chord list sets the number of bars, and the levels and flags
 * choose what the band plays. Rendering mixes pad, bass, mallets and drums bar by bar into one
 * buffer, then lays the melody over the whole loop, adds an echo and fades the edges. The echo and
 * the fade must stay last, because they work on the finished mix.
 */
#include "game/sound/music_synth.h"

#include <algorithm>
#include <cmath>

#include "game/sound/synth_dsp.h"

namespace game {

using Dsp = SynthDsp;

float MusicSynth::LoopSeconds(const Song& song) {
  return static_cast<float>(song.chords.size() * song.beatsPerBar) * 60.0f / song.bpm;
}

SoundBuffer MusicSynth::Render(const Song& song) {
  const float beat = 60.0f / song.bpm;
  const float bar = beat * song.beatsPerBar;
  const float loop = LoopSeconds(song);
  SoundBuffer b(loop, 2);
  // Anything that would ring past the loop's end is shortened to end this much before it.
  const float tailRoom = 0.06f;
  // Caps a length so the sound stops 0.06 s before the loop ends. In a 19.2 s loop, a 2.75 s pad
  // starting at 16.8 s is cut to 2.34 s. A start beyond that point would give a negative length.
  auto fit = [&](float start, float seconds) { return std::fmin(seconds, loop - tailRoom - start); };
  const int bars = static_cast<int>(song.chords.size());

  for (int i = 0; i < bars; ++i) {
    const std::vector<float>& chord = song.chords[i];
    // An empty chord makes the whole bar silent, drums included; the code below reads chord[0] and
    // needs at least one note.
    if (chord.empty()) continue;
    const float t0 = i * bar;
    // Pad: the chord an octave around middle C, held into the next bar so chords overlap softly.
    for (size_t k = 0; k < chord.size(); ++k) {
      // Spreads the notes from left to right: four notes land at -0.3, -0.1, 0.1 and 0.3. The max
      // keeps a one-note chord from dividing by zero, and that note sits at -0.3.
      const float pan = (static_cast<float>(k) / std::max<size_t>(1, chord.size() - 1) - 0.5f) * 0.6f;
      Dsp::Pad(b, t0, Dsp::NoteHz(chord[k]), fit(t0, bar + 0.35f), song.padLevel, pan);
    }
    // Bass: the chord's root in the octave from C2 up (65 to 123 Hz), low but still heard on small speakers.
    const float root = 36.0f + static_cast<float>(static_cast<int>(chord[0]) % 12);
    if (song.bounceBass) {
      // Semitones above the root, one per eighth note: 12 is the octave and 7 the fifth. The
      // modulo below repeats the pattern if a bar has more than eight eighths.
      const float pattern[] = {0, 0, 12, 0, 0, 7, 12, 7};
      for (int e = 0; e < song.beatsPerBar * 2; ++e) {
        const float at = t0 + e * beat * 0.5f;
        Dsp::Bass(b, at, Dsp::NoteHz(root + pattern[e % 8]), fit(at, beat * 0.45f),
                  song.bassLevel * (e % 2 ? 0.75f : 1.0f));
      }
    } else {
      Dsp::Bass(b, t0, Dsp::NoteHz(root), fit(t0, beat * 1.8f), song.bassLevel);
      Dsp::Bass(b, t0 + 2 * beat, Dsp::NoteHz(root), fit(t0 + 2 * beat, beat * 1.3f), song.bassLevel * 0.85f);
      // A quieter fifth on the last offbeat of a four-beat bar leads into the next chord.
      Dsp::Bass(b, t0 + 3.5f * beat, Dsp::NoteHz(root + 7), fit(t0 + 3.5f * beat, beat * 0.45f),
                song.bassLevel * 0.6f);
    }
    // Mallets: an up-and-down arpeggio, or offbeat stabs of the chord.
    if (song.arpeggio) {
      const int order[] = {0, 1, 2, 3, 4, 3, 2, 1};
      // The root an octave up is added on top, so a four-note chord has five tones and the order
      // runs 0 to 4 and back. A three-note chord has only four, and the modulo turns step 4 into
      // the root again.
      std::vector<float> tones = chord;
      tones.push_back(chord[0] + 12.0f);
      for (int e = 0; e < song.beatsPerBar * 2; ++e) {
        const float at = t0 + e * beat * 0.5f;
        const float m = tones[order[e % 8] % tones.size()] + 12.0f;
        Dsp::Mallet(b, at, Dsp::NoteHz(m), fit(at, beat * 0.9f), song.arpLevel * (e % 2 ? 0.7f : 1.0f),
                    e % 2 ? 0.35f : -0.35f);
      }
    } else {
      for (int e = 0; e < song.beatsPerBar; ++e) {
        // The half beat puts each stab between two beats, clear of the kick and clap, which fall
        // on the beat.
        const float at = t0 + (e + 0.5f) * beat;
        for (size_t k = 0; k < chord.size(); ++k)
          Dsp::Mallet(b, at, Dsp::NoteHz(chord[k] + 12.0f), fit(at, beat * 0.4f), song.arpLevel * 0.55f,
                      k % 2 ? 0.3f : -0.3f);
      }
    }
    // Drums.
    const float d = song.drumLevel;
    for (int q = 0; q < song.beatsPerBar; ++q) {
      const float at = t0 + q * beat;
      if (song.drums.kickOnBeats && q % 2 == 0) Dsp::Sweep(b, at, fit(at, 0.3f), 125.0f, 46.0f, 0.03f, 0.11f, d);
      if (song.drums.kickPush && q == 2)
        Dsp::Sweep(b, at + beat * 0.5f, fit(at + beat * 0.5f, 0.25f), 120.0f, 46.0f, 0.03f, 0.09f, d * 0.6f);
      if (song.drums.clapBackbeat && q % 2 == 1) {
        // Three short bursts 9 ms apart, then a longer one at 27 ms, are heard as a single clap
        // with a tail. The number built from bar, beat and hit differs for every burst.
        for (int c = 0; c < 3; ++c)
          Dsp::NoiseBurst(b, at + c * 0.009f, fit(at, 0.03f), 1500.0f, 1.6f, 0.006f, d * 0.9f,
                          1000 + i * 16 + q * 4 + c, 0.1f);
        Dsp::NoiseBurst(b, at + 0.027f, fit(at, 0.25f), 1300.0f, 1.2f, 0.05f, d * 0.7f, 2000 + i * 8 + q, 0.1f);
      }
      if (song.drums.rimBackbeat && q % 2 == 1) {
        const Dsp::Mode rim[] = {{1720, 1.0f, 0.012f}, {830, 0.6f, 0.018f}, {3100, 0.3f, 0.006f}};
        Dsp::Struck(b, at, rim, 3, d * 0.35f, 0.0004f, -0.2f);
      }
      // Two strokes per beat; the second, on the offbeat, is the louder one for both hats and
      // shaker.
      for (int h = 0; h < 2; ++h) {
        const float ht = at + h * beat * 0.5f;
        if (song.drums.hats)
          Dsp::NoiseBurst(b, ht, fit(ht, 0.08f), 8500.0f, 0.8f, h ? 0.022f : 0.014f, d * (h ? 1.5f : 0.9f),
                          3000 + i * 16 + q * 2 + h, 0.3f);
        if (song.drums.shaker)
          Dsp::NoiseBurst(b, ht, fit(ht, 0.1f), 6200.0f, 1.1f, 0.03f, d * (h ? 1.0f : 0.55f),
                          4000 + i * 16 + q * 2 + h, -0.3f);
      }
    }
  }

  // Melody on a bell doubled by a mallet an octave down.
  for (const Note& n : song.melody) {
    const float at = n.beat * beat;
    // A note starting this late would get a zero or negative length from fit, so it is dropped.
    if (at >= loop - tailRoom) continue;
    const float len = fit(at, n.beats * beat);
    // The bell's ring is shortened near the loop's end so it has died away by then.
    const float ring = std::fmin(std::fmin(0.38f, 0.2f + len * 0.2f), (loop - tailRoom - at) / 5.0f);
    Dsp::Bell(b, at, Dsp::NoteHz(n.midi), ring, song.melodyLevel, 2.0f, 2.0f, 0.1f);
    Dsp::Mallet(b, at, Dsp::NoteHz(n.midi - 12.0f), len, song.melodyLevel * 0.45f, 0.1f);
  }

  // A soft ping-pong echo of a dotted eighth gives the mix some air.
  const size_t delay = static_cast<size_t>(beat * 0.75f * SoundBuffer::kRate);
  std::vector<float>& s = b.Samples();
  const size_t frames = b.Frames();
  // Starting at the delay keeps f - delay from wrapping below zero, as both are unsigned. The pass
  // works in place and reads frames that already hold echoes, so a sound returns at 0.22, then
  // about 0.05 of its level, changing sides each time. At 100 BPM the delay is 0.45 s.
  for (size_t f = delay; f < frames; ++f) {
    s[f * 2] += 0.22f * s[(f - delay) * 2 + 1];
    s[f * 2 + 1] += 0.22f * s[(f - delay) * 2];
  }
  // Echoes are written up to the very last frame, past the room fit leaves, so this fade is what
  // brings the loop's end down to silence.
  b.FadeEdges(0.003f, 0.05f);
  return b;
}

MusicSynth::Song MusicSynth::PlaySong() {
  Song s;
  s.bpm = 100.0f;
  const std::vector<float> Fmaj7 = {53, 57, 60, 64}, Dm7 = {50, 53, 57, 60}, Bbmaj7 = {46, 50, 53, 57},
                           C = {48, 52, 55, 60}, Csus = {48, 53, 55, 60};
  s.chords = {Fmaj7, Dm7, Bbmaj7, C, Fmaj7, Dm7, Bbmaj7, Csus};
  // Turns a bar and a beat, both counted from zero, into beats from the top: bar(1, 1.5f) is 5.5.
  // The 4 must match the song's beatsPerBar, left at its default here.
  auto bar = [](int b, float beat) { return b * 4.0f + beat; };
  s.melody = {
      {69, bar(0, 0), 1.5f}, {72, bar(0, 1.5f), 0.5f}, {76, bar(0, 2), 2},
      {74, bar(1, 0), 1},    {72, bar(1, 1), 1},       {69, bar(1, 2), 2},
      {70, bar(2, 0), 1.5f}, {74, bar(2, 1.5f), 0.5f}, {77, bar(2, 2), 1}, {76, bar(2, 3), 1},
      {76, bar(3, 0), 2},    {74, bar(3, 2), 1},       {72, bar(3, 3), 1},
      {72, bar(4, 0), 1},    {77, bar(4, 1), 1},       {76, bar(4, 2), 1}, {72, bar(4, 3), 1},
      {74, bar(5, 0), 1.5f}, {77, bar(5, 1.5f), 0.5f}, {81, bar(5, 2), 2},
      {79, bar(6, 0), 1},    {77, bar(6, 1), 1},       {74, bar(6, 2), 1.5f}, {70, bar(6, 3.5f), 0.5f},
      {72, bar(7, 0), 2},    {76, bar(7, 2), 1},       {67, bar(7, 3), 0.75f},
  };
  // Hats are on by default and must be switched off for the shaker to replace them; the kick on
  // beats 1 and 3 stays on.
  s.drums.hats = false;
  s.drums.shaker = true;
  s.drums.rimBackbeat = true;
  s.drumLevel = 0.4f;
  s.padLevel = 0.11f;
  s.melodyLevel = 0.42f;
  s.bassLevel = 0.42f;
  return s;
}

MusicSynth::Song MusicSynth::HomeSong() {
  Song s;
  s.bpm = 118.0f;
  const std::vector<float> C = {60, 64, 67}, G = {55, 59, 62, 67}, Am = {57, 60, 64}, F = {53, 57, 60, 65};
  s.chords = {C, G, Am, F, C, G, F, G};
  auto bar = [](int b, float beat) { return b * 4.0f + beat; };
  s.melody = {
      {76, bar(0, 0), 0.5f}, {79, bar(0, 0.5f), 0.5f}, {84, bar(0, 1), 1},    {83, bar(0, 2), 0.5f}, {79, bar(0, 2.5f), 1.5f},
      {74, bar(1, 0), 0.5f}, {79, bar(1, 0.5f), 0.5f}, {83, bar(1, 1), 1},    {81, bar(1, 2), 0.5f}, {79, bar(1, 2.5f), 1.5f},
      {84, bar(2, 0), 1},    {83, bar(2, 1), 0.5f},    {81, bar(2, 1.5f), 0.5f}, {76, bar(2, 2), 2},
      {77, bar(3, 0), 0.5f}, {81, bar(3, 0.5f), 0.5f}, {84, bar(3, 1), 1},    {81, bar(3, 2), 1},    {79, bar(3, 3), 1},
      {76, bar(4, 0), 0.5f}, {79, bar(4, 0.5f), 0.5f}, {84, bar(4, 1), 1},    {86, bar(4, 2), 0.5f}, {84, bar(4, 2.5f), 1.5f},
      {83, bar(5, 0), 1},    {81, bar(5, 1), 0.5f},    {79, bar(5, 1.5f), 0.5f}, {74, bar(5, 2), 2},
      {81, bar(6, 0), 1},    {79, bar(6, 1), 0.5f},    {77, bar(6, 1.5f), 0.5f}, {76, bar(6, 2), 1},  {74, bar(6, 3), 1},
      {74, bar(7, 0), 1},    {79, bar(7, 1), 1},       {83, bar(7, 2), 0.75f},
  };
  s.bounceBass = true;
  // With the arpeggio off, arpLevel sets the chord stabs instead, which play at 0.55 of it: 0.3
  // becomes 0.165.
  s.arpeggio = false;
  s.drums.clapBackbeat = true;
  s.drums.kickPush = true;
  s.padLevel = 0.1f;
  s.bassLevel = 0.42f;
  s.arpLevel = 0.3f;
  s.melodyLevel = 0.38f;
  s.drumLevel = 0.45f;
  return s;
}

MusicSynth::Song MusicSynth::ChallengeSong() {
  Song s;
  s.bpm = 100.0f;
  const std::vector<float> Am = {57, 60, 64, 67}, F = {53, 57, 60, 64}, C = {48, 52, 55, 60}, G = {55, 59, 62, 65};
  // The same four chords run twice, while the melody differs between the two passes. Bass and
  // mallets keep the defaults: held roots and the arpeggio.
  s.chords = {Am, F, C, G, Am, F, C, G};
  auto bar = [](int b, float beat) { return b * 4.0f + beat; };
  s.melody = {
      {76, bar(0, 0), 1.5f}, {72, bar(0, 1.5f), 0.5f}, {69, bar(0, 2), 2},
      {72, bar(1, 0), 1},    {77, bar(1, 1), 1},       {76, bar(1, 2), 2},
      {79, bar(2, 0), 1.5f}, {76, bar(2, 1.5f), 0.5f}, {72, bar(2, 2), 2},
      {74, bar(3, 0), 2},    {71, bar(3, 2), 2},
      {76, bar(4, 0), 1},    {79, bar(4, 1), 1},       {81, bar(4, 2), 2},
      {77, bar(5, 0), 1},    {76, bar(5, 1), 1},       {72, bar(5, 2), 2},
      {76, bar(6, 0), 1.5f}, {74, bar(6, 1.5f), 0.5f}, {72, bar(6, 2), 2},
      {71, bar(7, 0), 2},    {74, bar(7, 2), 1},
  };
  s.drums.hats = true;
  s.drums.rimBackbeat = true;
  s.drumLevel = 0.32f;
  s.padLevel = 0.12f;
  s.arpLevel = 0.2f;
  s.melodyLevel = 0.4f;
  s.bassLevel = 0.42f;
  return s;
}

}  // namespace game
