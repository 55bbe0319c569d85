/*
 * Builds each file's bytes in memory and writes them in one go. A WAV is a fixed 44-byte header
 * followed by little-endian 16-bit samples. MidiSong keeps per-track event lists with a sort key;
 * Write sorts copies of them, turns ticks into deltas, and pads every track to the song's length,
 * writing a tempo track with any loop markers ahead of the note tracks.
 */
#include "SoundWriters.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// Little-endian, as WAV headers and samples require.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Big-endian, as MIDI chunk lengths are.
void PutBig32(std::vector<std::uint8_t>& out, unsigned v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((v >> shift) & 0xFF);
}

// MIDI variable-length number: seven bits per byte, most significant first, top bit set on all but
// the last byte; 200 becomes 0x81 0x48.
void PutVariable(std::vector<std::uint8_t>& out, unsigned long v) {
  std::uint8_t bytes[5];
  int n = 0;
  bytes[n++] = v & 0x7F;
  while (v >>= 7) bytes[n++] = 0x80 | (v & 0x7F);
  while (n) out.push_back(bytes[--n]);
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels,
              int sampleRate) {
  std::vector<std::uint8_t> out;
  const unsigned dataBytes = unsigned(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts everything after these eight bytes: the 36 remaining header bytes plus
  // the samples.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  // Format 1 is plain PCM; byte rate and block align follow from two bytes per sample per channel.
  Put16(out, 1);
  Put16(out, unsigned(channels));
  Put32(out, unsigned(sampleRate));
  Put32(out, unsigned(sampleRate * channels * 2));
  Put16(out, unsigned(channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clipped, then scaled by 32767, so ±1 maps to ±32767 and 0.5 rounds to 16384; the mask stores
    // negatives in two's complement.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, unsigned(v) & 0xFFFF);
  }
  return WriteBytes(path, out);
}

MidiSong::MidiSong(int beatsPerMinute) : beatsPerMinute_(beatsPerMinute) {}

int MidiSong::AddTrack(int channel, int program, int volume, int pan) {
  Track track{channel, {}};
  const std::uint8_t c = std::uint8_t(channel & 0x0F);
  // Controller 7 sets volume and controller 10 pan; drums on channel 9 get no program change.
  track.events.push_back({0, 0, {std::uint8_t(0xB0 | c), 7, std::uint8_t(volume)}});
  track.events.push_back({0, 0, {std::uint8_t(0xB0 | c), 10, std::uint8_t(pan)}});
  if (channel != 9) track.events.push_back({0, 0, {std::uint8_t(0xC0 | c), std::uint8_t(program)}});
  tracks_.push_back(std::move(track));
  return static_cast<int>(tracks_.size()) - 1;
}

void MidiSong::Note(int track, long startTick, long lengthTicks, int key, int velocity) {
  Track& t = tracks_[track];
  const std::uint8_t c = std::uint8_t(t.channel & 0x0F);
  // Note-on has order 1 and note-off order 0, so a note ending where the same key starts again is
  // released before it is struck.
  t.events.push_back({startTick, 1, {std::uint8_t(0x90 | c), std::uint8_t(key), std::uint8_t(velocity)}});
  t.events.push_back({startTick + lengthTicks, 0, {std::uint8_t(0x80 | c), std::uint8_t(key), 0}});
}

void MidiSong::MarkLoop(long startTick, long endTick) {
  loopStart_ = startTick;
  loopEnd_ = endTick;
}

long MidiSong::LengthTicks() const {
  long end = 0;
  for (const Track& t : tracks_) {
    for (const Event& e : t.events) end = std::max(end, e.tick);
  }
  // Includes the loop end, so a loop marker past the last note still lies inside every track.
  return std::max(end, loopEnd_);
}

bool MidiSong::Write(const std::string& path) const {
  std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  // One more than the note tracks, for the tempo track.
  const unsigned trackCount = unsigned(tracks_.size()) + 1;
  out.push_back(std::uint8_t(trackCount >> 8));
  out.push_back(std::uint8_t(trackCount));
  out.push_back(std::uint8_t(kTicksPerBeat >> 8));
  out.push_back(std::uint8_t(kTicksPerBeat));

  // Takes the events by value, so sorting leaves the song unchanged; the stable sort keeps
  // insertion order among equal tick and order.
  auto writeTrack = [&](std::vector<Event> events) {
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    long now = 0;
    for (const Event& e : events) {
      PutVariable(body, static_cast<unsigned long>(e.tick - now));
      body.insert(body.end(), e.bytes.begin(), e.bytes.end());
      now = e.tick;
    }
    // Pads the end-of-track event to the song's length so all tracks end on the same tick.
    PutVariable(body, static_cast<unsigned long>(std::max(0L, LengthTicks() - now)));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBig32(out, unsigned(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  };

  // Microseconds per quarter note, stored in three bytes: 120 bpm gives 500000.
  const unsigned microseconds = unsigned(60000000 / beatsPerMinute_);
  std::vector<Event> tempo = {{0, 0, {0xFF, 0x51, 0x03, std::uint8_t(microseconds >> 16),
                                      std::uint8_t(microseconds >> 8), std::uint8_t(microseconds)}}};
  if (loopStart_ >= 0) {
    // Marker meta events; the lengths 9 and 7 are the byte counts of the names.
    tempo.push_back({loopStart_, 0, {0xFF, 0x06, 9, 'l', 'o', 'o', 'p', 'S', 't', 'a', 'r', 't'}});
    tempo.push_back({loopEnd_, 0, {0xFF, 0x06, 7, 'l', 'o', 'o', 'p', 'E', 'n', 'd'}});
  }
  writeTrack(tempo);
  for (const Track& t : tracks_) writeTrack(t.events);
  return WriteBytes(path, out);
}
