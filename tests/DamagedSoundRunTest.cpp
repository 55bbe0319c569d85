// The game with one file of its Sound/ folder missing or damaged, through the headless runner: it
// starts, names the file once on stderr, keeps that cue silent, and every other sound is heard.
// Each run plays the base run's music alone, turns the music down to nothing, then fires every
// weapon, so that the capture holds the music and then the effects, each heard on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FileText.h"
#include "GameFolder.h"
#include "SoundFixtures.h"
#include "SpoiledFile.h"
#include "StateDump.h"
#include "sound/CueTable.h"

namespace {

namespace fs = std::filesystem;

struct DamagedFile {
  const char* name;
  int cue;
  Damage damage;
  const char* why;  // how the game's line on stderr goes on after the file's name
};

void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

// The run at the game's pace: the base run's music from frame 1, the player's music level down to
// nothing from kMusicOff, and the ship (flying from the start) firing from kFire to the end.
constexpr int kFrameMs = 16;
constexpr int kMusicOff = 52;
constexpr int kFire = 56;
constexpr int kFrames = 90;

constexpr int kMusicListenMs = 600;    // from the first sound on, well before kMusicOff
constexpr int kEffectsListenMs = 400;  // up to the end, well after kFire
constexpr double kWhisper = 20.0;      // the RMS of a 10 ms stretch that counts as heard
constexpr double kHeard = 300.0;       // the RMS of music or effects that plainly play

constexpr std::size_t kSamplesPer10Ms = 2 * 441;  // stereo at 44100 Hz

std::size_t SamplesIn(int ms) { return kSamplesPer10Ms * static_cast<std::size_t>(ms / 10); }

std::vector<std::int16_t> Stretch(const std::vector<std::int16_t>& samples, std::size_t from,
                                  std::size_t count) {
  from = std::min(from, samples.size());
  const std::size_t to = std::min(samples.size(), from + count);
  return {samples.begin() + static_cast<std::ptrdiff_t>(from),
          samples.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Where the sound is first heard: the first 10 ms louder than a whisper, or the end.
std::size_t FirstHeard(const std::vector<std::int16_t>& samples) {
  for (std::size_t at = 0; at + kSamplesPer10Ms <= samples.size(); at += kSamplesPer10Ms) {
    if (soundtest::Rms(Stretch(samples, at, kSamplesPer10Ms)) > kWhisper) return at;
  }
  return samples.size();
}

// A bomb at kFire, then the shot, the missiles and the lasers held to the end.
std::string FiringScript() {
  const std::string from = std::to_string(kFire) + "-" + std::to_string(kFrames);
  return std::to_string(kFire) + " D down\n" + std::to_string(kFire + 1) + " D up\n" + from +
         " Z\n" + from + " X\n" + from + " C\n";
}

class DamagedSoundFile : public ::testing::TestWithParam<DamagedFile> {
 protected:
  GameFolder game;
};

TEST_P(DamagedSoundFile, TheGameNamesItOnceKeepsItsCueSilentAndPlaysEveryOtherSound) {
  const DamagedFile c = GetParam();
  Spoil(game.OwnFolder("Sound") / fs::path(kCueFiles[c.cue]).filename(), c.damage);
  const std::string keys = game.Script("keys.txt", FiringScript());
  ASSERT_EQ(game.RunUndrawn("--realtime --scene 2 --frames " + std::to_string(kFrames) +
                            " --set PlayerShip.state=0 --set-at " + std::to_string(kMusicOff) +
                            ":SoundLevels.musicPercent=0 --input " + keys +
                            " --audio heard.wav --dump end:end.json"),
            0)
      << game.Output();

  const std::string output = game.Output();
  EXPECT_EQ(Occurrences(output, "orvante: the sound "), 1u) << output;
  EXPECT_EQ(Occurrences(output, kCueFiles[c.cue]), 1u) << output;
  EXPECT_NE(output.find(std::string("orvante: the sound ") + kCueFiles[c.cue] +
                        " stays silent: " + c.why),
            std::string::npos)
      << output;
  EXPECT_EQ(JsonValue::ReadFile(game.Path("end.json"))["SoundStarts"][c.cue].Int(), 0);

  const std::vector<std::int16_t> heard = soundtest::ReadWav(game.Path("heard.wav")).samples;
  const std::size_t first = FirstHeard(heard);
  ASSERT_LT(first, heard.size()) << "nothing was heard";
  if (c.cue == CueSlot::GameMusic) {
    // Silence until the weapons fire: the sound lasts no longer than they do, give or take.
    const int firingMs = (kFrames - kFire + 1) * kFrameMs;
    EXPECT_LT(heard.size() - first, SamplesIn(firingMs * 3 / 2 + 100));
  } else {
    EXPECT_GT(soundtest::Rms(Stretch(heard, first, SamplesIn(kMusicListenMs))), kHeard);
  }
  const std::size_t effects = SamplesIn(kEffectsListenMs);
  EXPECT_GT(soundtest::Rms(Stretch(heard, heard.size() - std::min(effects, heard.size()), effects)),
            kHeard);
}

// Each way one file can go bad, in the town's music (not yet played in a base run), in the base
// run's own music, and in the shot's effect, which the run fires.
constexpr DamagedFile kDamagedFiles[] = {
    {"TownMusicGarbage", CueSlot::StageMusic, Damage::Garbage, "neither a WAV nor a MIDI file"},
    {"TownMusicMissing", CueSlot::StageMusic, Damage::Missing, "No such file or directory"},
    {"TownMusicEmpty", CueSlot::StageMusic, Damage::Empty, "the file is empty"},
    {"TownMusicTruncated", CueSlot::StageMusic, Damage::Truncated, "a damaged MIDI file"},
    {"BaseMusicGarbage", CueSlot::GameMusic, Damage::Garbage, "neither a WAV nor a MIDI file"},
    {"BaseMusicTruncated", CueSlot::GameMusic, Damage::Truncated, "a damaged MIDI file"},
    {"ShotGarbage", CueSlot::PlayerShot, Damage::Garbage, "neither a WAV nor a MIDI file"},
    {"ShotMissing", CueSlot::PlayerShot, Damage::Missing, "No such file or directory"},
    {"ShotEmpty", CueSlot::PlayerShot, Damage::Empty, "the file is empty"},
    {"ShotTruncated", CueSlot::PlayerShot, Damage::Truncated, "a damaged WAV file ("},
};

INSTANTIATE_TEST_SUITE_P(OneFileOfTheSoundFolder, DamagedSoundFile,
                         ::testing::ValuesIn(kDamagedFiles),
                         [](const ::testing::TestParamInfo<DamagedFile>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
