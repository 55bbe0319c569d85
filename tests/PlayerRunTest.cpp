// The ship and its weapons in the real game, through the headless runner.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>

#include "HeadlessFixture.h"
#include "SoundFixtures.h"

namespace {

class PlayerRun : public HeadlessRun {
 protected:
  static int Count(const JsonValue& dump, const char* list) { return int(dump[list].Size()); }

  // Mean brightness (0–765) of the play area between the HUD's panels.
  double PlayAreaBrightness(const std::string& png) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(Path(png).c_str(), &w, &h, &channels, 3);
    if (!pixels) return -1;
    double sum = 0;
    int n = 0;
    for (int y = 0; y < h; y += 4) {
      for (int x = 180; x < 620; x += 4) {
        const unsigned char* p = pixels + (std::size_t(y) * w + x) * 3;
        sum += p[0] + p[1] + p[2];
        ++n;
      }
    }
    stbi_image_free(pixels);
    return sum / n;
  }
};

// From a game start the warp-in's two shrinking flashes take 62 frames, the growing flash 21
// and the red glow 101: the ship can be hit from frame 184.
TEST_F(PlayerRun, AtAGameStartTheShipWarpsInAndBecomesVulnerableAtItsFrames) {
  std::string args = "--scene 2 --frames 184";
  const int frames[] = {61, 62, 82, 83, 183, 184};
  for (int f : frames) args += " --dump " + std::to_string(f) + ":" + Path(std::to_string(f));
  ASSERT_EQ(RunUndrawn(args), 0) << Read("out.txt");
  const int states[] = {2, 3, 3, 4, 4, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Dump(std::to_string(frames[i]))["PlayerShip"]["state"].Int(), states[i])
        << "frame " << frames[i];
  }
}

// The bomb launched in frame 100 bursts in frame 367, its blast ends in frame 437 and the pulse
// is dealt in frame 438: the next bomb may go. The blast fills the play area with fire.
TEST_F(PlayerRun, ABombFliesBurstsAndIsReadyAgain) {
  Write("keys.txt", "100 D down\n101 D up\n");
  std::string args = "--scene 2 --frames 438 --input " + Path("keys.txt");
  for (const char* f : {"100", "366", "367", "437", "438"}) {
    args += std::string(" --dump ") + f + ":" + Path(f);
  }
  ASSERT_EQ(RunUndrawn(args), 0) << Read("out.txt");
  const JsonValue launch = Dump("100");
  EXPECT_EQ(launch["BombPhase"].Int(), 1);
  EXPECT_EQ(launch["BombStock"].Int(), 2);
  EXPECT_EQ(Count(launch, "BombList"), 1);
  EXPECT_EQ(launch["SoundStarts"][3].Int(), 7);
  EXPECT_EQ(Dump("366")["BombPhase"].Int(), 1);
  const JsonValue burst = Dump("367");
  EXPECT_EQ(burst["BombPhase"].Int(), 2);
  EXPECT_EQ(Count(burst, "BombList"), 0);
  EXPECT_EQ(burst["SoundStarts"][4].Int(), 7);
  EXPECT_EQ(Dump("437")["BombPhase"].Int(), 3);
  EXPECT_EQ(Dump("438")["BombPhase"].Int(), 0);

  ASSERT_EQ(Run("--scene 2 --frames 390 --draw-from 380 --input " + Path("keys.txt") +
                " --shot 390:" + Path("blast.png")),
            0)
      << Read("out.txt");
  ASSERT_EQ(Run("--scene 2 --frames 390 --draw-from 380 --shot 390:" + Path("calm.png")), 0);
  EXPECT_GT(PlayAreaBrightness("blast.png"), PlayAreaBrightness("calm.png") + 150);
}

// With the music held back, only the weapons sound: seven missile cues for the bomb's launch and
// one for a pair of missiles, heard in the capture and counted by the sound player.
TEST_F(PlayerRun, ABombLaunchAndAMissilePairAreHeard) {
  Write("keys.txt", "90 D down\n91 D up\n95 X down\n96 X up\n");
  const std::string common = "--scene 2 --realtime --frames 130 --set MusicStarted=1 ";
  ASSERT_EQ(RunUndrawn(common + "--input " + Path("keys.txt") + " --audio " + Path("armed.wav") +
                       " --dump end:" + Path("armed.json")),
            0)
      << Read("out.txt");
  ASSERT_EQ(RunUndrawn(common + "--audio " + Path("quiet.wav")), 0) << Read("out.txt");
  const JsonValue armed = Dump("armed.json");
  EXPECT_EQ(armed["SoundStarts"][3].Int(), 8);
  EXPECT_EQ(armed["SoundStarts"][6].Int(), 0);  // no music
  EXPECT_GT(soundtest::Peak(soundtest::ReadWav(Path("armed.wav")).samples), 3000);
  EXPECT_LT(soundtest::Peak(soundtest::ReadWav(Path("quiet.wav")).samples), 100);
}

// A player who flies and fires all the way through the base run into the town run (with lives
// enough to get there whatever the waves do): the weapons and effects stay behind in the base (a
// bomb in flight with them, and no blast follows) and come back in the town run. The whole-game
// test watches the memory.
TEST_F(PlayerRun, FlyingAndFiringFromTheBaseRunIntoTheTownRun) {
  Write("keys.txt",
        "# fire all the way, missiles in bursts, three bombs, weaving\n"
        "90-3100 Z\n"
        "120-600 X\n900-1500 X\n2000-2543 X\n2800-3100 X\n"
        "300 D down\n301 D up\n2450 D down\n2451 D up\n2900 D down\n2901 D up\n"
        "150-190 LEFT\n250-330 RIGHT\n400-470 LEFT\n600-640 UP\n700-760 DOWN\n"
        "1000-1060 RIGHT\n1100-1200 LEFT\n2100-2150 RIGHT\n2850-2870 LEFT\n");
  ASSERT_EQ(RunUndrawn("--scene 2 --frames 3100 --set Lives=99 --input " + Path("keys.txt") +
                       " --dump 2543:" + Path("2543") + " --dump 2544:" + Path("2544") +
                       " --dump end:" + Path("end")),
            0)
      << Read("out.txt");

  const JsonValue lastOfBase = Dump("2543");
  EXPECT_EQ(lastOfBase["StageId"].Int(), 0);
  EXPECT_GT(Count(lastOfBase, "ShotList"), 5);
  EXPECT_GT(Count(lastOfBase, "MissileList"), 2);
  EXPECT_EQ(Count(lastOfBase, "BombList"), 1);
  EXPECT_EQ(lastOfBase["BombPhase"].Int(), 1);

  const JsonValue interlude = Dump("2544");
  EXPECT_EQ(interlude["StageId"].Int(), 1);
  EXPECT_EQ(interlude["BombPhase"].Int(), 0);
  for (const char* list : {"ShotList", "MissileList", "LaserList", "BombList", "SmokeList",
                           "LaserTrailList", "SparkList", "ExplosionList", "EmitterList"}) {
    EXPECT_EQ(Count(interlude, list), 0) << list;
  }

  const JsonValue town = Dump("end");
  EXPECT_EQ(town["StageId"].Int(), 2);
  EXPECT_GT(Count(town, "ShotList"), 0);
  EXPECT_GT(Count(town, "MissileList"), 0);
  EXPECT_EQ(Count(town, "BombList"), 1);
  EXPECT_EQ(town["BombStock"].Int(), 0);
  EXPECT_EQ(town["SoundStarts"][4].Int(), 7);  // only the first bomb burst
}

}  // namespace
