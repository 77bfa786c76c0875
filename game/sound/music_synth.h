#pragma once
// MusicSynth: seamless music loops played by a small band — warm pad chords, a round bass, mallet
// arpeggios, a bell melody and light drums — from a chord progression and a written melody. Stereo,
// 44.1 kHz, deterministic. Every note has faded out by the loop's end and nothing sounds before its start,
// so the loop point never clicks.

#include <vector>

#include "game/sound/sound_buffer.h"

namespace game {

class MusicSynth {
 public:
  /// One melody note: MIDI pitch, start and length in beats from the top of the loop.
  struct Note {
    float midi;
    float beat;
    float beats;
  };
  /// Which drums play; every flag is a pattern over one bar.
  struct Drums {
    bool kickOnBeats = true;       ///< kick on beats 1 and 3
    bool kickPush = false;         ///< extra kick on the "and" of 3
    bool clapBackbeat = false;     ///< clap on beats 2 and 4
    bool rimBackbeat = false;      ///< soft rim click on beats 2 and 4
    bool hats = true;              ///< eighth-note hats
    bool shaker = false;           ///< eighth-note shaker, accent off the beat
  };
  struct Song {
    float bpm = 100.0f;
    int beatsPerBar = 4;
    /// Chord of each bar as MIDI notes (lowest first); the number of bars is the number of chords.
    std::vector<std::vector<float>> chords;
    std::vector<Note> melody;
    Drums drums;
    /// Bass plays eighth-note bounces instead of roots on 1 and 3.
    bool bounceBass = false;
    /// Arpeggio in eighths (true) or offbeat chord stabs (false).
    bool arpeggio = true;
    float padLevel = 0.16f;
    float bassLevel = 0.5f;
    float arpLevel = 0.22f;
    float melodyLevel = 0.32f;
    float drumLevel = 0.5f;
  };

  /// Length of a song's loop, seconds.
  static float LoopSeconds(const Song& song);
  static SoundBuffer Render(const Song& song);

  /// The level-play loop: relaxed, F major, 100 BPM, 8 bars.
  static Song PlaySong();
  /// The home-screen loop: cheerful, C major, 118 BPM, 8 bars.
  static Song HomeSong();
  /// A calm third loop for the daily challenge: A minor, 100 BPM, 8 bars.
  static Song ChallengeSong();
};

}  // namespace game
