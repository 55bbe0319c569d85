// Sound files as the game's sound player reads them: 16-bit PCM WAV, and Standard MIDI Files for
// FluidSynth's General MIDI synthesis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kSampleRate = 44100;

// Samples in −1 … 1, interleaved when stereo; clipped at full scale.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels,
              int sampleRate = kSampleRate);

// A MIDI file of format 1: one tempo track and any number of note tracks, in ticks of
// kTicksPerBeat a quarter note.
class MidiSong {
 public:
  static constexpr int kTicksPerBeat = 480;

  explicit MidiSong(int beatsPerMinute);
  // A new track playing on the channel (9 = General MIDI drums) with the program
  // (instrument 0 … 127, ignored for drums); returns its index.
  int AddTrack(int channel, int program, int volume = 100, int pan = 64);
  void Note(int track, long startTick, long lengthTicks, int key, int velocity);
  // Loop markers the way many players read them; harmless where they are not read.
  void MarkLoop(long startTick, long endTick);
  long LengthTicks() const;
  bool Write(const std::string& path) const;

 private:
  struct Event {
    long tick;
    int order;  // note-offs before note-ons at the same tick
    std::vector<std::uint8_t> bytes;
  };
  struct Track {
    int channel;
    std::vector<Event> events;
  };
  int beatsPerMinute_;
  std::vector<Track> tracks_;
  long loopStart_ = -1, loopEnd_ = -1;
};
