/*
 * Turns compact text notation into notes on a MidiSong. Key maps 0-based scale degrees to MIDI
 * pitches, and Progression parses chord tokens. A Score holds a song reference and a key, and
 * writes melodies, chord patterns and drum patterns through song_.Note. PatternBars and DrumBars
 * repeat one bar's pattern at kBar spacing.
 */
#include "sounds/Score.h"

#include <algorithm>
#include <sstream>

namespace {

// Keeps velocities in 1…127, so a halved ghost note never reaches 0 and an accent never passes the
// MIDI limit.
int Clamp7(int v) { return std::clamp(v, 1, 127); }

// Floor division, so that degrees below the tonic land in the octave below.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int Key::Pitch(int degree) const {
  // In a major key, degree -1 gives octave -1 and scale index 6, so the pitch is tonic - 12 + 11,
  // one semitone under the tonic.
  const int octave = FloorDiv(degree, 7);
  return tonic + 12 * octave + scale[std::size_t(degree - 7 * octave)];
}

Key MajorKey(int tonic) { return {tonic, {0, 2, 4, 5, 7, 9, 11}}; }
Key MinorKey(int tonic) { return {tonic, {0, 2, 3, 5, 7, 8, 10}}; }

std::vector<Chord> Progression(const std::string& text) {
  std::vector<Chord> chords;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    // stoi reads the leading number and ignores a trailing '^', so "5^" becomes root 4 with a
    // raised third.
    chords.push_back({std::stoi(token) - 1, token.back() == '^'});
  }
  return chords;
}

void Score::Melody(int track, long start, long ticksPerToken, const std::string& text, int velocity,
                   int octave) const {
  std::string spaced = text;
  std::replace(spaced.begin(), spaced.end(), '|', ' ');
  std::istringstream in(spaced);
  std::string token;
  long tick = start;
  int pitch = -1, accent = 0;
  long noteStart = 0, noteLength = 0;
  // A note is written only once its length is known: when the next note or rest token arrives, or
  // at the end of the text.
  auto flush = [&] {
    if (pitch >= 0) song_.Note(track, noteStart, noteLength, pitch, Clamp7(velocity + accent));
    pitch = -1;
  };
  while (in >> token) {
    // A hold after a rest only lengthens a note that flush will not write, since pitch is -1.
    if (token == "-") {
      noteLength += ticksPerToken;
    } else {
      flush();
      if (token != ".") {
        int shift = 0;
        std::size_t at = 0;
        if (token[0] == '#') shift = 1, at = 1;
        if (token[0] == 'b') shift = -1, at = 1;
        // stoi stops at the '!', so "5!" is degree 4 with the +14 accent.
        accent = token.back() == '!' ? 14 : 0;
        const int degree = std::stoi(token.substr(at)) - 1;
        pitch = key_.Pitch(degree) + shift + 12 * octave;
        noteStart = tick;
        noteLength = ticksPerToken;
      }
    }
    tick += ticksPerToken;
  }
  flush();
}

std::vector<int> Score::ChordTones(const Chord& chord, char symbol) const {
  auto tone = [&](int step) {
    // Steps count scale degrees above the root, so 2 is the third, 7 the octave and 8 the ninth;
    // only the third is ever raised.
    return key_.Pitch(chord.root + step) + (step == 2 && chord.raisedThird ? 1 : 0);
  };
  switch (symbol) {
    case '1':
      return {tone(0)};
    case '3':
      return {tone(2)};
    case '5':
      return {tone(4)};
    case '7':
      return {tone(6)};
    case '8':
      return {tone(7)};
    case '9':
      return {tone(8)};
    case 'p':
      return {tone(0), tone(4)};
    case 'c':
      return {tone(0), tone(2), tone(4)};
    case 'C':
      return {tone(0), tone(2), tone(4), tone(6)};
    default:
      return {};
  }
}

void Score::Pattern(int track, long start, long ticksPerStep, const Chord& chord,
                    const std::string& steps, int velocity, int octave) const {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::vector<int> tones = ChordTones(chord, steps[i]);
    if (tones.empty()) continue;
    // Counts the '-' steps that follow. Those characters give no tones, so the loop skips them.
    // Each note ends 10 ticks before its span does, leaving a gap.
    std::size_t held = 1;
    while (i + held < steps.size() && steps[i + held] == '-') ++held;
    for (int tone : tones) {
      song_.Note(track, start + long(i) * ticksPerStep, long(held) * ticksPerStep - 10,
                 tone + 12 * octave, Clamp7(velocity));
    }
  }
}

void Score::Drums(int track, long start, long ticksPerStep, int key, const std::string& steps,
                  int velocity) const {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    int v = 0;
    switch (steps[i]) {
      case 'X':
        v = velocity + 18;
        break;
      case 'x':
        v = velocity;
        break;
      case 'o':
        v = velocity / 2;
        break;
      default:
        continue;
    }
    song_.Note(track, start + long(i) * ticksPerStep, ticksPerStep / 2, key, Clamp7(v));
  }
}

void Score::PatternBars(int track, long start, long ticksPerStep, const std::vector<Chord>& chords,
                        const std::string& steps, int velocity, int octave) const {
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    Pattern(track, start + long(bar) * kBar, ticksPerStep, chords[bar], steps, velocity, octave);
  }
}

void Score::DrumBars(int track, long start, int bars, int key, const std::string& steps,
                     int velocity) const {
  // A bar is split evenly over the pattern, so 16 steps give kBar / 16 ticks a step.
  const long ticksPerStep = kBar / long(steps.size());
  for (int bar = 0; bar < bars; ++bar)
    Drums(track, start + bar * kBar, ticksPerStep, key, steps, velocity);
}
