/*
 * Runs the headless binary through the HeadlessRun fixture as a command line and judges it by its
 * exit status and by what it writes: screenshots, JSON dumps, logs and a wave file. The status is
 * 0 for a finished run, 2 for a refused command line and 1 for a failed start-up. Most runs use
 * the undrawn device when only state matters, and compare two runs byte for byte to show that an
 * option leaves the game unchanged. The help text is checked against ParseOptions directly, and
 * KeyScript parsing and its per-frame key snapshots are tested without starting the runner.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "KeyScript.h"
#include "Options.h"

namespace {

// The shot is taken at frame 1 and the dump at the end. The dump is checked by plain text search,
// so these lines depend on the dump's spacing of "name": value.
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
  // The script holds a comment, Z held over frames 1-5 and UP pressed at frame 3, so both the
  // range form and the single-change form are used.
  std::ofstream(Path("keys.txt")) << "# hold Z\n1-5 Z\n3 UP down\n";
  const std::string args = "--frames 8 --seed 42 --input " + Path("keys.txt") + " --dump end:";
  ASSERT_EQ(RunUndrawn(args + Path("one.json")), 0) << Read("out.txt");
  ASSERT_EQ(RunUndrawn(args + Path("two.json")), 0) << Read("out.txt");
  EXPECT_EQ(Read("one.json"), Read("two.json"));
  // This guards the equality above, since two empty or missing files would also compare equal.
  EXPECT_FALSE(Read("one.json").empty());
}

TEST_F(HeadlessRun, AudioCaptureWritesAWaveFile) {
  // No Sound folder here, only the toon shading the game cannot start without: every cue stays
  // silent, yet the capture of what the mixer played (silence) is still written.
  std::filesystem::create_directory_symlink(std::string(ORVANTE_RUN_DIR) + "/Effect",
                                            dir / "Effect");
  // --data points at the test's own folder, whose only content is the linked Effect folder.
  ASSERT_EQ(RunUndrawn("--frames 3 --data " + dir.string() + " --audio " + Path("out.wav")), 0)
      << Read("out.txt");
  const std::string wav = Read("out.wav");
  // 44 bytes is the size of the canonical RIFF/WAVE header. The magic words sit at offsets 0 and 8
  // because offset 4 holds the chunk size.
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 4), "WAVE");
}

// The music loads beside the pictures once the sound has started; a sound that cannot start
// leaves nothing loading and still ends the start-up with its box.
TEST_F(HeadlessRun, ASoundThatCannotStartEndsTheStartUpWithItsBox) {
  // An audio driver that does not exist makes the sound fail to start. The status is 1 for a
  // failed start-up, not 2 as for a bad command line.
  ASSERT_EQ(RunWith("SDL_AUDIODRIVER=no-such-driver", "--frames 3"), 1);
  const std::string output = Read("out.txt");
  // The box is answered OK automatically and its text is echoed in the output.
  EXPECT_NE(output.find("box \"\": DirectMusic初期化ミス -> OK"), std::string::npos) << output;
  EXPECT_NE(output.find("start-up failed"), std::string::npos) << output;
}

TEST_F(HeadlessRun, AGameFadesItsHudInOver85FramesOverTheBaseRun) {
  // Drawing starts at frame 80, so the shot at 86 is a drawn frame while the run up to it stays
  // fast.
  ASSERT_EQ(Run("--scene 2 --frames 86 --draw-from 80 --dump 84:" + Path("84.json") +
                " --dump 85:" + Path("85.json") + " --dump 86:" + Path("86.json") +
                " --shot 86:" + Path("86.png")),
            0)
      << Read("out.txt");
  // The values fit a step of 3 a frame: 84×3 = 252 and 85×3 = 255. The fade is marked done only
  // one frame after alpha reaches 255.
  EXPECT_NE(Read("84.json").find("\"HudAlpha\": 252"), std::string::npos);
  EXPECT_NE(Read("85.json").find("\"HudAlpha\": 255"), std::string::npos);
  EXPECT_NE(Read("85.json").find("\"FadeInDone\": 0"), std::string::npos);
  EXPECT_NE(Read("86.json").find("\"FadeInDone\": 1"), std::string::npos);
  EXPECT_NE(Read("86.json").find("\"MusicStarted\": 1"), std::string::npos);
  EXPECT_NE(Read("86.json").find("\"ShipModel\": 25"), std::string::npos);

  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load(Path("86.png").c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  // Packs a pixel as 0xRRGGBB and ignores alpha, so it can be compared with the clear colour
  // written without its alpha byte.
  auto rgb = [&](int x, int y) {
    const unsigned char* p = png + (std::size_t(y) * w + x) * 4;
    return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
  };
  // The scenery covers the sky-blue clear colour in the play area, and the panels are drawn.
  int cleared = 0;
  // The grid covers x 180..600 and y 0..580 in steps of 20, which gives 23 × 30 = 690 samples.
  // Fewer than 20 may show the clear colour.
  for (int y = 0; y < 600; y += 20) {
    for (int x = 180; x < 620; x += 20) cleared += rgb(x, y) == 0xC2D6F0u;
  }
  EXPECT_LT(cleared, 20);
  // Points in the left and right panels must not be black.
  EXPECT_NE(rgb(80, 300), 0u);
  EXPECT_NE(rgb(700, 300), 0u);
  stbi_image_free(png);
}

// The base map's 50 rows at 51 frames a row, then the exit light: the base run ends in frame
// 2544; the interlude's 235 frames bring the town run in frame 2779. Lives enough that the
// waves cannot end the game on the way.
TEST_F(HeadlessRun, StagesChangeAtTheFramesTheMapsImply) {
  std::string args = "--scene 2 --frames 2779 --set Lives=99";
  // Each change is pinned by a dump at the frame before it and a dump at the frame of the change.
  for (int frame : {2543, 2544, 2778, 2779}) {
    args += " --dump " + std::to_string(frame) + ":" + Path(std::to_string(frame) + ".json");
  }
  ASSERT_EQ(RunUndrawn(args), 0) << Read("out.txt");
  EXPECT_NE(Read("2543.json").find("\"StageId\": 0"), std::string::npos);
  EXPECT_NE(Read("2544.json").find("\"StageId\": 1"), std::string::npos);
  EXPECT_NE(Read("2778.json").find("\"StageId\": 1"), std::string::npos);
  EXPECT_NE(Read("2779.json").find("\"StageId\": 2"), std::string::npos);
  // The town run is also expected to begin at map column 4.
  EXPECT_NE(Read("2779.json").find("\"MapColumn\": 4"), std::string::npos);
}

TEST_F(HeadlessRun, SetChangesStateBeforeTheFirstFrame) {
  // The dump at frame 1 already shows 7, so --set takes effect before the game's first frame.
  ASSERT_EQ(RunUndrawn("--frames 2 --set Scene=7 --dump 1:" + Path("s.json")), 0)
      << Read("out.txt");
  EXPECT_NE(Read("s.json").find("\"Scene\": 7"), std::string::npos);
}

TEST_F(HeadlessRun, SceneOptionStartsInThatScene) {
  ASSERT_EQ(RunUndrawn("--scene 3 --dump end:" + Path("s.json")), 0) << Read("out.txt");
  EXPECT_NE(Read("s.json").find("\"Scene\": 3"), std::string::npos);
}

TEST_F(HeadlessRun, HelpPrintsTheOptionsAndRunsNothing) {
  // --help wins over the other options given with it: the status is 0, the usage text comes first,
  // and no shot is written.
  ASSERT_EQ(Run("--help --frames 5 --shot 1:" + Path("x.png")), 0) << Read("out.txt");
  EXPECT_EQ(Read("out.txt").rfind("usage: orvante-headless", 0), 0u) << Read("out.txt");
  EXPECT_FALSE(std::filesystem::exists(Path("x.png")));
  // --frames without its value is refused with status 2, and the error points the user to --help.
  EXPECT_EQ(Run("--frames"), 2);
  EXPECT_NE(Read("out.txt").find("--help"), std::string::npos) << Read("out.txt");
}

// Every option the runner takes has its line in the help, and the help names no other.
TEST(HeadlessOptions, TheHelpListsExactlyTheOptionsTheParserTakes) {
  // Some entries bring a companion option. --draw-also needs --draw-sample, --watch and
  // --watch-log need each other, and --verify needs --replay, as the refused lines in the next
  // test show. Both orders of the watch pair are parsed.
  const std::vector<std::vector<std::string>> taken = {{"--data", "d"},
                                                       {"--frames", "3"},
                                                       {"--seed", "4"},
                                                       {"--scene", "1"},
                                                       {"--ship", "27"},
                                                       {"--input", "k.txt"},
                                                       {"--set", "Score=1"},
                                                       {"--set-at", "2:Score=1"},
                                                       {"--until", "Scene=3"},
                                                       {"--answer", "cancel"},
                                                       {"--shot", "1:a.png"},
                                                       {"--dump", "end:a.json"},
                                                       {"--audio", "a.wav"},
                                                       {"--realtime"},
                                                       {"--reference-drawing"},
                                                       {"--gallery", "g"},
                                                       {"--pilot"},
                                                       {"--memory-log", "m.txt"},
                                                       {"--sight-log", "s.txt"},
                                                       {"--state-log", "t.txt"},
                                                       {"--no-drawing"},
                                                       {"--draw-from", "5"},
                                                       {"--draw-sample", "10"},
                                                       {"--draw-also", "5-9", "--draw-sample", "4"},
                                                       {"--watch", "Score", "--watch-log", "w.txt"},
                                                       {"--watch-log", "w.txt", "--watch", "Score"},
                                                       {"--pad", "p.txt"},
                                                       {"--record", "r.replay"},
                                                       {"--replay", "r.replay"},
                                                       {"--verify", "--replay", "r.replay"},
                                                       {"--attract"},
                                                       {"--monkey"},
                                                       {"--soak-log", "s.txt"},
                                                       {"--help"}};
  const std::string usage = HeadlessUsage();
  std::set<std::string> named;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    // An option line is one starting with two spaces and "--", and its name runs up to the next
    // space. A line with no later space takes the rest of the line as the name.
    if (line.rfind("  --", 0) == 0) named.insert(line.substr(2, line.find(' ', 2) - 2));
  }
  std::set<std::string> names;
  for (const auto& option : taken) {
    std::vector<char*> argv = {const_cast<char*>("orvante-headless")};
    for (const std::string& word : option) argv.push_back(const_cast<char*>(word.c_str()));
    HeadlessOptions parsed;
    std::string error;
    // Every entry must parse, so an option listed here but unknown to the parser fails on its own
    // line.
    EXPECT_TRUE(ParseOptions(int(argv.size()), argv.data(), parsed, error)) << error;
    // Only the first word names the option. Companion options are counted through their own
    // entries.
    names.insert(option[0]);
  }
  // The two sets must match both ways: no option in the help that the parser lacks, and none in
  // the parser that the help leaves out.
  EXPECT_EQ(named, names);
}

TEST_F(HeadlessRun, MalformedCommandLinesAreRefused) {
  // The refused lines cover bad values, values out of range (--scene 9, --ship 26, --draw-sample 0
  // and 11, while 27 and 10 are taken above), reversed or zero --draw-also ranges, shots or sight
  // logs before --draw-from, options that cannot go with --replay or --monkey, --verify alone, a
  // watch without its log or a log without its watch, and an unknown watched name.
  for (const char* args :
       {"--frames x", "--bogus 1", "--shot nocolon.png", "--scene 9", "--ship 26", "--set Scene",
        "--set Scene=two", "--draw-from 0", "--draw-from 10 --frames 12 --shot 9:a.png",
        "--draw-from 10 --frames 12 --sight-log s.txt", "--verify", "--replay r.replay --pilot",
        "--replay r.replay --scene 2", "--replay r.replay --record s.replay",
        "--monkey --input k.txt", "--monkey --pilot", "--draw-sample 0", "--draw-sample 11",
        "--draw-also 5-9", "--draw-sample 5 --draw-also 9-5", "--draw-sample 5 --draw-also 0",
        "--no-drawing --draw-sample 5", "--watch Score", "--watch-log w.txt",
        "--no-drawing --watch NoSuch --watch-log w.txt"}) {
    EXPECT_EQ(Run(args), 2) << args;
  }
}

// Frames before --draw-from go by unseen and the game goes on as ever: the first wave's picture
// in frame 190, drawn from frame 185, is the whole drawn run's pixel for pixel, with the same
// state in every frame.
TEST_F(HeadlessRun, DrawFromShowsItsFramesAsAWholeDrawnRunDoes) {
  // Both runs start from the same state: row 4 of the base and the script clock at 15, so the
  // first wave is reached within 190 frames.
  const std::string moment = "--scene 2 --frames 190 --set BaseRow=4 --set scriptClock0=15 ";
  ASSERT_EQ(Run(moment + "--shot 190:" + Path("whole.png") + " --state-log " + Path("whole.txt")),
            0)
      << Read("out.txt");
  // A shot at frame 0 is taken even though drawing starts at 185, unlike the shot at 9 with
  // --draw-from 10 that is refused above.
  ASSERT_EQ(Run(moment + "--draw-from 185 --shot 0:" + Path("loading.png") +
                " --shot 190:" + Path("late.png") + " --state-log " + Path("late.txt")),
            0)
      << Read("out.txt");
  const std::string whole = Read("whole.png");
  // The size floor keeps two tiny or blank images from passing as equal.
  ASSERT_GT(whole.size(), 10000u);
  // The files must match byte for byte, so any difference in drawing or in the PNG encoder fails.
  EXPECT_TRUE(whole == Read("late.png"));
  EXPECT_FALSE(Read("loading.png").empty());
  EXPECT_EQ(Read("whole.txt"), Read("late.txt"));
}

// The ship's warp-in ends its shrinking flashes in frame 62 of a game: the run stops there.
TEST_F(HeadlessRun, UntilStopsAfterTheFrameThatReachesTheValue) {
  ASSERT_EQ(
      RunUndrawn("--scene 2 --frames 500 --until PlayerShip.state=3 --dump end:" + Path("s.json")),
      0)
      << Read("out.txt");
  // The runner reports the frame that met the condition, and the dump at the end shows the state
  // it stopped on.
  EXPECT_NE(Read("out.txt").find("stopped after frame 62"), std::string::npos) << Read("out.txt");
  EXPECT_EQ(Dump("s.json")["PlayerShip"]["state"].Int(), 3);
  // A bad condition is refused with status 2 even when it comes after a valid one.
  for (const char* bad : {"--until NoSuch=1", "--until Scene=x", "--until Scene",
                          "--until Scene=2 --until NoSuch=1"}) {
    EXPECT_EQ(RunUndrawn(bad), 2) << bad;
  }
}

// Conditions given together are met one after the other: a new game's ship shrinks its
// flashes (state 3) in frame 62, glows (4) from frame 83 and flies (0) from frame 184, and
// never turns back to 3.
TEST_F(HeadlessRun, UntilGivenAgainWaitsForEachConditionInTurn) {
  const struct {
    const char* untils;
    const char* printed;  // nullptr: all 300 frames run
  } cases[] = {
      {"--until PlayerShip.state=3 --until PlayerShip.state=4", "stopped after frame 83"},
      {"--until PlayerShip.state=4 --until PlayerShip.state=0", "stopped after frame 184"},
      {"--until PlayerShip.state=4 --until PlayerShip.state=3", nullptr},
  };
  for (const auto& c : cases) {
    // Every case exits 0, including the one whose conditions are never all met.
    ASSERT_EQ(RunUndrawn(std::string("--scene 2 --frames 300 ") + c.untils), 0) << Read("out.txt");
    if (c.printed) {
      EXPECT_NE(Read("out.txt").find(c.printed), std::string::npos) << c.untils;
    } else {
      // The third case waits for state 3 after state 4, which never comes, so all 300 frames run
      // and nothing about stopping is printed.
      EXPECT_EQ(Read("out.txt").find("stopped"), std::string::npos) << c.untils;
    }
  }
}

// Every 50th frame writes the frame, the scene and the memory the runner holds.
TEST_F(HeadlessRun, MemoryLogReadsEveryFiftyFrames) {
  ASSERT_EQ(RunUndrawn("--scene 2 --frames 120 --memory-log " + Path("memory.txt")), 0)
      << Read("out.txt");
  std::istringstream log(Read("memory.txt"));
  long frame = 0, kib = 0;
  int scene = 0;
  std::vector<long> frames;
  // Each line holds three numbers: frame, scene and KiB held. Reading stops at the first line that
  // does not parse.
  while (log >> frame >> scene >> kib) {
    frames.push_back(frame);
    EXPECT_EQ(scene, 2);
    EXPECT_GT(kib, 10 * 1024) << "the runner holds at least its textures";
  }
  // Over 120 frames, only frames 50 and 100 write a line.
  EXPECT_EQ(frames, (std::vector<long>{50, 100}));
}

// Files named without a folder land where the runner was started, not in its data folder.
TEST_F(HeadlessRun, RelativeOutputNamesAreTakenFromWhereTheRunnerStarts) {
  // The command changes into the test folder first, and the output names are given without a
  // folder.
  const std::string command = "cd " + dir.string() + " && " + ORVANTE_HEADLESS +
                              " --frames 2 --shot 1:near.png --dump end:near.json > out.txt 2>&1";
  // The raw status from std::system is compared with 0, which is the status of a normal exit with
  // code 0.
  ASSERT_EQ(std::system(command.c_str()), 0) << Read("out.txt");
  EXPECT_TRUE(std::filesystem::exists(dir / "near.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "near.json"));
}

TEST_F(HeadlessRun, SetOfAVariableTheGameLacksIsOnlyWarnedAbout) {
  // An unknown name still gives status 0, the run goes on, and the dump shows the default scene
  // untouched.
  ASSERT_EQ(RunUndrawn("--set NoSuchVariable=1 --dump end:" + Path("s.json")), 0);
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
    "GaugeScroll", "BossBarScroll", "BossBarY", "BossBarFill", "BossGaugeTarget", "LastBossPresent",
    "RankingTable", "ShipModel", "ShowHitSpheres", "SoundLevels",
    // Game: TitleState, ShipSelect, then GameWorld
    "MenuCursor", "MenuChosen", "ExitFade", "IntroStep", "OptionsOpen", "OptionsCursor",
    "ShipSelect", "PlayerShip", "ShotList", "MissileList", "LaserList", "BombList", "SmokeList",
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
  ASSERT_EQ(RunUndrawn("--frames 1 --dump 0:" + Path("s.json")), 0) << Read("out.txt");
  const std::string dump = Read("s.json");
  std::size_t last = 0;
  for (const char* name : kStateNames) {
    // Top-level members are found by a line break and two spaces of indent, so nested keys with
    // the same name do not count. Each must appear after the one before it.
    const std::size_t at = dump.find("\n  \"" + std::string(name) + "\": ");
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_GT(at, last) << name << " is out of order";
    last = at;
  }
  // Nested members are written inline: the ship as an object, the ranking as an array of objects,
  // and at frame 0 the enemy list is empty.
  EXPECT_NE(dump.find("\"PlayerShip\": {\"x\": "), std::string::npos);
  EXPECT_NE(dump.find("\"RankingTable\": [{\"shipModel\": "), std::string::npos);
  EXPECT_NE(dump.find("\"enemyHead\": [],"), std::string::npos);
}

TEST_F(HeadlessRun, SetOfWorldAndSharedNumbersShowsInTheDump) {
  // The sets cover integers, fractions, a nested member (PlayerShip.y) and a name found below the
  // top level (PlayCameraHeight).
  ASSERT_EQ(RunUndrawn("--frames 1 --set DirectorStep=5 --set CameraPitch=12.5 --set Score=42 "
                       "--set LaserGauge=37.25 --set PlayerShip.y=-7.5 --set PlayCameraHeight=3 "
                       "--dump 0:" +
                       Path("s.json")),
            0)
      << Read("out.txt");
  const std::string dump = Read("s.json");
  for (const char* expected :
       {"\n  \"DirectorStep\": 5,", "\n  \"CameraPitch\": 12.5,", "\n  \"Score\": 42,",
        "\n  \"LaserGauge\": 37.25,", "\"y\": -7.5,", "\"PlayCameraHeight\": 3,"}) {
    EXPECT_NE(dump.find(expected), std::string::npos) << expected;
  }
  // No warning in the output means every name given to --set was found.
  EXPECT_EQ(Read("out.txt").find("warning"), std::string::npos) << Read("out.txt");
}

TEST(KeyScript, HeldRangesAndSingleChangesGiveTheSnapshotOfEachFrame) {
  // Z is held over frames 2-4 and then pressed by its number, 90, at frame 5. UP goes down at 3
  // and up at 6, and its line carries a trailing comment.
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
    // A key that is down reads 0x80. The expectations show that index 90 is the key the script
    // calls Z and index 38 the one it calls UP.
    EXPECT_EQ(keys[90] == 0x80, e.z) << "frame " << e.frame;
    EXPECT_EQ(keys[38] == 0x80, e.up) << "frame " << e.frame;
  }
}

// A key held through the last frame a long can count is never let go.
TEST(KeyScript, AKeyHeldToTheLastFrameStaysDown) {
  // The end of the range is the largest long, so any end-plus-one in the range logic would
  // overflow.
  std::istringstream text("3-9223372036854775807 Z\n");
  KeyScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(text, error)) << error;
  // The largest frame must still read the key as down, while frame 2, just before the range, reads
  // it as up.
  for (const long frame : {2L, 3L, 1000000L, std::numeric_limits<long>::max()}) {
    std::uint8_t keys[256];
    script.SnapshotForFrame(frame, keys);
    EXPECT_EQ(keys[90] == 0x80, frame >= 3) << "frame " << frame;
  }
}

TEST(KeyScript, UnreadableLinesAreReportedWithTheirNumber) {
  for (const char* bad :
       {"1 NOSUCHKEY down", "x Z down", "1 Z sideways", "5-2 Z", "1-3 Z down", "1 256 down",
        "1 4294967361 down", "99999999999999999999 Z down", "1-99999999999999999999 Z"}) {
    std::istringstream text(std::string("1 Z down\n") + bad + "\n");
    KeyScript script;
    std::string error;
    // The bad lines are an unknown key name, a frame that is not a number, an unknown action, a
    // reversed range, a range with an action, key 256 past the 256-entry snapshot, key 4294967361
    // (2^32 + 65), and frame numbers too large in both forms.
    EXPECT_FALSE(script.Parse(text, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace

// A dump without the keyboard's snapshot and counters and the sound's levels: what the game is.
std::string GameWithoutKeysOrSound(const std::string& dump) {
  // Only the line that starts each of the three members is dropped. A value that ran over several
  // lines would leave its later lines in.
  std::istringstream lines(dump);
  std::string line, kept;
  while (std::getline(lines, line)) {
    const bool left = line.starts_with("  \"KeyState\"") ||
                      line.starts_with("  \"HoldCounters\"") ||
                      line.starts_with("  \"SoundLevels\"");
    if (!left) kept += line + "\n";
  }
  return kept;
}

// M, pressed with the window's other keys, mutes and unmutes in the title and in play; the game
// goes exactly as it does without it.
TEST_F(HeadlessRun, TheMuteKeyTogglesInTheTitleAndInPlayAndTouchesNoGameKey) {
  // M goes down at 10, 40 and 70 and up the frame after each, so the mute flips three times: on,
  // off, on.
  Write("m.txt", "10 M down\n11 M up\n40 M down\n41 M up\n70 M down\n71 M up\n");
  for (const char* scene : {"0", "2"}) {
    const std::string common = std::string("--scene ") + scene + " --frames 80 ";
    // The runs for each scene reuse the same file names and overwrite those of the scene before.
    ASSERT_EQ(RunUndrawn(common + "--input " + Path("m.txt") + " --dump 20:" + Path("on.json") +
                         " --dump 50:" + Path("off.json") + " --dump end:" + Path("end.json")),
              0)
        << Read("out.txt");
    ASSERT_EQ(RunUndrawn(common + "--dump end:" + Path("plain.json")), 0) << Read("out.txt");
    EXPECT_EQ(Dump("on.json")["SoundLevels"]["muted"].Int(), 1) << scene;
    EXPECT_EQ(Dump("off.json")["SoundLevels"]["muted"].Int(), 0) << scene;
    EXPECT_EQ(Dump("end.json")["SoundLevels"]["muted"].Int(), 1) << scene;
    // Muting leaves the music level at 100 percent.
    EXPECT_EQ(Dump("end.json")["SoundLevels"]["musicPercent"].Int(), 100) << scene;
    EXPECT_EQ(Dump("plain.json")["SoundLevels"]["muted"].Int(), 0) << scene;
    // Apart from keys and sound levels, the game with M pressed must match the plain run exactly.
    EXPECT_EQ(GameWithoutKeysOrSound(Read("end.json")), GameWithoutKeysOrSound(Read("plain.json")))
        << scene;
  }
}
