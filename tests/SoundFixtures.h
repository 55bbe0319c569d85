// Helpers for the sound tests: a temporary folder, fixture files built byte by byte (a tiny
// General MIDI file, WAV files), SDL's disk audio driver, and reading back what was heard.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace soundtest {

namespace fs = std::filesystem;

// 16-bit stereo PCM at 44100 Hz, interleaved; the mixer's own format, so SDL_mixer loads these
// files without converting a single sample.
constexpr int kRate = 44100;

inline void Put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutBe(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A WAV file of interleaved stereo samples.
inline std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& stereo) {
  std::vector<std::uint8_t> b;
  std::uint32_t data = static_cast<std::uint32_t>(stereo.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  Put32(b, 36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 2);
  Put32(b, kRate);
  Put32(b, kRate * 4);
  Put16(b, 4);
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, data);
  for (std::int16_t s : stereo) Put16(b, static_cast<std::uint16_t>(s));
  return b;
}

// A sine tone.
inline std::vector<std::uint8_t> SineWav(int ms, double hz, int amplitude) {
  int frames = kRate * ms / 1000;
  std::vector<std::int16_t> s;
  for (int i = 0; i < frames; ++i) {
    auto v = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / kRate)));
    s.push_back(v);
    s.push_back(v);
  }
  return WavBytes(s);
}

// A constant level: mixing adds levels exactly, so what was heard can be told apart sample by
// sample (one copy of +5000 is 5000, two overlapping copies are 10000).
inline std::vector<std::uint8_t> LevelWav(int ms, int level) {
  int frames = kRate * ms / 1000;
  return WavBytes(std::vector<std::int16_t>(static_cast<std::size_t>(frames) * 2,
                                            static_cast<std::int16_t>(level)));
}

// A General MIDI file of one track: tempo 120, the given program, one note held for `ms`, on
// the given MIDI channel (0-based; 9 is the drum kit).
inline std::vector<std::uint8_t> TinyMidi(int program, int note, int ms, int channel = 0) {
  const auto ch = static_cast<std::uint8_t>(channel & 15);
  const int ticksPerQuarter = 96;  // a quarter is 500 ms at 120 beats a minute
  int ticks = ms * ticksPerQuarter / 500;
  std::vector<std::uint8_t> track;
  auto delta = [&](std::uint32_t v) {
    std::uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while (v >>= 7) bytes[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
    while (n) track.push_back(bytes[--n]);
  };
  delta(0);
  track.insert(track.end(), {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // 500000 us a quarter
  delta(0);
  track.insert(track.end(), {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(program)});
  delta(0);
  track.insert(track.end(), {static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(note), 110});
  delta(static_cast<std::uint32_t>(ticks));
  track.insert(track.end(), {static_cast<std::uint8_t>(0x80 | ch), static_cast<std::uint8_t>(note), 0});
  delta(0);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  std::vector<std::uint8_t> b = {'M', 'T', 'h', 'd'};
  PutBe(b, 6, 4);
  PutBe(b, 0, 2);  // format 0
  PutBe(b, 1, 2);  // one track
  PutBe(b, ticksPerQuarter, 2);
  b.insert(b.end(), {'M', 'T', 'r', 'k'});
  PutBe(b, static_cast<std::uint32_t>(track.size()), 4);
  b.insert(b.end(), track.begin(), track.end());
  return b;
}

struct Pcm {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;
};

// Reads a 16-bit PCM WAV file (as the capture writes it).
inline Pcm ReadWav(const fs::path& path) {
  Pcm pcm;
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto le = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
  };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
    return pcm;
  }
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::uint32_t size = le(at + 4, 4);
    if (!std::memcmp(b.data() + at, "fmt ", 4)) {
      pcm.channels = static_cast<int>(le(at + 10, 2));
      pcm.rate = static_cast<int>(le(at + 12, 4));
      pcm.bits = static_cast<int>(le(at + 22, 2));
    } else if (!std::memcmp(b.data() + at, "data", 4)) {
      std::size_t end = std::min<std::size_t>(b.size(), at + 8 + size);
      for (std::size_t i = at + 8; i + 1 < end; i += 2) {
        pcm.samples.push_back(static_cast<std::int16_t>(le(i, 2)));
      }
    }
    at += 8 + size + (size & 1);
  }
  return pcm;
}

// Reads what SDL's disk audio driver wrote: raw 16-bit little-endian samples.
inline std::vector<std::int16_t> ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> s(b.size() / 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(b[2 * i]) |
                                     (static_cast<std::uint8_t>(b[2 * i + 1]) << 8));
  }
  return s;
}

inline int Peak(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// The root mean square of the samples: how loud they sound, 0 for silence.
inline double Rms(const std::vector<std::int16_t>& s) {
  if (s.empty()) return 0.0;
  double sum = 0.0;
  for (std::int16_t v : s) sum += double(v) * v;
  return std::sqrt(sum / double(s.size()));
}

// How many samples lie within `tolerance` of `value`.
inline std::size_t CountNear(const std::vector<std::int16_t>& s, int value, int tolerance = 1) {
  std::size_t n = 0;
  for (std::int16_t v : s) n += std::abs(v - value) <= tolerance;
  return n;
}

// Audio plays in real time: the tests wait on the wall clock.
inline void WaitMs(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

// A temporary folder for fixture files, SDL's disk audio driver writing into it, and a working
// directory that is put back afterwards.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvante-sound-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    oldCwd_ = fs::current_path();
    diskFile_ = dir_ / "disk-output.raw";
    // SDL's disk driver writes the device's output to a file and keeps real time.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", diskFile_.c_str(), 1);
    unsetenv("SDL_SOUNDFONTS");  // the performance's own choice of General MIDI font
  }
  void TearDown() override {
    AudioPerformance::StopCapture();
    fs::current_path(oldCwd_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::path p = dir_ / name;
    WriteFile(p, bytes);
    return p;
  }

  // The mixed output of the next `ms` milliseconds, through the performance's capture.
  std::vector<std::int16_t> Listen(int ms) {
    fs::path file = dir_ / ("capture" + std::to_string(captures_++) + ".wav");
    EXPECT_TRUE(AudioPerformance::StartCapture(file.string()));
    WaitMs(ms);
    EXPECT_TRUE(AudioPerformance::StopCapture());
    Pcm pcm = ReadWav(file);
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.bits, 16);
    return pcm.samples;
  }

  fs::path dir_;
  fs::path oldCwd_;
  fs::path diskFile_;
  int captures_ = 0;
};

}  // namespace soundtest
