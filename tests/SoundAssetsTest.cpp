// The generated sound cues, heard through the game's own sound player on the real audio stack
// (SDL's disk driver, SDL_mixer, FluidSynth with the General MIDI font): every file loads, every
// cue is audible and none clips, played the way the game plays it; and the files themselves
// have the shape the game relies on (minute-long MIDI pieces that loop on a bar line, effects
// that start and end at silence, a bell loop without a seam).
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Generators.h"
#include "SoundFixtures.h"
#include "TextPainter.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"

namespace soundtest {
namespace {

bool IsMidi(const std::string& name) {
  const std::string ext = name.substr(name.size() - 4);
  return ext == ".mid" || ext == ".MID";
}

// What a Standard MIDI File holds, as far as looping and arrangement go.
struct MidiFacts {
  int division = 0;
  long endTick = 0;  // the last event of any track
  long firstNoteTick = -1;
  double seconds = 0.0;  // endTick through the tempo map
  std::map<int, int> notesByChannel;
  std::map<int, int> programByChannel;
  int peakVelocity = 0;
};

std::uint32_t ReadVariable(const std::vector<std::uint8_t>& b, std::size_t& at) {
  std::uint32_t v = 0;
  while (at < b.size()) {
    const std::uint8_t byte = b[at++];
    v = (v << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) break;
  }
  return v;
}

MidiFacts ReadMidi(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
  auto be = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + std::size_t(i)];
    return v;
  };
  MidiFacts facts;
  if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) != 0) return facts;
  facts.division = int(be(12, 2));
  const int tracks = int(be(10, 2));
  std::map<long, double> tempoAt = {{0, 500000.0}};  // microseconds a quarter from a tick on
  std::size_t at = 8 + be(4, 4);
  for (int track = 0; track < tracks && at + 8 <= b.size(); ++track) {
    const std::size_t end = at + 8 + be(at + 4, 4);
    std::size_t p = at + 8;
    long tick = 0;
    std::uint8_t status = 0;
    while (p < end) {
      tick += long(ReadVariable(b, p));
      if (b[p] & 0x80) status = b[p++];
      if (status == 0xFF) {
        const std::uint8_t type = b[p++];
        const std::uint32_t length = ReadVariable(b, p);
        if (type == 0x51) tempoAt[tick] = be(p, 3);
        p += length;
      } else if (status == 0xF0 || status == 0xF7) {
        p += ReadVariable(b, p);
      } else {
        const int kind = status & 0xF0, channel = status & 0x0F;
        const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (kind == 0x90 && b[p + 1] > 0) {
          ++facts.notesByChannel[channel];
          facts.peakVelocity = std::max<int>(facts.peakVelocity, b[p + 1]);
          if (facts.firstNoteTick < 0 || tick < facts.firstNoteTick) facts.firstNoteTick = tick;
        }
        if (kind == 0xC0) facts.programByChannel[channel] = b[p];
        p += std::size_t(dataBytes);
      }
    }
    facts.endTick = std::max(facts.endTick, tick);
    at = end;
  }
  long lastTick = 0;
  double microsPerQuarter = 500000.0;
  for (auto [tick, tempo] : tempoAt) {
    if (tick >= facts.endTick) break;
    facts.seconds += double(tick - lastTick) * microsPerQuarter / facts.division / 1e6;
    lastTick = tick;
    microsPerQuarter = tempo;
  }
  facts.seconds += double(facts.endTick - lastTick) * microsPerQuarter / facts.division / 1e6;
  return facts;
}

// The generator's Sound/ folder as the build wrote it into the runnable folder.
class SoundAssetsTest : public SoundTest {
 protected:
  void TearDown() override {
    sound_.Shutdown();
    SoundTest::TearDown();
  }

  // Starts the player in the runnable folder, as the game starts there.
  void StartPlayer() {
    fs::current_path(ORVANTE_RUN_DIR);
    ASSERT_TRUE(sound_.Init());
    sound_.LoadCues();
    ASSERT_NE(sound_.Performance, nullptr) << "a cue failed to load and shut the player down";
  }

  // The mixed output while `play` starts sounds and for `ms` milliseconds after.
  std::vector<std::int16_t> Hear(const std::function<void()>& play, int ms) {
    const fs::path file = dir_ / ("heard" + std::to_string(captures_++) + ".wav");
    EXPECT_TRUE(AudioPerformance::StartCapture(file.string()));
    play();
    WaitMs(ms);
    EXPECT_TRUE(AudioPerformance::StopCapture());
    return ReadWav(file).samples;
  }

  static fs::path Cue(int cue) { return fs::path(ORVANTE_RUN_DIR) / kCueFiles[cue]; }

  SoundPlayer sound_;
};

constexpr int kNearFullScale = 32000;

TEST_F(SoundAssetsTest, EverySixteenthCueFileExistsAndLoadsThroughThePlayer) {
  for (int cue = 0; cue < kCueCount; ++cue)
    ASSERT_TRUE(fs::is_regular_file(Cue(cue))) << kCueFiles[cue];
  StartPlayer();
  for (int cue = 0; cue < kCueCount; ++cue) {
    ASSERT_NE(sound_.Segments[cue], nullptr) << kCueFiles[cue];
    EXPECT_EQ(sound_.Segments[cue]->IsMusic(), IsMidi(kCueFiles[cue])) << kCueFiles[cue];
  }
  EXPECT_EQ(sound_.Performance->MidiDecoder(), "FLUIDSYNTH");
}

// Written again, every cue is the build's byte for byte.
TEST_F(SoundAssetsTest, GeneratingTwiceWritesTheSameBytes) {
  const fs::path again = dir_ / "again";
  TextPainter text;
  WriteSounds(AssetTarget{again, text});
  for (int cue = 0; cue < kCueCount; ++cue) {
    std::ifstream a(Cue(cue), std::ios::binary), b(again / kCueFiles[cue], std::ios::binary);
    const std::string first((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string second((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(first.empty()) << kCueFiles[cue];
    EXPECT_EQ(first, second) << kCueFiles[cue];
  }
}

// An effect cue as the game plays it: how many copies start together and how long to listen.
struct EffectCase {
  int cue;
  int copies;
  int listenMs;
};

class SoundAssetsEffectTest : public SoundAssetsTest,
                              public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SoundAssetsEffectTest, IsAudibleAndDoesNotClipOverSilence) {
  const EffectCase c = GetParam();
  StartPlayer();
  const auto heard = Hear(
      [&] {
        for (int i = 0; i < c.copies; ++i) sound_.PlaySound(c.cue);
      },
      c.listenMs);
  ASSERT_FALSE(heard.empty());
  EXPECT_GT(Rms(heard), 150.0) << kCueFiles[c.cue];
  EXPECT_LT(Peak(heard), kNearFullScale) << kCueFiles[c.cue] << " × " << c.copies;
}

// Single plays of every effect, and the stacks the game starts in one frame: seven missiles for
// a bomb launch, seven blasts, five bursts, five decision chimes when the ship is hit.
INSTANTIATE_TEST_SUITE_P(
    EveryEffect, SoundAssetsEffectTest,
    ::testing::Values(EffectCase{1, 1, 500}, EffectCase{2, 1, 150}, EffectCase{3, 1, 600},
                      EffectCase{3, 7, 600}, EffectCase{4, 1, 1200}, EffectCase{4, 7, 1200},
                      EffectCase{7, 1, 120}, EffectCase{8, 1, 400}, EffectCase{8, 5, 400},
                      EffectCase{9, 1, 500}, EffectCase{10, 1, 600}, EffectCase{11, 1, 400},
                      EffectCase{11, 5, 400}, EffectCase{12, 1, 1000}, EffectCase{14, 1, 1000}));

class SoundAssetsMusicTest : public SoundAssetsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SoundAssetsMusicTest, PlaysAudiblyAsMusicWithoutClipping) {
  const int cue = GetParam();
  StartPlayer();
  const auto heard = Hear([&] { sound_.PlayMusic(cue, 1); }, 2500);
  EXPECT_EQ(sound_.PrimaryCue(), cue);
  ASSERT_FALSE(heard.empty());
  EXPECT_GT(Rms(heard), 600.0) << kCueFiles[cue];
  EXPECT_LT(Peak(heard), kNearFullScale) << kCueFiles[cue];
  // Played the way the stages play it, with an ordinary kill over the music.
  const auto mixed = Hear([&] { sound_.PlaySound(10); }, 400);
  EXPECT_LT(Peak(mixed), kNearFullScale) << kCueFiles[cue] << " with bom03.wav";
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, SoundAssetsMusicTest, ::testing::Values(0, 5, 6, 13, 15));

TEST_F(SoundAssetsTest, MidiPiecesLastAMinuteLoopOnABarLineAndHaveAFullBand) {
  for (int cue : {0, 5, 6, 13}) {
    SCOPED_TRACE(kCueFiles[cue]);
    const MidiFacts midi = ReadMidi(Cue(cue));
    ASSERT_GT(midi.division, 0);
    EXPECT_GE(midi.seconds, 60.0);
    EXPECT_LE(midi.seconds, 150.0);
    // The whole file loops: it must end on a bar line and start playing at once.
    EXPECT_EQ(midi.endTick % (4L * midi.division), 0);
    EXPECT_EQ(midi.firstNoteTick, 0);
    // Drums on channel 9, and melody, harmony and bass on at least three instruments.
    EXPECT_GT(midi.notesByChannel.count(9) ? midi.notesByChannel.at(9) : 0, 100);
    int pitched = 0;
    for (auto [channel, notes] : midi.notesByChannel) {
      if (channel != 9 && notes >= 16 && midi.programByChannel.count(channel)) ++pitched;
    }
    EXPECT_GE(pitched, 3);
    EXPECT_LE(midi.peakVelocity, 110);
  }
}

TEST_F(SoundAssetsTest, EffectsAreSixteenBitAndStartAndEndAtSilence) {
  for (int cue : {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 14}) {
    SCOPED_TRACE(kCueFiles[cue]);
    const Pcm pcm = ReadWav(Cue(cue));
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_EQ(pcm.bits, 16);
    ASSERT_TRUE(pcm.channels == 1 || pcm.channels == 2);
    ASSERT_GT(pcm.samples.size(), std::size_t(pcm.channels) * 100);
    for (int ch = 0; ch < pcm.channels; ++ch) {
      EXPECT_LE(std::abs(pcm.samples[std::size_t(ch)]), 64);
      EXPECT_LE(std::abs(pcm.samples[pcm.samples.size() - std::size_t(pcm.channels - ch)]), 64);
    }
    EXPECT_LT(Peak(pcm.samples), kNearFullScale);
  }
  // The shot repeats every fourth frame while the button is held: it must be over quickly.
  const Pcm shot = ReadWav(Cue(2));
  EXPECT_LT(double(shot.samples.size()) / shot.channels / shot.rate, 0.15);
}

TEST_F(SoundAssetsTest, TheBellMusicIsAStereoLoopWithoutASeam) {
  const Pcm pcm = ReadWav(Cue(15));
  EXPECT_EQ(pcm.rate, 44100);
  EXPECT_EQ(pcm.bits, 16);
  ASSERT_EQ(pcm.channels, 2);
  const double seconds = double(pcm.samples.size()) / 2 / pcm.rate;
  EXPECT_GE(seconds, 20.0);
  EXPECT_LE(seconds, 40.0);
  // Across the loop point a channel moves no more than it does between neighbours anywhere
  // inside the piece, and the piece rings right up to its end rather than fading out.
  const std::size_t frames = pcm.samples.size() / 2;
  for (std::size_t ch = 0; ch < 2; ++ch) {
    int largestStep = 0;
    for (std::size_t f = 1; f < frames; ++f) {
      largestStep =
          std::max(largestStep, std::abs(pcm.samples[2 * f + ch] - pcm.samples[2 * (f - 1) + ch]));
    }
    const int seam = std::abs(pcm.samples[ch] - pcm.samples[2 * (frames - 1) + ch]);
    EXPECT_LE(seam, largestStep) << "channel " << ch;
  }
  const std::vector<std::int16_t> lastSecond(pcm.samples.end() - 2 * 44100, pcm.samples.end());
  const std::vector<std::int16_t> firstSecond(pcm.samples.begin(), pcm.samples.begin() + 2 * 44100);
  EXPECT_GT(Rms(lastSecond), 0.3 * Rms(pcm.samples));
  EXPECT_GT(Rms(firstSecond), 0.3 * Rms(pcm.samples));
}

}  // namespace
}  // namespace soundtest
