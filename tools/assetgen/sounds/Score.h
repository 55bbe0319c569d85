// A small notation for writing the MIDI pieces by hand: melodies as scale degrees, chord
// progressions as degrees of the key, accompaniment and drums as step patterns. Each piece
// stays readable as music rather than as lists of note numbers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "SoundWriters.h"

// A key: its tonic as a MIDI note and the semitone steps of its seven-note scale.
struct Key {
  int tonic;
  std::array<int, 7> scale;
  // The MIDI note of a 0-based scale degree; degrees below 0 or above 6 fall in other octaves.
  int Pitch(int degree) const;
};
Key MajorKey(int tonic);
Key MinorKey(int tonic);

// A chord built on a 0-based scale degree from stacked thirds of the scale; `raisedThird`
// makes its third a semitone higher (the major dominant of a minor key).
struct Chord {
  int root = 0;
  bool raisedThird = false;
};
// "1 6 4 5^": one chord per token, 1-based degrees, '^' raising the third.
std::vector<Chord> Progression(const std::string& text);

class Score {
 public:
  static constexpr long kBeat = MidiSong::kTicksPerBeat;
  static constexpr long kBar = 4 * kBeat;

  Score(MidiSong& song, Key key) : song_(song), key_(key) {}

  // Tokens of `ticksPerToken` each: a 1-based degree ("5", "8", "0" for the degree below the
  // tonic, "-2"), optionally with '#' or 'b' before it and '!' after it for an accent; '-' holds
  // the note before, '.' rests, '|' marks a bar for the reader only.
  void Melody(int track, long start, long ticksPerToken, const std::string& text, int velocity,
              int octave = 0) const;
  // One character a step over a chord: '1', '3', '5', '7' chord tones, '8' the root an octave
  // up, '9' the ninth, 'p' root and fifth (a power chord), 'c' the whole triad, 'C' the triad
  // with its seventh, '-' holds, '.' rests.
  void Pattern(int track, long start, long ticksPerStep, const Chord& chord,
               const std::string& steps, int velocity, int octave = 0) const;
  // The same step pattern over every chord of a progression, a bar each, from `start`.
  void PatternBars(int track, long start, long ticksPerStep, const std::vector<Chord>& chords,
                   const std::string& steps, int velocity, int octave = 0) const;
  // One character a step on one drum key: 'X' accented, 'x' plain, 'o' a ghost note, '.' rest.
  void Drums(int track, long start, long ticksPerStep, int key, const std::string& steps,
             int velocity) const;
  // The same drum pattern in `bars` bars from `start`, one bar's steps per repetition.
  void DrumBars(int track, long start, int bars, int key, const std::string& steps,
                int velocity) const;

 private:
  std::vector<int> ChordTones(const Chord& chord, char symbol) const;

  MidiSong& song_;
  Key key_;
};

// General MIDI drum keys (channel 9).
namespace drum {
constexpr int kKick = 36, kRim = 37, kSnare = 38, kClap = 39, kClosedHat = 42, kOpenHat = 46,
              kLowTom = 45, kMidTom = 47, kHighTom = 50, kCrash = 49, kRide = 51, kShaker = 70,
              kTriangle = 81;
}
