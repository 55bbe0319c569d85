#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KeyScript.h"
#include "Options.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Other worktrees may run the same test at the same moment: the folder names the process.
    dir = fs::temp_directory_path() /
          ("orvante-headless-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& arguments) {
    const std::string command = std::string(ORVANTE_HEADLESS) + " " + arguments + " > " +
                                (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  fs::path dir;
};

TEST_F(HeadlessRun, SixtyFramesGiveAShotAndADump) {
  ASSERT_EQ(Run("--frames 60 --shot 1:" + Path("a.png") + " --dump end:" + Path("a.json")), 0)
      << Read("out.txt");
  int w = 0, h = 0, channels = 0;
  ASSERT_TRUE(stbi_info(Path("a.png").c_str(), &w, &h, &channels));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  const std::string dump = Read("a.json");
  EXPECT_EQ(dump.front(), '{');
  EXPECT_NE(dump.find("\"Scene\": 0"), std::string::npos);
  EXPECT_NE(dump.find("\"QuitRequest\": 0"), std::string::npos);
  EXPECT_NE(dump.find("\"DeviceLost\": 0"), std::string::npos);
  EXPECT_NE(dump.find("\"HoldCounters\": ["), std::string::npos);
}

TEST_F(HeadlessRun, SameSeedAndScriptGiveTheSameDump) {
  std::ofstream(Path("keys.txt")) << "# hold Z\n1-5 Z\n3 UP down\n";
  const std::string args = "--frames 8 --seed 42 --input " + Path("keys.txt") + " --dump end:";
  ASSERT_EQ(Run(args + Path("one.json")), 0) << Read("out.txt");
  ASSERT_EQ(Run(args + Path("two.json")), 0) << Read("out.txt");
  EXPECT_EQ(Read("one.json"), Read("two.json"));
  EXPECT_FALSE(Read("one.json").empty());
}

TEST_F(HeadlessRun, AudioCaptureWritesAWaveFile) {
  // No Sound folder here: the first cue fails and the player shuts down, yet the capture of what
  // the mixer played (silence) is still written.
  ASSERT_EQ(Run("--frames 3 --data " + dir.string() + " --audio " + Path("out.wav")), 0)
      << Read("out.txt");
  const std::string wav = Read("out.wav");
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 4), "WAVE");
}

TEST_F(HeadlessRun, AGameFadesItsHudInOver85FramesOverTheBaseRun) {
  ASSERT_EQ(Run("--scene 2 --frames 86 --dump 84:" + Path("84.json") + " --dump 85:" +
                Path("85.json") + " --dump 86:" + Path("86.json") + " --shot 86:" +
                Path("86.png")),
            0)
      << Read("out.txt");
  EXPECT_NE(Read("84.json").find("\"HudAlpha\": 252"), std::string::npos);
  EXPECT_NE(Read("85.json").find("\"HudAlpha\": 255"), std::string::npos);
  EXPECT_NE(Read("85.json").find("\"FadeInDone\": 0"), std::string::npos);
  EXPECT_NE(Read("86.json").find("\"FadeInDone\": 1"), std::string::npos);
  EXPECT_NE(Read("86.json").find("\"MusicStarted\": 1"), std::string::npos);
  EXPECT_NE(Read("86.json").find("\"ShipModel\": 25"), std::string::npos);

  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load(Path("86.png").c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  auto rgb = [&](int x, int y) {
    const unsigned char* p = png + (std::size_t(y) * w + x) * 4;
    return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
  };
  // The scenery covers the sky-blue clear colour in the play area, and the panels are drawn.
  int cleared = 0;
  for (int y = 0; y < 600; y += 20) {
    for (int x = 180; x < 620; x += 20) cleared += rgb(x, y) == 0xC2D6F0u;
  }
  EXPECT_LT(cleared, 20);
  EXPECT_NE(rgb(80, 300), 0u);
  EXPECT_NE(rgb(700, 300), 0u);
  stbi_image_free(png);
}

// The base map's 50 rows at 51 frames a row, then the exit light: the base run ends in frame
// 2544; the interlude's 235 frames bring the town run in frame 2779.
TEST_F(HeadlessRun, StagesChangeAtTheFramesTheMapsImply) {
  std::string args = "--scene 2 --frames 2779";
  for (int frame : {2543, 2544, 2778, 2779}) {
    args += " --dump " + std::to_string(frame) + ":" + Path(std::to_string(frame) + ".json");
  }
  ASSERT_EQ(Run(args), 0) << Read("out.txt");
  EXPECT_NE(Read("2543.json").find("\"StageId\": 0"), std::string::npos);
  EXPECT_NE(Read("2544.json").find("\"StageId\": 1"), std::string::npos);
  EXPECT_NE(Read("2778.json").find("\"StageId\": 1"), std::string::npos);
  EXPECT_NE(Read("2779.json").find("\"StageId\": 2"), std::string::npos);
  EXPECT_NE(Read("2779.json").find("\"MapColumn\": 4"), std::string::npos);
}

TEST_F(HeadlessRun, SetChangesStateBeforeTheFirstFrame) {
  ASSERT_EQ(Run("--frames 2 --set Scene=7 --dump 1:" + Path("s.json")), 0) << Read("out.txt");
  EXPECT_NE(Read("s.json").find("\"Scene\": 7"), std::string::npos);
}

TEST_F(HeadlessRun, SceneOptionStartsInThatScene) {
  ASSERT_EQ(Run("--scene 3 --dump end:" + Path("s.json")), 0) << Read("out.txt");
  EXPECT_NE(Read("s.json").find("\"Scene\": 3"), std::string::npos);
}

TEST_F(HeadlessRun, MalformedCommandLinesAreRefused) {
  for (const char* args : {"--frames x", "--bogus 1", "--shot nocolon.png", "--scene 9",
                           "--ship 26", "--set Scene", "--set Scene=two"}) {
    EXPECT_EQ(Run(args), 2) << args;
  }
}

TEST_F(HeadlessRun, SetOfAVariableTheGameLacksIsOnlyWarnedAbout) {
  ASSERT_EQ(Run("--set NoSuchVariable=1 --dump end:" + Path("s.json")), 0);
  EXPECT_NE(Read("out.txt").find("warning: --set NoSuchVariable"), std::string::npos);
  EXPECT_NE(Read("s.json").find("\"Scene\": 0"), std::string::npos);
}

// Every member of SharedState, Game and GameWorld, in the order the records hold them. The
// title's fields and the world's members stand at the top level under their own names.
const char* const kStateNames[] = {
    // SharedState
    "KeyState", "HoldCounters", "ViewMatrix", "CameraMatrix", "ProjectionMatrix", "QuitRequest",
    "Scene", "GamePhase", "BombPhase", "Score", "ShownScore", "Lives", "BombStock", "StageId",
    "ClearTargetsRequest", "StartLives", "StartBombs", "SinTable", "CosTable", "HudAlpha",
    "PauseAlpha", "MissileCooldown", "LaserGauge", "LaserGaugeEmpty", "MenuChoice", "ShownGauge",
    "GaugeScroll", "BossBarScroll", "BossBarY", "BossBarFill", "BossGaugeTarget",
    "LastBossPresent", "RankingTable", "ShipModel", "ShowHitSpheres",
    // Game: TitleState, ShipSelect, then GameWorld
    "MenuCursor", "MenuChosen", "ExitFade", "IntroStep", "OptionsOpen", "OptionsCursor",
    "ShipSelect",
    "PlayerShip", "ShotList", "MissileList", "LaserList", "BombList", "SmokeList",
    "LaserTrailList", "MapColumn", "TownRow", "BaseRow", "ScrollX", "ScrollY", "ScrollZ",
    "CameraPitch", "CameraYaw", "CameraHeight", "CameraDepth", "TownMap", "BaseMap",
    "StageCommands", "DirectorStep", "DirectorFrames", "Clouds", "BackdropFade", "DoorOffset",
    "ExitLightSize", "InterludeShipMatrix", "SparkList", "ExplosionList", "EmitterList",
    "enemyHead", "enemyShotHead", "scriptClock0", "scriptClock2",
    // Game, after the world
    "Hud", "RankingScreen", "MusicStarted", "FadeInDone",
    // the graphics device
    "DeviceLost"};

TEST_F(HeadlessRun, DumpNamesEveryMemberOfTheSharedRecordsInTheirOrder) {
  ASSERT_EQ(Run("--frames 1 --dump 0:" + Path("s.json")), 0) << Read("out.txt");
  const std::string dump = Read("s.json");
  std::size_t last = 0;
  for (const char* name : kStateNames) {
    const std::size_t at = dump.find("\n  \"" + std::string(name) + "\": ");
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_GT(at, last) << name << " is out of order";
    last = at;
  }
  EXPECT_NE(dump.find("\"PlayerShip\": {\"x\": "), std::string::npos);
  EXPECT_NE(dump.find("\"RankingTable\": [{\"shipModel\": "), std::string::npos);
  EXPECT_NE(dump.find("\"enemyHead\": [],"), std::string::npos);
}

TEST_F(HeadlessRun, SetOfWorldAndSharedNumbersShowsInTheDump) {
  ASSERT_EQ(Run("--frames 1 --set DirectorStep=5 --set CameraPitch=12.5 --set Score=42 "
                "--set LaserGauge=37.25 --set PlayerShip.y=-7.5 --set PlayCameraHeight=3 "
                "--dump 0:" + Path("s.json")),
            0)
      << Read("out.txt");
  const std::string dump = Read("s.json");
  for (const char* expected :
       {"\n  \"DirectorStep\": 5,", "\n  \"CameraPitch\": 12.5,", "\n  \"Score\": 42,",
        "\n  \"LaserGauge\": 37.25,", "\"y\": -7.5,", "\"PlayCameraHeight\": 3,"}) {
    EXPECT_NE(dump.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(Read("out.txt").find("warning"), std::string::npos) << Read("out.txt");
}

TEST(KeyScript, HeldRangesAndSingleChangesGiveTheSnapshotOfEachFrame) {
  std::istringstream text("# comment\n2-4 Z\n3 UP down\n6 UP up  # trailing\n5 90 down\n");
  KeyScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(text, error)) << error;
  struct {
    long frame;
    bool z, up;
  } expected[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, true, true},
                  {5, true, true},   {6, true, false}, {7, true, false}};
  for (const auto& e : expected) {
    std::uint8_t keys[256];
    script.SnapshotForFrame(e.frame, keys);
    EXPECT_EQ(keys[90] == 0x80, e.z) << "frame " << e.frame;
    EXPECT_EQ(keys[38] == 0x80, e.up) << "frame " << e.frame;
  }
}

TEST(KeyScript, UnreadableLinesAreReportedWithTheirNumber) {
  for (const char* bad : {"1 NOSUCHKEY down", "x Z down", "1 Z sideways", "5-2 Z", "1-3 Z down"}) {
    std::istringstream text(std::string("1 Z down\n") + bad + "\n");
    KeyScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(text, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace
