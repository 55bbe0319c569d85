// The stage's record: the three map files read from a working directory of real files, the start
// values, the return to the title, and the changes of stage 0 → 1 → 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "EnumPrinting.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "sound/SoundPlayer.h"
#include "stage/Director.h"
#include "stage/ScrollWindow.h"
#include "stage/StageData.h"
#include "stage/StageGlobals.h"

namespace {

namespace fs = std::filesystem;

// The town map is 150 rows of 10 and the base map 50 rows of 3, matching the indexing and bounds
// the tests below use: 1500 and 150 cells.
constexpr int kTownCells = kTownRows * kTownColumns;
constexpr int kBaseCells = kBaseRows * kBaseColumns;

// Each value goes out low byte first. For example, 258 becomes 02 01 00 00 and −1 becomes FF FF FF
// FF.
std::vector<std::uint8_t> LittleEndian(const std::vector<std::int32_t>& values) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t v : values) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
  }
  return bytes;
}

// first, first + 1, ... with every third value negative, so sign and byte order both show.
std::vector<std::int32_t> Pattern(int count, std::int32_t first) {
  std::vector<std::int32_t> values(count);
  // The step of 257 changes both low bytes from one value to the next. For first = 100 the values
  // run −100, 357, 614, −871 and so on.
  for (int i = 0; i < count; ++i) values[i] = (i % 3 == 0 ? -1 : 1) * (first + i * 257);
  return values;
}

// Copies count values starting at begin. A two-dimensional array is contiguous, so its rows come
// out one after another.
std::vector<std::int32_t> Flat(const std::int32_t* begin, int count) {
  return std::vector<std::int32_t>(begin, begin + count);
}

// A game world and the state around it, with the working directory moved into a folder of its
// own for the map files.
class StageDataTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the Xs so that each run gets its own folder. Data/MapData is created inside
  // it before it becomes the working directory, so the relative map paths resolve there.
  void SetUp() override {
    char pattern[] = "/tmp/orvante-stage-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "Data/MapData");
    previous_ = fs::current_path();
    fs::current_path(dir_);
    // The stage globals are reset so that an interlude timer left by an earlier test cannot leak
    // into this one.
    TheStageGlobals = StageGlobals{};
  }
  void TearDown() override {
    // The old working directory is restored before the folder is removed. The error_code form
    // keeps a failed cleanup from throwing.
    fs::current_path(previous_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    TheStageGlobals = StageGlobals{};
  }

  void WriteMap(const char* file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir_ / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteAllMaps() {
    WriteMap(kTownMapFile, LittleEndian(Pattern(kTownCells, 100)));
    WriteMap(kBaseMapFile, LittleEndian(Pattern(kBaseCells, 200)));
    WriteMap(kStageCommandFile, LittleEndian(Pattern(kStageCommandCount, 300)));
  }
  void FillMaps(std::int32_t value) {
    for (auto& row : world.TownMap) std::fill(std::begin(row), std::end(row), value);
    for (auto& row : world.BaseMap) std::fill(std::begin(row), std::end(row), value);
    std::fill(std::begin(world.StageCommands), std::end(world.StageCommands), value);
  }
  std::vector<std::int32_t> Town() const { return Flat(&world.TownMap[0][0], kTownCells); }
  std::vector<std::int32_t> Base() const { return Flat(&world.BaseMap[0][0], kBaseCells); }
  std::vector<std::int32_t> Commands() const {
    return Flat(world.StageCommands, kStageCommandCount);
  }

  fs::path dir_, previous_;
  // The members are initialised in declaration order: world refers into game, and context needs
  // game, world, state and sound, so all four must come before it.
  std::unique_ptr<Game> game = std::make_unique<Game>();
  GameWorld& world = game->GameWorld;
  SharedState state{};
  SoundPlayer sound;
  GameContext context{TheGraphicsDevice, sound, state, *game, world};
};

// ---- Loading ----

TEST_F(StageDataTest, LoadReadsTheThreeFilesAsLittleEndianInt32RowAfterRow) {
  WriteAllMaps();
  LoadStageData(world, state);
  EXPECT_EQ(Town(), Pattern(kTownCells, 100));
  EXPECT_EQ(Base(), Pattern(kBaseCells, 200));
  EXPECT_EQ(Commands(), Pattern(kStageCommandCount, 300));
  // Cell (r, c) is element r·columns + c.
  EXPECT_EQ(world.TownMap[7][3], Pattern(kTownCells, 100)[7 * 10 + 3]);
  EXPECT_EQ(world.BaseMap[49][2], Pattern(kBaseCells, 200)[49 * 3 + 2]);
}

// Every value is set away from its start value first, so each expectation shows that LoadStageData
// put it back, scene and stage included.
TEST_F(StageDataTest, LoadSetsTheStartValuesBeforeReading) {
  WriteAllMaps();
  state.Scene = Scene::Game;
  state.StageId = StageId::TownRun;
  world.BackdropFade = 0.7f;
  world.DoorOffset = 3.0f;
  world.ExitLightSize = 480.0f;
  world.MapColumn = 6;
  world.TownRow = 90;
  world.BaseRow = 40;
  world.CameraPitch = 10.0f;
  world.CameraHeight = 5.0f;
  world.CameraDepth = -800.0f;
  LoadStageData(world, state);
  EXPECT_EQ(state.Scene, Scene::Title);
  EXPECT_EQ(state.StageId, StageId::BaseRun);
  EXPECT_EQ(world.BackdropFade, 0.0f);
  EXPECT_EQ(world.DoorOffset, 125.0f);
  EXPECT_EQ(world.ExitLightSize, 0.0f);
  EXPECT_EQ(world.MapColumn, 1);
  EXPECT_EQ(world.TownRow, 2);
  EXPECT_EQ(world.BaseRow, 1);
  EXPECT_EQ(world.CameraPitch, 135.0f);
  EXPECT_EQ(world.CameraHeight, -90.0f);
  EXPECT_EQ(world.CameraDepth, -80.0f);
}

// A bytes value of −1 means the file is removed instead of written.
struct FileSizeCase {
  const char* what;
  const char* file;
  int bytes;           // written from a pattern of whole elements, or cut to this length
  int elementsFromFile;  // leading elements taken from the file, the rest keep 77
};

// The command file holds 17 values (68 bytes), so 40 bytes fill 10 and 88 bytes still fill only
// 17. A 604-byte base map fills its 150 cells and ignores the 151st value. Whatever a file does
// not reach keeps the 77 written just before loading.
TEST_F(StageDataTest, MissingShortAndLongFilesFillOnlyWhatTheyHold) {
  const FileSizeCase cases[] = {
      {"missing command file", kStageCommandFile, -1, 0},
      {"short command file", kStageCommandFile, 40, 10},
      {"long command file", kStageCommandFile, 68 + 20, 17},
      {"empty command file", kStageCommandFile, 0, 0},
      {"missing base map", kBaseMapFile, -1, 0},
      {"short base map", kBaseMapFile, 300, 75},
      {"long base map", kBaseMapFile, 604, 150},
      {"missing town map", kTownMapFile, -1, 0},
      {"short town map", kTownMapFile, 4, 1},
      {"long town map", kTownMapFile, 8000, 1500},
  };
  for (const FileSizeCase& c : cases) {
    WriteAllMaps();
    const std::string file = c.file;
    const int elements = file == kTownMapFile ? kTownCells
                         : file == kBaseMapFile ? kBaseCells
                                                : kStageCommandCount;
    if (c.bytes < 0) {
      fs::remove(dir_ / c.file);
    } else {
      // One element more than fits is made and then cut to the byte length. For bytes = −1, the
      // integer division gives 0 + 1 = 1 element, which is never used.
      std::vector<std::uint8_t> bytes = LittleEndian(Pattern(c.bytes / 4 + 1, 500));
      bytes.resize(c.bytes);
      WriteMap(c.file, bytes);
    }
    // 77 appears nowhere in the patterns, so any cell still holding it after the load was left
    // unread.
    FillMaps(77);
    LoadStageData(world, state);

    std::vector<std::int32_t> expected(elements, 77);
    const auto fromFile = Pattern(c.bytes / 4 + 1, 500);
    for (int i = 0; i < c.elementsFromFile; ++i) expected[i] = fromFile[i];
    const auto read = file == kTownMapFile ? Town() : file == kBaseMapFile ? Base() : Commands();
    EXPECT_EQ(read, expected) << c.what;
    // The other two files are whole and read in full.
    if (file != kTownMapFile) {
      EXPECT_EQ(Town(), Pattern(kTownCells, 100)) << c.what;
    }
    if (file != kBaseMapFile) {
      EXPECT_EQ(Base(), Pattern(kBaseCells, 200)) << c.what;
    }
    if (file != kStageCommandFile) {
      EXPECT_EQ(Commands(), Pattern(kStageCommandCount, 300)) << c.what;
    }
  }
}

TEST_F(StageDataTest, TheMapsThatComeWithTheGameLoadWhole) {
  // This switches to the folder holding the game's own files; TearDown still returns to previous_.
  // Filling with 77 first shows that every cell was overwritten.
  fs::current_path(ORVANTE_RUN_DIR);
  FillMaps(77);
  LoadStageData(world, state);
  EXPECT_EQ(world.StageCommands[16], 9);
  for (std::int32_t v : Commands()) EXPECT_TRUE(v >= 1 && v <= 11) << v;
  for (std::int32_t v : Base()) EXPECT_NE(v, 77);
  for (std::int32_t v : Town()) EXPECT_NE(v, 77);
}

// Without the command file every command is 0. The run spans 17 × 601 + 2000 = 12217 frames, and
// the director still stops at step 16 without moving the scroll, the row or the camera.
TEST_F(StageDataTest, AFreshRunWithoutTheCommandFileNeverScrollsNorEndsTheBase) {
  WriteAllMaps();
  fs::remove(dir_ / kStageCommandFile);
  LoadStageData(world, state);
  ASSERT_EQ(Commands(), std::vector<std::int32_t>(kStageCommandCount, 0));
  // Every step of the script and a long while after it: a play-through of frames.
  for (int frame = 0; frame < 17 * 601 + 2000; ++frame) {
    StepDirector(context);
    CheckBaseScrollWindow(world);
    ASSERT_FALSE(CheckBaseRunEnd(context)) << frame;
  }
  EXPECT_EQ(world.DirectorStep, 16);
  EXPECT_EQ(world.BaseRow, 1);
  EXPECT_EQ(world.ScrollZ, 0.0f);
  EXPECT_EQ(world.ScrollX, 0.0f);
  EXPECT_EQ(world.ScrollY, 0.0f);
  EXPECT_EQ(world.CameraPitch, 135.0f);
  EXPECT_EQ(state.StageId, StageId::BaseRun);
}

// ---- The return to the title ----

TEST_F(StageDataTest, ResetStageMembersPutsEveryStartValueBackWithoutReadingTheFiles) {
  // After the load, the town file is removed and the base file is filled with 12s. If
  // ResetStageMembers read the files again, the maps would change.
  WriteAllMaps();
  LoadStageData(world, state);
  const auto town = Town(), base = Base(), commands = Commands();
  fs::remove(dir_ / kTownMapFile);
  WriteMap(kBaseMapFile, LittleEndian(std::vector<std::int32_t>(kBaseCells, 12)));

  world.PlayerShip.PlayCameraHeight = -35.0f;
  world.PlayerShip.PlayCameraDepth = 25.0f;
  world.MapColumn = 5;
  world.TownRow = 140;
  world.BaseRow = 44;
  world.ScrollX = 13.0f;
  world.ScrollY = -150.0f;
  world.ScrollZ = 1200.0f;
  world.CameraPitch = 10.0f;
  world.CameraYaw = 30.0f;
  world.CameraHeight = 0.0f;
  world.CameraDepth = -800.0f;
  world.DirectorStep = 16;
  world.DirectorFrames = 433;
  world.BackdropFade = 1.0f;
  world.DoorOffset = 95.0f;
  world.ExitLightSize = 500.0f;
  ResetStageMembers(world);

  EXPECT_EQ(world.PlayerShip.PlayCameraHeight, 0.0f);
  EXPECT_EQ(world.PlayerShip.PlayCameraDepth, 0.0f);
  EXPECT_EQ(world.MapColumn, 1);
  EXPECT_EQ(world.TownRow, 2);
  EXPECT_EQ(world.BaseRow, 1);
  EXPECT_EQ(world.ScrollX, 0.0f);
  EXPECT_EQ(world.ScrollY, 0.0f);
  EXPECT_EQ(world.ScrollZ, 0.0f);
  EXPECT_EQ(world.CameraPitch, 135.0f);
  EXPECT_EQ(world.CameraYaw, 0.0f);
  EXPECT_EQ(world.CameraHeight, -90.0f);
  EXPECT_EQ(world.CameraDepth, -80.0f);
  EXPECT_EQ(world.DirectorStep, 0);
  EXPECT_EQ(world.DirectorFrames, 0);
  EXPECT_EQ(world.BackdropFade, 0.0f);
  EXPECT_EQ(world.DoorOffset, 125.0f);
  EXPECT_EQ(world.ExitLightSize, 0.0f);
  EXPECT_EQ(Town(), town);
  EXPECT_EQ(Base(), base);
  EXPECT_EQ(Commands(), commands);
}

TEST_F(StageDataTest, RestoreClosingCommandWritesNineIntoTheLastStepOnly) {
  for (int i = 0; i < kStageCommandCount; ++i) world.StageCommands[i] = 11;
  // Index 16 is the last of the 17 commands, and every other entry keeps its 11.
  RestoreClosingCommand(world);
  std::vector<std::int32_t> expected(kStageCommandCount, 11);
  expected[16] = 9;
  EXPECT_EQ(Commands(), expected);
}

// ---- Cells ----

TEST_F(StageDataTest, CellsOutsideTheMapsAreNothing) {
  world.TownMap[0][0] = 3;
  world.TownMap[149][9] = -1;
  world.BaseMap[0][0] = -3;
  world.BaseMap[49][2] = 12;
  EXPECT_EQ(TownCell(world, 0, 0), 3);
  EXPECT_EQ(TownCell(world, 149, 9), -1);
  EXPECT_EQ(BaseCell(world, 0, 0), -3);
  EXPECT_EQ(BaseCell(world, 49, 2), 12);
  // Row 150 and column 10 are one past the town map's ends, and the row 1 << 30 lies far outside
  // it. A cell outside the map must read as 0.
  const int townOutside[][2] = {{-1, 0}, {150, 0}, {0, -1}, {0, 10}, {1 << 30, 4}};
  for (const auto& rc : townOutside) EXPECT_FALSE(TownCell(world, rc[0], rc[1])) << rc[0] << "," << rc[1];
  const int baseOutside[][2] = {{-1, 1}, {50, 1}, {0, -1}, {0, 3}, {10, -(1 << 30)}};
  for (const auto& rc : baseOutside) EXPECT_FALSE(BaseCell(world, rc[0], rc[1])) << rc[0] << "," << rc[1];
}

// ---- Stage 0 → 1 ----

void PutAtEndOfBase(GameWorld& world) {
  // Every value differs from its start value, so the stage change shows which ones it resets and
  // which it keeps.
  world.BaseRow = 44;
  world.MapColumn = 1;
  world.TownRow = 7;
  world.ScrollX = 12.0f;
  world.ScrollY = -8.0f;
  world.CameraPitch = 180.0f;
  world.CameraHeight = 0.5f;
  world.CameraDepth = -33.0f;
  world.DoorOffset = 40.0f;
  world.ExitLightSize = 500.0f;
  world.PlayerShip.x = 9.0f;
  world.PlayerShip.y = 4.0f;
  world.PlayerShip.PlayCameraHeight = -35.0f;
  world.PlayerShip.PlayCameraDepth = 25.0f;
}

// scrollZ, fade and phase go in; fadeAfter and ends are the expected backdrop fade and result of
// one call.
struct BaseEndCase {
  const char* what;
  float scrollZ, fade;
  GamePhase phase;
  float fadeAfter;
  bool ends;
};

TEST_F(StageDataTest, BaseRunEndTest) {
  // Read together, the cases show the rules. Past a ScrollZ of 500, the fade grows by 0.01 per
  // call, but only in Play. The run ends only once the fade is already at least 1 and ScrollZ is
  // above 1400, in any phase. A fade of 0.99 reaches 1.0 on that call without ending it.
  const BaseEndCase cases[] = {
      {"not yet past 500", 500.0f, 0.0f, GamePhase::Play, 0.0f, false},
      {"fading while playing", 504.0f, 0.0f, GamePhase::Play, 0.01f, false},
      {"no fade while paused", 504.0f, 0.5f, GamePhase::Paused, 0.5f, false},
      {"no fade in game over", 504.0f, 0.5f, GamePhase::GameOver, 0.5f, false},
      {"the fade comes first even past 1400", 1404.0f, 0.99f, GamePhase::Play, 1.0f, false},
      {"faded, but not yet at 1400", 1400.0f, 1.0f, GamePhase::Play, 1.0f, false},
      {"faded and past 1400", 1404.0f, 1.0f, GamePhase::Play, 0.0f, true},
      {"ends in any phase", 1404.0f, 1.01f, GamePhase::GameOver, 0.0f, true},
  };
  for (const BaseEndCase& c : cases) {
    ResetStageMembers(world);
    state = SharedState{};
    PutAtEndOfBase(world);
    world.ScrollZ = c.scrollZ;
    world.BackdropFade = c.fade;
    state.GamePhase = c.phase;
    EXPECT_EQ(CheckBaseRunEnd(context), c.ends) << c.what;
    EXPECT_FLOAT_EQ(world.BackdropFade, c.fadeAfter) << c.what;
    // Ending moves to the interlude and puts BaseRow back to 1; otherwise the 44 set by
    // PutAtEndOfBase stays.
    EXPECT_EQ(state.StageId, c.ends ? StageId::Interlude : StageId::BaseRun) << c.what;
    EXPECT_EQ(world.BaseRow, c.ends ? 1 : 44) << c.what;
  }
}

// The game frame draws the scene for the play area alone only when the base run cannot end in
// that frame's scenery; whenever the check ends it, the frame must have been told it might.
TEST_F(StageDataTest, TheBaseRunEndsOnlyInFramesToldItMay) {
  int ended = 0;
  for (float scrollZ : {0.0f, 499.0f, 504.0f, 1399.0f, 1404.0f, 5000.0f}) {
    for (float fade : {0.0f, 0.5f, 0.99f, 1.0f, 1.01f}) {
      for (int phase : {0, 1, 2, 3}) {  // every game phase
        ResetStageMembers(world);
        state = SharedState{};
        PutAtEndOfBase(world);
        world.ScrollZ = scrollZ;
        world.BackdropFade = fade;
        state.GamePhase = static_cast<GamePhase>(phase);
        const bool mayEnd = BaseRunMayEndThisFrame(world);
        const bool ends = CheckBaseRunEnd(context);
        EXPECT_TRUE(mayEnd || !ends) << scrollZ << " " << fade << " " << phase;
        EXPECT_EQ(mayEnd, fade >= 1.0f) << scrollZ << " " << fade << " " << phase;
        ended += ends;
      }
    }
  }
  // Only ScrollZ 1404 and 5000 with fade 1.0 or 1.01 end the run, across all 4 phases: 2 × 2 × 4 =
  // 16.
  EXPECT_EQ(ended, 2 * 2 * 4) << "past 1400 with the backdrop faded, in every phase";
}

// Ending resets the fade, door, light and rows and moves the ship to (0, −12, 0), with column 4
// and pitch 45. CameraDepth and both play camera values keep the ones PutAtEndOfBase set.
TEST_F(StageDataTest, EnteringTheInterludeResetsTheStageAndKeepsTheCameraDepths) {
  PutAtEndOfBase(world);
  world.ScrollZ = 1404.0f;
  world.BackdropFade = 1.0f;
  state.BombPhase = BombPhase::Blast;
  ASSERT_TRUE(CheckBaseRunEnd(context));
  EXPECT_EQ(world.BackdropFade, 0.0f);
  EXPECT_EQ(world.DoorOffset, 125.0f);
  EXPECT_EQ(world.ExitLightSize, 0.0f);
  EXPECT_EQ(world.MapColumn, 4);
  EXPECT_EQ(world.TownRow, 2);
  EXPECT_EQ(world.BaseRow, 1);
  EXPECT_EQ(world.PlayerShip.x, 0.0f);
  EXPECT_EQ(world.PlayerShip.y, -12.0f);
  EXPECT_EQ(world.PlayerShip.z, 0.0f);
  EXPECT_EQ(state.StageId, StageId::Interlude);
  EXPECT_EQ(world.CameraPitch, 45.0f);
  EXPECT_EQ(world.ScrollX, 0.0f);
  EXPECT_EQ(world.ScrollY, 0.0f);
  EXPECT_EQ(world.ScrollZ, 0.0f);
  EXPECT_EQ(world.CameraHeight, 0.0f);
  EXPECT_EQ(state.BombPhase, BombPhase::None);
  EXPECT_EQ(world.CameraDepth, -33.0f);
  EXPECT_EQ(world.PlayerShip.PlayCameraHeight, -35.0f);
  EXPECT_EQ(world.PlayerShip.PlayCameraDepth, 25.0f);
}

TEST_F(StageDataTest, TheBackdropFadesForAHundredAndOneFramesOfPlay) {
  // Steps of 0.01 in float fall a hair short of 1 after a hundred, so the hundred-and-first ends
  // the fade; frames outside play do not count.
  PutAtEndOfBase(world);
  world.ScrollZ = 600.0f;
  int steps = 0;
  // Every third frame is paused and must not advance the fade. The loop stops once the fade
  // reaches 1, and 300 frames leave room for the paused ones.
  for (int frame = 0; frame < 300 && world.BackdropFade < 1.0f; ++frame) {
    state.GamePhase = frame % 3 == 0 ? GamePhase::Paused : GamePhase::Play;
    const float before = world.BackdropFade;
    CheckBaseRunEnd(context);
    if (world.BackdropFade != before) ++steps;
  }
  EXPECT_EQ(steps, 101);
  EXPECT_GE(world.BackdropFade, 1.0f);
  EXPECT_LT(world.BackdropFade, 1.02f);
  CheckBaseRunEnd(context);
  EXPECT_EQ(state.StageId, StageId::BaseRun);  // ScrollZ 600: faded, but not yet 1400 past
  EXPECT_GE(world.BackdropFade, 1.0f);
}

// ---- Stage 1 → 2 ----

TEST_F(StageDataTest, TheInterludeRuns235FramesThenTheTownRunBegins) {
  state.StageId = StageId::Interlude;
  world.ScrollX = 5.0f;
  world.ScrollY = 6.0f;
  world.ScrollZ = 7.0f;
  world.CameraHeight = -3.0f;
  world.CameraPitch = 45.0f;
  world.CameraDepth = -40.0f;
  world.MapColumn = 4;
  world.PlayerShip.PlayCameraHeight = -35.0f;
  world.PlayerShip.PlayCameraDepth = 25.0f;
  int frames = 0;
  float previous = 0.0f;
  // The frame cap keeps the loop finite if the timer never switches the stage.
  while (state.StageId == StageId::Interlude && frames < 1000) {
    previous = TheStageGlobals.InterludeTimer;
    StepInterludeTimer(context);
    ++frames;
    if (state.StageId == StageId::Interlude) {
      // While still in the interlude, each call lowers the shared timer by 0.6.
      ASSERT_NEAR(TheStageGlobals.InterludeTimer, previous - 0.6f, 1e-4f) << frames;
    }
  }
  // 234 steps of 0.6 take the timer past −140; the frame that finds it there switches.
  EXPECT_EQ(frames, 235);
  EXPECT_LE(previous, -140.0f);
  EXPECT_EQ(state.StageId, StageId::TownRun);
  EXPECT_EQ(TheStageGlobals.InterludeTimer, 0.0f);
  EXPECT_EQ(world.ScrollX, 0.0f);
  EXPECT_EQ(world.ScrollY, 0.0f);
  EXPECT_EQ(world.ScrollZ, 0.0f);
  EXPECT_EQ(world.CameraHeight, 0.0f);
  EXPECT_EQ(world.PlayerShip.PlayCameraHeight, 0.0f);
  EXPECT_EQ(world.PlayerShip.PlayCameraDepth, 0.0f);
  // What the interlude set up for the town stays.
  EXPECT_EQ(world.CameraPitch, 45.0f);
  EXPECT_EQ(world.CameraDepth, -40.0f);
  EXPECT_EQ(world.MapColumn, 4);
}

TEST_F(StageDataTest, TheTimerSwitchesOnlyAtMinus140OrBelow) {
  struct Case {
    float timer;
    StageId stageAfter;
    float timerAfter;
  };
  // The check comes before the step. −139.9 is above −140, so it steps to −140.5 and stays, while
  // −140.0 switches at once and the timer goes back to 0 without a step. So after 234 steps
  // (−140.4), frame 235 switches.
  const Case cases[] = {
      {0.0f, StageId::Interlude, -0.6f},
      {-139.9f, StageId::Interlude, -140.5f},
      {-140.0f, StageId::TownRun, 0.0f},
      {-140.4f, StageId::TownRun, 0.0f},
  };
  for (const Case& c : cases) {
    state.StageId = StageId::Interlude;
    TheStageGlobals.InterludeTimer = c.timer;
    StepInterludeTimer(context);
    EXPECT_EQ(state.StageId, c.stageAfter) << c.timer;
    EXPECT_FLOAT_EQ(TheStageGlobals.InterludeTimer, c.timerAfter) << c.timer;
  }
}

}  // namespace
