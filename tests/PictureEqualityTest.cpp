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

#include <algorithm>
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
  const char* arguments;  // --set and the like, after "--scene N"
  const char* keys;       // a key script, or empty
  std::vector<int> frames;
  int scene = 2;  // 0 title, 1 hangar, 2 game, 3 ranking
};

// The town run in its last climb, the frames before the last boss comes in, as a whole game
// played standing still reaches them.
#define BEFORE_THE_LAST_BOSS                                                                  \
  "--set StageId=2 --set MapColumn=4 --set TownRow=135 --set ScrollY=-48 --set CameraPitch=10 " \
  "--set CameraHeight=0 --set CameraDepth=-800 --set DirectorStep=16 --set DirectorFrames=338 " \
  "--set scriptClock2=7995 --set PlayerShip.state=0"

// The town run over the shore, low, with the clock of its timetable set.
#define TOWN_RUN_AT(clock)                                                                    \
  "--set StageId=2 --set CameraHeight=0 --set CameraPitch=45 --set MapColumn=4 "             \
  "--set TownRow=40 --set PlayerShip.state=0 --set scriptClock2=" clock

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
    {"the base run's first wave firing, shot at", true,
     "--set BaseRow=4 --set scriptClock0=15 --set PlayerShip.state=0", "1-150 Z\n", {70, 150}},
    {"lasers homing onto the squads", true,
     "--set BaseRow=10 --set scriptClock0=715 --set PlayerShip.state=0",
     "30-130 C\n60-120 LEFT\n", {45, 80, 130}},
    {"a fan of forty homing shots", true,
     "--set BaseRow=14 --set scriptClock0=1015 --set PlayerShip.state=0", "", {95, 130}},
    {"the base's bursts", true, "--set BaseRow=36 --set scriptClock0=1895 --set Lives=9",
     "", {7, 20, 60}},
    {"the mid boss", true, TOWN_RUN_AT("995"), "1-160 Z\n", {40, 160}},
    {"the last boss", true, BEFORE_THE_LAST_BOSS, "100-300 Z\n100-300 C\n", {40, 200, 300}},
    {"the title's intro", false, "", "", {40, 150}, 0},
    {"the title menu and its options panel", false,
     "--set IntroStep=3 --set IntroCoverAlpha=0 --set IntroLogoAlpha=0 --set TitleMusicOn=1 "
     "--set OptionsOpen=1 --set MenuCursor=1",
     "", {2}, 0},
    {"the hangar", false, "", "", {20, 90}, 1},
    {"the ranking", false, "", "", {2, 40}, 3},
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
    std::string command = std::string(ORVANTE_HEADLESS) + " --scene " + std::to_string(m.scene) +
                          " --frames " + std::to_string(m.frames.back()) + " " + m.arguments;
    if (m.fullHud) command += " --set FadeInDone=1 --set HudAlpha=255";
    if (*m.keys) {
      const fs::path keys = dir_ / "keys.txt";
      std::ofstream(keys) << m.keys;
      command += " --input " + keys.string();
    }
    if (reference) command += " --reference-drawing";
    // The frames before go by unseen; the ten drawn before the first picture give whatever one
    // frame leaves on the device the time to show in the next.
    command += " --draw-from " + std::to_string(std::max(1, m.frames.front() - 10));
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
