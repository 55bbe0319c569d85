// The sound player and its cue table, on the real SDL audio stack (SDL's disk audio
// driver, SDL_mixer, FluidSynth) with fixture files the tests write into a temporary Sound/.
#include <SDL_mixer.h>

#include "SoundFixtures.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"

namespace soundtest {
namespace {

// The game's player is a static object: it must be ready, all null, before main runs.
constinit SoundPlayer gStaticPlayer;

bool IsMidiName(const std::string& name) {
  std::string ext = name.substr(name.size() - 4);
  return ext == ".mid" || ext == ".MID";
}

class SoundPlayerTest : public SoundTest {
 protected:
  void TearDown() override {
    sound_.Shutdown();
    SoundTest::TearDown();
  }

  // Writes the sixteen cue files under <temp>/Sound/ (all but `skip`) and makes the temporary
  // folder the working directory, as the game's is build/run/. Music cues are two-second notes,
  // effects constant levels; a few cues get files the tests can recognise in the output.
  void WriteCueFolder(int skip = -1) {
    for (int cue = 0; cue < kCueCount; ++cue) {
      if (cue == skip) continue;
      std::string name = kCueFiles[cue];
      Write(name, IsMidiName(name) ? TinyMidi(cue, 48 + cue, 2000) : LevelWav(100, 100 + cue));
    }
    Write(kCueFiles[1], LevelWav(600, 5000));   // BeamHit.wav: a long constant level
    Write(kCueFiles[2], SineWav(400, 440, 8000));  // hit01.wav: a sine tone
    Write(kCueFiles[15], LevelWav(200, 2000));  // re-cafebell1.wav: the looping wave music
    fs::current_path(dir_);
  }

  void InitAndLoad(int skip = -1) {
    WriteCueFolder(skip);
    ASSERT_TRUE(sound_.Init());
    sound_.LoadCues();
  }

  bool IsDown() const {
    if (sound_.Loader || sound_.Performance) return false;
    for (const auto& segment : sound_.Segments) {
      if (segment) return false;
    }
    return true;
  }

  int Copies(int cue) const { return sound_.Performance->PlayingCount(*sound_.Segments[cue]); }

  SoundPlayer sound_;
};

TEST(CueTable, HoldsTheSixteenCueFilesInOrderWithTheirCase) {
  const char* expected[kCueCount] = {
      "Sound/pop03.mid",          "Sound/BeamHit.wav",        "Sound/hit01.wav",
      "Sound/Missile.wav",        "Sound/explode_m.wav",      "Sound/GLITT.MID",
      "Sound/dest.mid",           "Sound/title_btn_shift.wav", "Sound/title_btn_decide.wav",
      "Sound/select_rot.wav",     "Sound/bom03.wav",          "Sound/burst01.wav",
      "Sound/smoke_swinder.wav",  "Sound/RED.MID",            "Sound/se-fuurin2.wav",
      "Sound/re-cafebell1.wav"};
  for (int cue = 0; cue < kCueCount; ++cue) EXPECT_STREQ(kCueFiles[cue], expected[cue]) << cue;
  EXPECT_EQ(kSegmentSlots, 20);
}

TEST(SoundPlayerObject, StartsAllNullAndItsOperationsAreSafeBeforeInit) {
  EXPECT_EQ(gStaticPlayer.Loader, nullptr);
  EXPECT_EQ(gStaticPlayer.Performance, nullptr);
  for (const auto& segment : gStaticPlayer.Segments) EXPECT_EQ(segment, nullptr);
  SoundPlayer sound;
  EXPECT_FALSE(sound.LoadCue(0, "Sound/pop03.mid"));
  sound.PlayMusic(0, 1);
  sound.PlaySound(1);
  sound.Stop(0);
  sound.StopAll();
  EXPECT_EQ(sound.PrimaryCue(), -1);
  sound.Shutdown();
  EXPECT_EQ(sound.Loader, nullptr);
}

TEST_F(SoundPlayerTest, InitStartsAudioWithSixtyFourEffectChannels) {
  ASSERT_TRUE(sound_.Init());
  ASSERT_NE(sound_.Loader, nullptr);
  ASSERT_NE(sound_.Performance, nullptr);
  EXPECT_TRUE(sound_.Performance->IsOpen());
  EXPECT_EQ(Mix_AllocateChannels(-1), AudioPerformance::kEffectChannels + 1);
  for (const auto& segment : sound_.Segments) EXPECT_EQ(segment, nullptr);
  ASSERT_TRUE(sound_.Init());  // again: the old performance goes down first
  EXPECT_TRUE(sound_.Performance->IsOpen());
}

TEST_F(SoundPlayerTest, InitFailsWhenAudioCannotStart) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(sound_.Init());
  sound_.PlaySound(1);  // nothing loaded, nothing happens
  sound_.Shutdown();
  EXPECT_TRUE(IsDown());
}

TEST_F(SoundPlayerTest, LoadCuesLoadsTheTableFromTheWorkingDirectory) {
  InitAndLoad();
  for (int cue = 0; cue < kCueCount; ++cue) {
    ASSERT_NE(sound_.Segments[cue], nullptr) << kCueFiles[cue];
    EXPECT_EQ(sound_.Segments[cue]->IsMusic(), IsMidiName(kCueFiles[cue])) << kCueFiles[cue];
    EXPECT_EQ(sound_.Segments[cue]->Path(), kCueFiles[cue]);
  }
  for (int slot = kCueCount; slot < kSegmentSlots; ++slot) EXPECT_EQ(sound_.Segments[slot], nullptr);
  EXPECT_NE(sound_.Performance, nullptr);
  EXPECT_EQ(sound_.PrimaryCue(), -1);  // loading plays nothing
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundPlayerTest, MidiMusicAndAWaveEffectAreHeard) {
  InitAndLoad();
  sound_.PlayMusic(0, 1);  // title music, a MIDI file through FluidSynth
  EXPECT_EQ(sound_.PrimaryCue(), 0);
  EXPECT_GT(Peak(Listen(400)), 1000);

  sound_.Stop(0);
  sound_.PlaySound(2);  // the player's shot: a 440 Hz sine of amplitude 8000
  auto heard = Listen(300);
  EXPECT_GE(Peak(heard), 7900);
  EXPECT_LE(Peak(heard), 8000);

  // SDL's disk audio driver got the same sound.
  sound_.Shutdown();
  auto disk = ReadRaw(diskFile_);
  EXPECT_GT(disk.size(), 2u * 44100 / 2);
  EXPECT_GE(Peak(disk), 7900);
}

TEST_F(SoundPlayerTest, ASecondMusicReplacesTheFirstAndEffectsPlayOn) {
  InitAndLoad();
  sound_.PlayMusic(6, 1);  // game music
  sound_.PlaySound(1);     // an effect started meanwhile
  sound_.PlayMusic(13, 1);  // the stage director's music
  EXPECT_EQ(sound_.PrimaryCue(), 13);
  EXPECT_EQ(Copies(6), 0);
  EXPECT_EQ(Copies(1), 1);  // the effect plays over the change

  sound_.PlayMusic(15, 1);  // the looping wave as the music: the MIDI stops at once
  EXPECT_EQ(sound_.PrimaryCue(), 15);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  auto heard = Listen(300);
  EXPECT_EQ(Copies(1), 1);
  // The wave's 2000 under the effect's 5000, and nothing of the MIDI music.
  EXPECT_GT(CountNear(heard, 7000), heard.size() / 2);
  for (std::int16_t v : heard) ASSERT_TRUE(v == 7000 || v == 2000) << v;

  sound_.PlayMusic(5, 1);  // ship-select music replaces the wave
  EXPECT_EQ(sound_.PrimaryCue(), 5);
  EXPECT_EQ(Copies(15), 0);
}

TEST_F(SoundPlayerTest, TheSameEffectPlayedTwiceOverlaps) {
  InitAndLoad();
  sound_.PlaySound(1);
  sound_.PlaySound(1);
  EXPECT_EQ(Copies(1), 2);
  auto heard = Listen(300);
  EXPECT_GT(CountNear(heard, 10000), heard.size() / 2);  // two copies of 5000 at once

  for (int i = 0; i < 7; ++i) sound_.PlaySound(3);  // the bomb launch plays cue 3 seven times
  EXPECT_EQ(Copies(3), 7);
}

TEST_F(SoundPlayerTest, StopOfACueNotPlayingDoesNothing) {
  InitAndLoad();
  sound_.PlayMusic(15, 1);
  sound_.PlaySound(1);
  sound_.Stop(2);  // loaded, not playing
  sound_.Stop(6);  // music, not playing
  sound_.Stop(17);  // never loaded
  sound_.Stop(-1);
  sound_.Stop(kSegmentSlots);
  EXPECT_EQ(sound_.PrimaryCue(), 15);
  EXPECT_EQ(Copies(1), 1);
  auto heard = Listen(200);
  EXPECT_GT(CountNear(heard, 7000), heard.size() * 9 / 10);

  sound_.Stop(1);  // a playing effect stops at once
  EXPECT_EQ(Copies(1), 0);
  sound_.Stop(15);  // stopping the music leaves silence until the next PlayMusic
  EXPECT_EQ(sound_.PrimaryCue(), -1);
  EXPECT_EQ(Peak(Listen(200)), 0);
  sound_.PlayMusic(0, 1);
  EXPECT_EQ(sound_.PrimaryCue(), 0);
}

TEST_F(SoundPlayerTest, TheRepeatSettingStaysOnTheSegment) {
  InitAndLoad();
  sound_.PlayMusic(15, 0);  // no loop: the 200 ms wave plays once
  WaitMs(350);
  EXPECT_EQ(sound_.PrimaryCue(), -1);
  sound_.PlayMusic(15, 1);
  EXPECT_TRUE(sound_.Segments[15]->RepeatForever());
  sound_.Stop(15);
  sound_.PlayMusic(15, 0);  // loop 0 later does not undo the setting
  WaitMs(350);
  EXPECT_EQ(sound_.PrimaryCue(), 15);
}

TEST_F(SoundPlayerTest, StopAllStopsEveryCue) {
  InitAndLoad();
  sound_.PlayMusic(13, 1);
  sound_.PlaySound(1);
  sound_.PlaySound(1);
  sound_.PlaySound(4);
  sound_.StopAll();
  EXPECT_EQ(sound_.PrimaryCue(), -1);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Peak(Listen(100)), 0);
  sound_.StopAll();
}

// A cue whose file is missing, in the wrong case or undecodable is left out: its slot stays
// empty, its load reports so, and every other cue loads and is heard.
TEST_F(SoundPlayerTest, ACueWhoseFileCannotBeLoadedIsLeftOutAndEveryOtherCuePlays) {
  const struct {
    const char* what;
    int cue;
    const char* writtenAs;  // the file written in place of the cue's, if any
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"missing", 5, nullptr, {}},
      {"in the wrong case", 13, "Sound/red.mid", TinyMidi(1, 60, 500)},
      {"undecodable", 10, kCueFiles[10], {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', '!'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCueFolder(/*skip=*/c.cue);
    if (c.writtenAs) Write(c.writtenAs, c.bytes);
    ASSERT_TRUE(sound_.Init());
    sound_.LoadCues();
    EXPECT_FALSE(sound_.LoadCue(c.cue, kCueFiles[c.cue]));
    ASSERT_NE(sound_.Performance, nullptr);
    EXPECT_TRUE(sound_.Performance->IsOpen());
    for (int cue = 0; cue < kCueCount; ++cue) {
      EXPECT_EQ(sound_.Segments[cue] == nullptr, cue == c.cue) << kCueFiles[cue];
    }
    sound_.PlaySound(c.cue);  // silent, and harmless
    sound_.Stop(c.cue);
    sound_.PlaySound(1);  // BeamHit.wav: a constant 5000
    auto heard = Listen(200);
    EXPECT_GT(CountNear(heard, 5000), heard.size() * 9 / 10);
    sound_.Shutdown();
    fs::remove_all(dir_ / "Sound");
  }
}

TEST_F(SoundPlayerTest, ACueLoadsOnceItsFileIsThere) {
  InitAndLoad(/*skip=*/5);
  EXPECT_EQ(sound_.Segments[5], nullptr);
  Write(kCueFiles[5], TinyMidi(5, 60, 500));
  EXPECT_TRUE(sound_.LoadCue(5, kCueFiles[5]));
  sound_.PlayMusic(5, 1);
  EXPECT_EQ(sound_.PrimaryCue(), 5);
  EXPECT_GT(Peak(Listen(300)), 1000);
}

// A piece that did not load plays as silence: the music it replaces stops, the effects play on.
TEST_F(SoundPlayerTest, AMusicCueThatDidNotLoadSilencesTheMusicItReplaces) {
  InitAndLoad(/*skip=*/13);
  sound_.PlayMusic(15, 1);  // the looping wave, a constant 2000
  sound_.PlaySound(1);      // an effect of 5000 over it
  sound_.PlayMusic(13, 1);  // the stage director's music, whose file is missing
  EXPECT_EQ(sound_.PrimaryCue(), -1);
  EXPECT_EQ(Copies(15), 0);
  EXPECT_EQ(Copies(1), 1);
  auto heard = Listen(200);
  EXPECT_GT(CountNear(heard, 5000), heard.size() * 9 / 10);
  EXPECT_EQ(CountNear(heard, 7000), 0u);
  EXPECT_EQ(sound_.StartCounts()[13], 0);

  sound_.PlayMusic(0, 1);  // the next piece that did load plays as ever
  EXPECT_EQ(sound_.PrimaryCue(), 0);
}

TEST_F(SoundPlayerTest, ShutdownWhilePlayingStopsTheSoundAndCompletesTheCapture) {
  InitAndLoad();
  fs::path file = dir_ / "run.wav";
  ASSERT_TRUE(AudioPerformance::StartCapture(file.string()));
  sound_.PlayMusic(0, 1);
  sound_.PlaySound(1);
  WaitMs(200);
  sound_.StopAll();
  sound_.Shutdown();  // the order of the game's exit
  EXPECT_TRUE(IsDown());
  EXPECT_FALSE(AudioPerformance::Capturing());
  Pcm pcm = ReadWav(file);
  EXPECT_GT(pcm.samples.size(), 2u * 44100 / 10);
  EXPECT_GT(Peak(pcm.samples), 5000);
  sound_.Shutdown();
}

// The looping wave music (cue 15, a constant 2000) and a looping effect (cue 1, a constant
// 5000) at each level: the mixer scales a constant exactly (50 % is 64/128), so what is heard is
// the level times the volume, with a tolerance of one sample step for the mixer's rounding.
TEST_F(SoundPlayerTest, MusicAndEffectsEachFollowTheirLevelAndTheMuteAtOnce) {
  InitAndLoad();
  sound_.Segments[1]->SetRepeatForever(true);
  const struct {
    const char* what;
    SoundLevels levels;
    double music, effect;
  } steps[] = {{"full", {100, 100, false}, 2000, 5000},
               {"music at half", {50, 100, false}, 1000, 5000},
               {"effects at half", {100, 50, false}, 2000, 2500},
               {"muted", {100, 50, true}, 0, 0},
               {"unmuted", {100, 50, false}, 2000, 2500},
               // 10 % is 12/128 of the mixer's full volume: 2000 · 12 / 128.
               {"music at a tenth, effects off", {10, 0, false}, 187, 0}};
  for (const auto& step : steps) {
    sound_.SetLevels(step.levels);
    // Music alone, then the effect alone, each already playing when the level changed.
    sound_.Stop(1);
    sound_.PlayMusic(15, 1);
    WaitMs(80);
    EXPECT_NEAR(Rms(Listen(200)), step.music, 1.0) << step.what << ": music";
    sound_.Stop(15);
    sound_.PlaySound(1);
    WaitMs(80);
    EXPECT_NEAR(Rms(Listen(200)), step.effect, 1.0) << step.what << ": effect";
  }
}

TEST_F(SoundPlayerTest, ALevelChangedWhileASoundPlaysIsHeardInIt) {
  InitAndLoad();
  sound_.PlayMusic(15, 1);
  WaitMs(80);
  sound_.SetLevels({50, 100, false});
  WaitMs(80);
  EXPECT_NEAR(Rms(Listen(200)), 1000, 1.0);
  sound_.SetLevels({50, 100, true});
  WaitMs(80);
  EXPECT_EQ(Rms(Listen(200)), 0.0);
}

// Music through FluidSynth: a held organ note heard from the same moment of two starts. The
// synthesiser's gain halves exactly, but the two windows start on the wall clock, up to a mix
// buffer (23 ms) apart on the note's envelope and reverb, so the ratio is held to 0.5 ± 0.1.
TEST_F(SoundPlayerTest, MidiMusicAtHalfIsAboutHalfAsLoudAndSilentWhenMuted) {
  // The same held organ note in each of the four MIDI cues, each played from its start once.
  const int midiCues[] = {0, 5, 6, 13};
  WriteCueFolder();
  for (int cue : midiCues) Write(kCueFiles[cue], TinyMidi(19, 60, 3000));
  ASSERT_TRUE(sound_.Init());
  sound_.LoadCues();
  auto heard = [&](int cue, const SoundLevels& levels) {
    sound_.SetLevels(levels);
    sound_.PlayMusic(cue, 1);
    WaitMs(400);
    return Rms(Listen(500));
  };
  const double full = heard(0, {100, 100, false});
  const double half = heard(5, {50, 100, false});
  const double muted = heard(6, {50, 100, true});
  const double back = heard(13, {50, 100, false});
  ASSERT_GT(full, 300.0);
  EXPECT_NEAR(half / full, 0.5, 0.1);
  EXPECT_LT(muted, 1.0);
  EXPECT_NEAR(back / full, 0.5, 0.1);
}

TEST_F(SoundPlayerTest, LevelsSetBeforeInitHoldForThePerformanceItOpens) {
  WriteCueFolder();
  sound_.SetLevels({120, -5, false});
  EXPECT_EQ(sound_.Levels().musicPercent, 100);
  EXPECT_EQ(sound_.Levels().effectPercent, 0);
  sound_.SetLevels({30, 60, false});
  ASSERT_TRUE(sound_.Init());
  EXPECT_EQ(sound_.Performance->PrimaryVolume(), 30);
  EXPECT_EQ(sound_.Performance->SecondaryVolume(), 60);
  sound_.SetLevels({30, 60, true});
  EXPECT_EQ(sound_.Performance->PrimaryVolume(), 0);
  EXPECT_EQ(sound_.Performance->SecondaryVolume(), 0);
}

}  // namespace
}  // namespace soundtest
