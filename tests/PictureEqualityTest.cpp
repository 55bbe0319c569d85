// The shortcuts that make a frame cheaper must not change a pixel of it: fixed moments of every
// stage are played twice through the headless runner, once as the game draws them and once with
// --reference-drawing (one general program for every state, the scene over the whole screen,
// the frame's own order), and the pictures compared.
//
// A moment is a state (--set), a key script and the frames whose pictures are compared; new
// moments (new weapons, enemies, bosses) are a line each in the table below.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "PictureDifference.h"

namespace {

namespace fs = std::filesystem;

struct Moment {
  const char* name;
  bool fullHud;           // the HUD as play leaves it: faded in, nothing more to fade
  const char* arguments;  // --set and the like, after "--scene 2"
  const char* keys;       // a key script, or empty
  std::vector<int> frames;
};

const Moment kMoments[] = {
    {"base run, the HUD fading in", false, "", "", {30}},
    {"base run, doors and turrets under the full HUD", true, "--set BaseRow=20", "", {2, 40}},
    {"base run exit, the shell fading and the HUD going", false,
     "--set FadeInDone=1 --set HudAlpha=80 --set BaseRow=44 --set ScrollZ=1100 "
     "--set BackdropFade=0.5 --set CameraHeight=0 --set CameraPitch=180 "
     "--set PlayCameraHeight=-35 --set PlayCameraDepth=25",
     "", {2}},
    // In play the HUD has faded by then; paused, nothing fades it.
    {"the base run ends under the full HUD", true,
     "--set BaseRow=44 --set ScrollZ=1401 --set BackdropFade=1 --set GamePhase=3 "
     "--set PauseAlpha=255",
     "", {1, 2}},
    {"interlude, then the town run and its HUD fading in", false,
     "--set FadeInDone=1 --set HudAlpha=0 --set BaseRow=44 --set ScrollZ=1399 "
     "--set BackdropFade=1",
     "", {2, 120, 236, 250, 300}},
    {"town run over the sea and the bridge", true,
     "--set StageId=2 --set CameraHeight=0 --set CameraPitch=45 --set MapColumn=4 "
     "--set TownRow=27",
     "", {2}},
    {"town run, climbing into the clouds", true,
     "--set StageId=2 --set CameraHeight=0 --set CameraPitch=100 --set CameraDepth=-450 "
     "--set MapColumn=4 --set TownRow=10",
     "", {2}},
    {"town run, the far city under the clouds", true,
     "--set StageId=2 --set CameraHeight=0 --set CameraPitch=20 --set CameraDepth=-700 "
     "--set MapColumn=4 --set TownRow=10",
     "", {2}},
    {"paused", true, "--set BaseRow=8 --set GamePhase=3 --set PauseAlpha=255", "", {2}},
    {"game over, fading in and then the menu", true,
     "--set BaseRow=8 --set GamePhase=2 --set PauseAlpha=120 --set Lives=-1", "", {2, 40}},
    {"cleared, with the boss gauge in view", true,
     "--set StageId=2 --set CameraHeight=0 --set CameraPitch=45 --set MapColumn=4 "
     "--set TownRow=50 --set GamePhase=1 --set PauseAlpha=90 --set BossBarY=0 "
     "--set BossBarFill=0.6 --set Score=1234",
     "", {2}},
    {"every weapon firing", true, "--set BaseRow=5",
     "1-90 Z\n1-90 X\n10 C down\n11 C up\n50 C down\n51 C up\n30 D down\n31 D up\n",
     {20, 45, 70, 90}},
};

void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

class PictureEquality : public ::testing::TestWithParam<Moment> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("orvante-pictures-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays the moment, one way or the other; the pictures land in files named after the frames.
  void Play(const Moment& m, bool reference) {
    const std::string way = reference ? "reference" : "game";
    std::string command = std::string(ORVANTE_HEADLESS) + " --scene 2 --frames " +
                          std::to_string(m.frames.back()) + " " + m.arguments;
    if (m.fullHud) command += " --set FadeInDone=1 --set HudAlpha=255";
    if (*m.keys) {
      const fs::path keys = dir_ / "keys.txt";
      std::ofstream(keys) << m.keys;
      command += " --input " + keys.string();
    }
    if (reference) command += " --reference-drawing";
    for (int frame : m.frames) command += " --shot " + std::to_string(frame) + ":" + Path(way, frame);
    command += " > " + (dir_ / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  }

  std::string Path(const std::string& way, int frame) const {
    return (dir_ / (way + "-" + std::to_string(frame) + ".png")).string();
  }

  static std::vector<std::uint8_t> Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    std::vector<std::uint8_t> rgba;
    if (pixels && w == 800 && h == 600) rgba.assign(pixels, pixels + std::size_t(w) * h * 4);
    stbi_image_free(pixels);
    return rgba;
  }

  // A picture rather than a blank: no one colour takes more than nine tenths of it.
  static bool ShowsSomething(const std::vector<std::uint8_t>& rgba) {
    std::map<std::uint32_t, int> colours;
    int samples = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4 * 97, ++samples) {
      ++colours[std::uint32_t(rgba[i]) << 16 | std::uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]];
    }
    for (const auto& [colour, count] : colours) {
      if (count * 10 > samples * 9) return false;
    }
    return true;
  }

  fs::path dir_;
};

TEST_P(PictureEquality, ShortcutsLeaveThePictureAsTheStraightforwardWayDrawsIt) {
  const Moment& m = GetParam();
  ASSERT_NO_FATAL_FAILURE(Play(m, false));
  ASSERT_NO_FATAL_FAILURE(Play(m, true));
  for (int frame : m.frames) {
    const auto game = Load(Path("game", frame));
    const auto reference = Load(Path("reference", frame));
    ASSERT_FALSE(game.empty()) << "frame " << frame;
    ASSERT_FALSE(reference.empty()) << "frame " << frame;
    EXPECT_TRUE(ShowsSomething(reference)) << "frame " << frame;
    const PictureDifference d = Compare(game, reference);
    EXPECT_TRUE(SameButForRounding(d, game.size()))
        << "frame " << frame << ": " << d.pixels << " pixels differ, by up to " << d.most;
  }
}

std::string MomentName(const ::testing::TestParamInfo<Moment>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Moments, PictureEquality, ::testing::ValuesIn(kMoments), MomentName);

}  // namespace
