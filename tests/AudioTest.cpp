// The DirectMusic stand-in (platform/Audio.h) on the real SDL audio stack: SDL's disk audio
// driver, SDL_mixer, FluidSynth. Each test listens to the mixed output through the capture.
#include <SDL_mixer.h>

#include "SoundFixtures.h"
#include "platform/audio/Audio.h"

namespace soundtest {
namespace {

// Each test gets its own loader and performance. TearDown closes the performance before the base
// fixture's TearDown runs, so audio is shut even when a test stops before its own CloseDown. A
// second CloseDown is harmless.
class AudioTest : public SoundTest {
 protected:
  void TearDown() override {
    performance_.CloseDown();
    SoundTest::TearDown();
  }

  // Writes the bytes into the test's folder and loads them by full path. A refused file gives
  // nullptr.
  std::unique_ptr<AudioSegment> Load(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return loader_.LoadSegment(Write(name, bytes).string());
  }

  AudioLoader loader_;
  AudioPerformance performance_;
};

TEST_F(AudioTest, InitAudioOpensTheMixerWithFluidSynthAndTheGeneralMidiFont) {
  ASSERT_TRUE(performance_.InitAudio());
  EXPECT_TRUE(performance_.IsOpen());
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
  EXPECT_EQ(rate, 44100);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(format, AUDIO_S16SYS);
  EXPECT_EQ(Mix_AllocateChannels(-1), 65);  // 64 effect channels and the primary WAV's channel
  EXPECT_EQ(performance_.MidiDecoder(), "FLUIDSYNTH");
  EXPECT_EQ(performance_.SoundFonts(), "/usr/share/sounds/sf2/TimGM6mb.sf2");

  EXPECT_TRUE(performance_.InitAudio());  // already open: nothing changes
  performance_.CloseDown();
  EXPECT_FALSE(performance_.IsOpen());
  // CloseDown also shuts SDL's audio subsystem, so opening again must start it afresh.
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
  performance_.CloseDown();  // harmless

  ASSERT_TRUE(performance_.InitAudio());  // and it opens again
  EXPECT_EQ(performance_.SoundFonts(), "/usr/share/sounds/sf2/TimGM6mb.sf2");
}

TEST_F(AudioTest, InitAudioFailsWhenNoAudioDriverStarts) {
  // SDL cannot find a driver by this name, so the open fails. The performance must then report
  // itself closed and leave SDL's audio subsystem down.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(performance_.InitAudio());
  EXPECT_FALSE(performance_.IsOpen());
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

TEST_F(AudioTest, LoadSegmentTellsMusicFromWavesAndRefusesWhatItCannotDecode) {
  Write("early.wav", LevelWav(50, 1000));
  EXPECT_EQ(loader_.LoadSegment((dir_ / "early.wav").string()), nullptr);  // no mixer yet

  ASSERT_TRUE(performance_.InitAudio());
  auto midi = Load("a.mid", TinyMidi(0, 60, 200));
  // The upper-case .MID extension counts as music just as .mid does.
  auto upper = Load("B.MID", TinyMidi(0, 64, 200));
  auto wave = Load("c.wav", LevelWav(50, 1000));
  ASSERT_NE(midi, nullptr);
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(wave, nullptr);
  EXPECT_TRUE(midi->IsMusic());
  EXPECT_TRUE(upper->IsMusic());
  EXPECT_FALSE(wave->IsMusic());
  // A freshly loaded segment does not repeat until SetRepeatForever is called.
  EXPECT_FALSE(midi->RepeatForever());

  EXPECT_EQ(loader_.LoadSegment((dir_ / "missing.wav").string()), nullptr);
  EXPECT_EQ(loader_.LoadSegment((dir_ / "b.mid").string()), nullptr);  // names keep their case
  EXPECT_EQ(Load("junk.wav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '!', '!'}),
            nullptr);
  // "MThd" followed by two zero bytes is too short for a MIDI header, and it is refused just like
  // the text file.
  EXPECT_EQ(Load("junk.mid", {'M', 'T', 'h', 'd', 0, 0}), nullptr);
  EXPECT_EQ(Load("empty.wav", {}), nullptr);
}

// Each file the loader refuses comes with a reason a player can act on; a whole file with stray
// bytes after its last track still plays.
TEST_F(AudioTest, LoadSegmentSaysWhyItRefusesAFile) {
  std::string why;
  Write("early.wav", LevelWav(50, 1000));
  EXPECT_EQ(loader_.LoadSegment((dir_ / "early.wav").string(), &why), nullptr);
  EXPECT_EQ(why, "the mixer is not open");

  ASSERT_TRUE(performance_.InitAudio());
  const std::vector<std::uint8_t> wave = LevelWav(100, 1000);
  const std::vector<std::uint8_t> midi = TinyMidi(0, 60, 500);
  const auto cut = [](std::vector<std::uint8_t> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
  };
  std::vector<std::uint8_t> twoTracksPromised = midi;
  twoTracksPromised[11] = 2;  // the header's count of tracks; the file holds one
  const struct {
    const char* name;
    bool written;
    std::vector<std::uint8_t> bytes;
    const char* why;
  } cases[] = {
      {"missing.wav", false, {}, "No such file or directory"},
      {"empty.mid", true, {}, "the file is empty"},
      {"text.wav",
       true,
       {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'},
       "neither a WAV nor a MIDI file"},
      {"half.wav", true, cut(wave, wave.size() / 2), "a damaged WAV file ("},
      {"header.wav", true, cut(wave, 20), "a damaged WAV file ("},
      {"half.mid", true, cut(midi, midi.size() - 3), "a damaged MIDI file"},
      {"header.mid", true, cut(midi, 14), "a damaged MIDI file"},
      {"promised.mid", true, twoTracksPromised, "a damaged MIDI file"},
  };
  for (const auto& c : cases) {
    // why is cleared before each case, so an earlier message cannot satisfy a later check.
    why.clear();
    if (c.written) Write(c.name, c.bytes);
    EXPECT_EQ(loader_.LoadSegment((dir_ / c.name).string(), &why), nullptr) << c.name;
    // rfind(prefix, 0) returns 0 only when why begins with the prefix. The expected strings
    // therefore need match only the start, and the damaged WAV reasons continue after the "(".
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.name << ": " << why;
  }

  std::vector<std::uint8_t> trailed = midi;
  // Five bytes after the last track form no chunk, yet the file must still load and sound with a
  // peak above 1000.
  trailed.insert(trailed.end(), {0, 1, 2, 3, 4});
  auto played = Load("trailed.mid", trailed);
  ASSERT_NE(played, nullptr);
  ASSERT_TRUE(performance_.PlayPrimary(*played));
  EXPECT_GT(Peak(Listen(300)), 1000);
}

TEST_F(AudioTest, MidiAsPrimaryIsSynthesisedAndHeard) {
  ASSERT_TRUE(performance_.InitAudio());
  auto midi = Load("tune.mid", TinyMidi(0, 60, 2000));
  ASSERT_NE(midi, nullptr);
  ASSERT_TRUE(performance_.PlayPrimary(*midi));
  EXPECT_EQ(performance_.PrimarySegment(), midi.get());
  EXPECT_EQ(performance_.PlayingCount(*midi), 1);
  auto heard = Listen(400);
  EXPECT_GT(heard.size(), 2u * 44100 / 5);  // at least 200 ms of output came through
  EXPECT_GT(Peak(heard), 1000);

  // SDL's disk driver received the same sound.
  performance_.CloseDown();
  // Read after CloseDown, the disk driver's file must show the same amounts. That means over 17640
  // samples, which is 200 ms of stereo at 44100 Hz, with a peak above 1000.
  auto disk = ReadRaw(diskFile_);
  EXPECT_GT(disk.size(), 2u * 44100 / 5);
  EXPECT_GT(Peak(disk), 1000);
}

TEST_F(AudioTest, WavPrimaryHonoursTheSegmentsRepeatSetting) {
  ASSERT_TRUE(performance_.InitAudio());
  auto wave = Load("wave.wav", LevelWav(100, 3000));
  ASSERT_TRUE(wave);

  // A 100 ms WAV played once is over well within 300 ms. The primary then clears, and the next 100
  // ms are silent.
  ASSERT_TRUE(performance_.PlayPrimary(*wave));
  EXPECT_EQ(performance_.PrimarySegment(), wave.get());
  WaitMs(300);
  EXPECT_EQ(performance_.PrimarySegment(), nullptr);  // played once
  EXPECT_EQ(Peak(Listen(100)), 0);

  wave->SetRepeatForever(true);
  ASSERT_TRUE(performance_.PlayPrimary(*wave));  // a looping WAV as the music
  WaitMs(200);
  auto heard = Listen(300);
  EXPECT_EQ(performance_.PrimarySegment(), wave.get());
  // With a tolerance of 0, every sample of the 300 ms heard must be exactly 3000, so a single gap
  // sample between repeats would fail.
  EXPECT_EQ(CountNear(heard, 3000, 0), heard.size());  // looped without a gap
}

// Slow (about 4.5 s): a MIDI file played once lasts until FluidSynth's voices die away.
TEST_F(AudioTest, MidiPrimaryPlaysOnceOrRepeatsWithoutEnd) {
  ASSERT_TRUE(performance_.InitAudio());
  auto hihat = Load("hihat.mid", TinyMidi(0, 42, 100, /*channel=*/9));
  ASSERT_TRUE(hihat);

  ASSERT_TRUE(performance_.PlayPrimary(*hihat));
  Uint32 start = SDL_GetTicks();
  while (performance_.PrimarySegment() && SDL_GetTicks() - start < 4000) WaitMs(20);
  EXPECT_EQ(performance_.PrimarySegment(), nullptr);
  Uint32 once = SDL_GetTicks() - start;
  EXPECT_LT(once, 4000u);

  hihat->SetRepeatForever(true);
  ASSERT_TRUE(performance_.PlayPrimary(*hihat));
  // Waiting the measured length plus 100 ms goes past the point where a single play ended. A
  // primary that is still set and a loud peak then show the note was struck again.
  WaitMs(static_cast<int>(once) + 100);
  EXPECT_EQ(performance_.PrimarySegment(), hihat.get());
  EXPECT_GT(Peak(Listen(300)), 1000);  // struck again, not a dying tail
}

TEST_F(AudioTest, ANewPrimaryStopsTheOldOne) {
  ASSERT_TRUE(performance_.InitAudio());
  auto up = Load("up.wav", LevelWav(300, 6000));
  auto down = Load("down.wav", LevelWav(300, -6000));
  auto tuneA = Load("a.mid", TinyMidi(0, 60, 3000));
  auto tuneB = Load("b.mid", TinyMidi(40, 72, 3000));
  ASSERT_TRUE(up && down && tuneA && tuneB);
  up->SetRepeatForever(true);
  down->SetRepeatForever(true);

  // WAV after WAV: from the switch on only the new level is heard.
  ASSERT_TRUE(performance_.PlayPrimary(*up));
  EXPECT_GT(CountNear(Listen(150), 6000), 0u);
  ASSERT_TRUE(performance_.PlayPrimary(*down));
  auto heard = Listen(400);
  // None of the 400 ms heard may be within 100 of 6000, so the old level must stop at the switch,
  // while over 90 % of samples sit at -6000.
  EXPECT_EQ(CountNear(heard, 6000, 100), 0u);
  EXPECT_GT(CountNear(heard, -6000), heard.size() * 9 / 10);
  EXPECT_EQ(performance_.PlayingCount(*up), 0);

  // MIDI after WAV, MIDI after MIDI, WAV after MIDI.
  ASSERT_TRUE(performance_.PlayPrimary(*tuneA));
  EXPECT_EQ(performance_.PlayingCount(*down), 0);
  // Mix_Playing(-1) counts busy mixer channels. Zero means the WAV primary's channel was freed
  // when the MIDI took over.
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_GT(Peak(Listen(200)), 1000);
  ASSERT_TRUE(performance_.PlayPrimary(*tuneB));
  EXPECT_EQ(performance_.PrimarySegment(), tuneB.get());
  EXPECT_EQ(performance_.PlayingCount(*tuneA), 0);
  ASSERT_TRUE(performance_.PlayPrimary(*up));
  // A Mix_PlayingMusic of 0 means the MIDI music stream stopped when the WAV became primary.
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  heard = Listen(300);
  EXPECT_GT(CountNear(heard, 6000), heard.size() * 9 / 10);  // the music is silent at once
}

TEST_F(AudioTest, SecondaryOverlapsItselfAndTheMusic) {
  ASSERT_TRUE(performance_.InitAudio());
  auto music = Load("music.wav", LevelWav(200, 2000));
  auto effect = Load("effect.wav", LevelWav(600, 5000));
  ASSERT_TRUE(music && effect);
  music->SetRepeatForever(true);

  ASSERT_TRUE(performance_.PlayPrimary(*music));
  ASSERT_TRUE(performance_.PlaySecondary(*effect));
  // Playing the same segment twice as a secondary takes two channels, counted as 2.
  ASSERT_TRUE(performance_.PlaySecondary(*effect));
  EXPECT_EQ(performance_.PlayingCount(*effect), 2);
  EXPECT_EQ(performance_.PrimarySegment(), music.get());  // effects leave the music alone
  auto heard = Listen(300);
  // Music and both copies together: 2000 + 5000 + 5000.
  EXPECT_GT(CountNear(heard, 12000), heard.size() / 2);
  // No sample may be near 0: the effects and the music must overlap without any gap across the 300
  // ms.
  EXPECT_EQ(CountNear(heard, 0), 0u);
}

TEST_F(AudioTest, SecondaryKeepsPlayingWhenTheMusicChanges) {
  ASSERT_TRUE(performance_.InitAudio());
  auto tuneA = Load("a.mid", TinyMidi(0, 60, 3000));
  auto wave = Load("w.wav", LevelWav(200, 1000));
  auto effect = Load("effect.wav", LevelWav(800, 4000));
  ASSERT_TRUE(tuneA && wave && effect);
  wave->SetRepeatForever(true);

  ASSERT_TRUE(performance_.PlayPrimary(*tuneA));
  ASSERT_TRUE(performance_.PlaySecondary(*effect));
  // Switching the primary from MIDI to WAV leaves the effect's channel alone. Levels of 4000 +
  // 1000 = 5000 across most of the heard samples show both are playing and the MIDI has stopped.
  ASSERT_TRUE(performance_.PlayPrimary(*wave));
  EXPECT_EQ(performance_.PlayingCount(*effect), 1);
  auto heard = Listen(300);
  EXPECT_GT(CountNear(heard, 5000), heard.size() * 9 / 10);
}

TEST_F(AudioTest, StopSilencesASegmentWhereverItPlaysAndNothingElse) {
  ASSERT_TRUE(performance_.InitAudio());
  auto music = Load("music.wav", LevelWav(200, 1000));
  auto effect = Load("effect.wav", LevelWav(1000, 3000));
  auto idle = Load("idle.wav", LevelWav(100, 7000));
  ASSERT_TRUE(music && effect && idle);
  music->SetRepeatForever(true);

  ASSERT_TRUE(performance_.PlayPrimary(*music));
  ASSERT_TRUE(performance_.PlaySecondary(*effect));
  ASSERT_TRUE(performance_.PlaySecondary(*effect));
  performance_.Stop(*idle);  // not playing: no effect
  EXPECT_EQ(performance_.PrimarySegment(), music.get());
  EXPECT_EQ(performance_.PlayingCount(*effect), 2);

  performance_.Stop(*effect);  // both copies at once
  EXPECT_EQ(performance_.PlayingCount(*effect), 0);
  auto heard = Listen(200);
  EXPECT_GT(CountNear(heard, 1000), heard.size() * 9 / 10);

  // The same WAV as music and as an effect: Stop ends both.
  ASSERT_TRUE(performance_.PlaySecondary(*music));
  // PlayingCount counts a segment wherever it plays, here once as primary and once as secondary.
  EXPECT_EQ(performance_.PlayingCount(*music), 2);
  performance_.Stop(*music);
  EXPECT_EQ(performance_.PlayingCount(*music), 0);
  EXPECT_EQ(performance_.PrimarySegment(), nullptr);
  EXPECT_EQ(Peak(Listen(200)), 0);  // silence until the next primary
  // A second Stop on a segment that no longer plays must do nothing.
  performance_.Stop(*music);
}

TEST_F(AudioTest, WhenEveryEffectChannelIsBusyTheOldestGivesWay) {
  ASSERT_TRUE(performance_.InitAudio());
  // Two-second sounds at level 10 keep playing throughout the test, so only eviction can free a
  // channel.
  auto first = Load("first.wav", LevelWav(2000, 10));
  auto crowd = Load("crowd.wav", LevelWav(2000, 10));
  auto late = Load("late.wav", LevelWav(2000, 10));
  ASSERT_TRUE(first && crowd && late);
  ASSERT_TRUE(performance_.PlaySecondary(*first));
  WaitMs(30);
  // first plus 63 copies of crowd fill all kEffectChannels (64, the mixer's 65 channels minus the
  // primary WAV's). The 30 ms waits make first clearly the oldest, so late must take its channel.
  for (int i = 0; i < AudioPerformance::kEffectChannels - 1; ++i) {
    ASSERT_TRUE(performance_.PlaySecondary(*crowd));
  }
  WaitMs(30);
  ASSERT_TRUE(performance_.PlaySecondary(*late));
  EXPECT_EQ(performance_.PlayingCount(*first), 0);
  EXPECT_EQ(performance_.PlayingCount(*crowd), 63);
  EXPECT_EQ(performance_.PlayingCount(*late), 1);
}

TEST_F(AudioTest, AMusicSegmentDoesNotPlayAsASecondary) {
  ASSERT_TRUE(performance_.InitAudio());
  auto tune = Load("tune.mid", TinyMidi(0, 67, 500));
  ASSERT_NE(tune, nullptr);
  // A music segment is refused as a secondary: the call returns false, nothing is counted and
  // nothing is heard.
  EXPECT_FALSE(performance_.PlaySecondary(*tune));
  EXPECT_EQ(performance_.PlayingCount(*tune), 0);
  EXPECT_EQ(Peak(Listen(100)), 0);
}

TEST_F(AudioTest, DestroyingAPlayingSegmentStopsIt) {
  ASSERT_TRUE(performance_.InitAudio());
  auto music = Load("music.wav", LevelWav(500, 1000));
  auto midi = Load("tune.mid", TinyMidi(0, 60, 2000));
  ASSERT_TRUE(music && midi);
  ASSERT_TRUE(performance_.PlayPrimary(*midi));
  ASSERT_TRUE(performance_.PlaySecondary(*music));
  // Resetting the unique_ptrs destroys both segments while they play. The primary must then clear
  // and no mixer channel may stay busy.
  midi.reset();
  music.reset();
  EXPECT_EQ(performance_.PrimarySegment(), nullptr);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Peak(Listen(100)), 0);
}

TEST_F(AudioTest, CaptureStartedBeforeTheMixerOpensRecordsFromTheOpeningAndCloseDownWritesIt) {
  fs::path file = dir_ / "whole-run.wav";
  // StartCapture is static, so it can begin before any mixer exists. CloseDown both closes the
  // mixer and finishes the capture file.
  ASSERT_TRUE(AudioPerformance::StartCapture(file.string()));
  EXPECT_TRUE(AudioPerformance::Capturing());
  ASSERT_TRUE(performance_.InitAudio());
  auto effect = Load("effect.wav", LevelWav(100, 2500));
  ASSERT_TRUE(effect);
  ASSERT_TRUE(performance_.PlaySecondary(*effect));
  WaitMs(300);
  performance_.CloseDown();
  EXPECT_FALSE(AudioPerformance::Capturing());
  Pcm pcm = ReadWav(file);
  EXPECT_EQ(pcm.rate, 44100);
  EXPECT_EQ(pcm.channels, 2);
  // The whole 100 ms effect is in the file (both channels), and silence around it.
  EXPECT_EQ(CountNear(pcm.samples, 2500, 0), 2u * 4410);
  EXPECT_GT(CountNear(pcm.samples, 0, 0), 0u);
}

TEST_F(AudioTest, CaptureWithoutAudioStillWritesAValidEmptyFile) {
  fs::path file = dir_ / "nothing.wav";
  ASSERT_TRUE(AudioPerformance::StartCapture(file.string()));
  // Stopping with no mixer ever opened still writes the file. A second StopCapture finds no
  // capture running and returns false.
  ASSERT_TRUE(AudioPerformance::StopCapture());
  EXPECT_FALSE(AudioPerformance::StopCapture());
  Pcm pcm = ReadWav(file);
  EXPECT_EQ(pcm.rate, 44100);
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_EQ(pcm.bits, 16);
  EXPECT_TRUE(pcm.samples.empty());
  // 44 bytes is a WAV header alone, with no sample data after it.
  EXPECT_EQ(fs::file_size(file), 44u);
  // A path inside a folder that does not exist makes StartCapture fail at once.
  EXPECT_FALSE(AudioPerformance::StartCapture((dir_ / "no-such-dir" / "x.wav").string()));
}

}  // namespace
}  // namespace soundtest
