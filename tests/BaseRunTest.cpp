#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <numbers>

#include "EnumPrinting.h"
#include "GlTestSupport.h"
#include "LeftOnDevice.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/Drawing.h"
#include "gfx/Projection.h"
#include "gfx/ToonFrame.h"
#include "platform/image/ImageFile.h"
#include "sound/SoundPlayer.h"
#include "stage/BaseRun.h"
#include "stage/Cameras.h"

namespace {

constexpr D3DCOLOR kSkyClear = 0xFFC2D6F0;

struct Rgb {
  int r, g, b;
  int Sum() const { return r + g + b; }
};

// The base run drawn as the game frame draws it, with the generated assets of the runnable folder
// and the base map that comes with the game.
class BaseRunTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    LoadGameAssets();
    ASSERT_NE(graphics.ToonEffect(), nullptr);
    BuildQuad(graphics.Quads[2], 4, 0xFFFFFFFF, 0, 0, 1, 1);
    BuildQuad(graphics.Quads[3], 1, 0xFFFFFFFF, 0, 0, 1, 1);
    state = std::make_unique<SharedState>();
    game = std::make_unique<Game>();
    StartBaseRun();
    ReadBaseMap();
  }
  void TearDown() override {
    ToonSweep = savedSweep;
    graphics.ReleaseMeshes();
    GlTest::TearDown();
  }

  GameWorld& World() { return game->GameWorld; }
  GameContext Context() { return {graphics, sound, *state, *game, game->GameWorld}; }

  void StartBaseRun() {
    GameWorld& w = World();
    w.MapColumn = 1;
    w.TownRow = 2;
    w.BaseRow = 1;
    w.CameraPitch = 135;
    w.CameraHeight = -90;
    w.CameraDepth = -80;
    w.DoorOffset = 125;
  }

  void ReadBaseMap() {
    std::ifstream file(std::string(ORVANTE_RUN_DIR) + "/Data/MapData/basemap.data",
                       std::ios::binary);
    ASSERT_TRUE(file);
    file.read(reinterpret_cast<char*>(World().BaseMap), sizeof World().BaseMap);
    ASSERT_EQ(file.gcount(), std::streamsize(sizeof World().BaseMap));
  }

  // Every cell of the map the same value, so that only what a test places stands out.
  void FillMap(int value) {
    for (auto& row : World().BaseMap) {
      for (int& cell : row) cell = value;
    }
  }

  // The base run's end: the window at the last rows, the camera level in the trench.
  void MoveToTheEnd(float scrollZ) {
    GameWorld& w = World();
    w.BaseRow = 44;
    w.ScrollZ = scrollZ;
    w.CameraPitch = 180;
    w.CameraHeight = 0;
    w.BackdropFade = 1;
  }

  // One game frame's share of the base run: the play camera's light and the toon set-up, then the
  // scenery camera, the base, and the play camera again. afterBase, when given, sees the device
  // as the base leaves it.
  std::vector<std::uint8_t> DrawFrame(const std::function<void()>& afterBase = {}) {
    GameContext context = Context();
    OpenGameFrame(*state, World(), kSkyClear);
    ToonSweep = kFixedSweep;  // every test frame lit alike, so pictures compare
    SetUpToonFrame(graphics);
    PlaceSceneryCamera(*state, World());
    AdvanceBaseWindow(World(), *state);
    DrawBase(context.Drawing());
    if (afterBase) afterBase();
    CloseDoorsAndTestForTheEnd(context);
    PlacePlayCamera(*state, World());
    graphics.DisableFog();
    graphics.EndFrame();
    return graphics.Device->ReadBackBuffer();
  }

  std::vector<std::uint8_t> DrawAndSave(const char* path) {
    auto pixels = DrawFrame();
    WritePng(path, 800, 600, pixels);
    return pixels;
  }

  Rgb At(const std::vector<std::uint8_t>& pixels, int x, int y) const {
    const std::uint32_t p = Pixel(pixels, x, y);
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
  }

  // Mean colour over a rectangle of the screen.
  Rgb Mean(const std::vector<std::uint8_t>& pixels, int x0, int y0, int w, int h) const {
    long r = 0, g = 0, b = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const Rgb p = At(pixels, x, y);
        r += p.r;
        g += p.g;
        b += p.b;
      }
    }
    const long n = long(w) * h;
    return {int(r / n), int(g / n), int(b / n)};
  }

  // Pixels that differ by more than a trace between two pictures.
  int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) const {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
      const int d =
          std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
      if (d > 24) ++count;
    }
    return count;
  }

  // The lamps as the frame draws them, or drawn black, which adds nothing: the difference between
  // the two is the lamps alone.
  int LampPixels() {
    const auto lit = DrawFrame();
    BuildQuad(graphics.Quads[3], 1, 0xFF000000, 0, 0, 1, 1);
    const auto dark = DrawFrame();
    BuildQuad(graphics.Quads[3], 1, 0xFFFFFFFF, 0, 0, 1, 1);
    return Differing(lit, dark);
  }

  // Level in the trench, looking along the run at a door line 250 units ahead.
  void FaceADoorLine(float doorOffset) {
    FillMap(11);
    World().BaseMap[4][1] = kFloorCell;
    World().BaseRow = 4;
    World().ScrollZ = 0;
    World().CameraPitch = 180;
    World().CameraHeight = 0;
    World().CameraDepth = -80;
    World().DoorOffset = doorOffset;
    state->GamePhase = GamePhase::GameOver;  // the doors stand still
  }

  static constexpr float kFixedSweep = 0.5f;
  const float savedSweep = ToonSweep;
  SoundPlayer sound;
  std::unique_ptr<SharedState> state;
  std::unique_ptr<Game> game;
};

TEST_F(BaseRunTest, TheBaseFillsTheScreenAtTheStartOfTheRun) {
  const auto base = DrawAndSave("/tmp/orvante-base-start.png");
  // Not a bare clear: nothing of the clear colour shows, and the picture is not black.
  int clearPixels = 0;
  for (int y = 0; y < 600; y += 4) {
    for (int x = 0; x < 800; x += 4)
      clearPixels += (Pixel(base, x, y) >> 8) == (kSkyClear & 0xFFFFFF);
  }
  EXPECT_EQ(clearPixels, 0);
  // A dark base, but lit: the lamps and the lit edges of the tiles stand out.
  int bright = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) bright += At(base, x, y).Sum() > 450;
  }
  EXPECT_GT(bright, 500);
  EXPECT_GT(Mean(base, 0, 0, 800, 600).Sum(), 25);
  // Without the tiles most of the screen changes: the trench fills the view.
  for (int slot : {10, 11, 12, 13, 14, MeshSlot::BaseTurret}) graphics.Meshes[slot].Release();
  const auto bare = DrawFrame();
  EXPECT_GT(Differing(base, bare), 800 * 600 / 2);
}

TEST_F(BaseRunTest, LampsBurnOverEveryCellButBareFloor) {
  FillMap(kFloorCell);
  EXPECT_EQ(LampPixels(), 0);
  FillMap(11);
  const int structure = LampPixels();
  EXPECT_GT(structure, 1000);
  FillMap(kFloorCell);
  World().BaseMap[2][1] = kTurretHallCell;  // the turret hall has its lamps too
  const int turretHall = LampPixels();
  EXPECT_GT(turretHall, 100);
  EXPECT_LT(turretHall, structure);
}

struct DoorCase {
  const char* what;
  std::vector<std::pair<int, int>> doorCells;  // (row, column) of the floor cells
  GamePhase phase;
  float offset, expected;
};

TEST_F(BaseRunTest, DoorsCloseForEachDoorCellInViewWhilePlaying) {
  const DoorCase cases[] = {
      {"one door line in view", {{3, 1}}, GamePhase::Play, 125, 124.7f},
      {"two door lines close twice as fast", {{3, 1}, {6, 1}}, GamePhase::Play, 125, 124.4f},
      {"floor in the side columns has no doors", {{3, 0}, {3, 2}}, GamePhase::Play, 125, 125},
      {"a door line beyond the window", {{7, 1}}, GamePhase::Play, 125, 125},
      {"a door line just behind the camera is still in the window", {{0, 1}}, GamePhase::Play, 125, 124.7f},
      {"paused: the doors stand still", {{3, 1}}, GamePhase::Paused, 125, 125},
      {"game over: the doors stand still", {{3, 1}}, GamePhase::GameOver, 40, 40},
      {"shut: they spring back to 95", {{3, 1}}, GamePhase::Play, 0.2f, 95},
      {"at 0 they spring back without a step", {{3, 1}}, GamePhase::Play, 0, 95},
  };
  for (const DoorCase& c : cases) {
    FillMap(11);
    for (auto [row, column] : c.doorCells) World().BaseMap[row][column] = kFloorCell;
    World().DoorOffset = c.offset;
    state->GamePhase = c.phase;
    DrawFrame();
    EXPECT_NEAR(World().DoorOffset, c.expected, 1e-4f) << c.what;
  }
}

TEST_F(BaseRunTest, ClosedDoorsShutTheCorridor) {
  FaceADoorLine(125);
  const auto open = DrawAndSave("/tmp/orvante-base-doors-open.png");
  FaceADoorLine(0.001f);
  const auto shut = DrawAndSave("/tmp/orvante-base-doors-shut.png");
  // Down the open corridor the far end of the base's hull is dark; shut, the grey steel of the
  // door stands either side of the slit and below it, and only the slit, on the camera's path,
  // still shows the far end.
  struct Patch {
    const char* where;
    int x, y;
  };
  for (const Patch& p : {Patch{"left of the slit", 230, 240}, Patch{"right of the slit", 510, 240},
                         Patch{"below the slit", 370, 340}}) {
    SCOPED_TRACE(p.where);
    const Rgb far = Mean(open, p.x, p.y, 60, 60);
    const Rgb door = Mean(shut, p.x, p.y, 60, 60);
    EXPECT_LT(far.Sum(), 60) << far.r << " " << far.g << " " << far.b;
    // The door's steel is a blue-grey whose blue leads its red by 54.
    EXPECT_LT(door.b - door.r, 60) << door.r << " " << door.g << " " << door.b;
    EXPECT_GT(door.Sum(), 3 * far.Sum() + 60);
  }
  const Rgb slit = Mean(shut, 385, 200, 30, 60);
  EXPECT_LT(slit.Sum(), 60) << slit.r << " " << slit.g << " " << slit.b;
  EXPECT_GT(Differing(open, shut), 800 * 600 / 20);
}

struct ExitLightCase {
  const char* what;
  float scrollZ;
  GamePhase phase;
  float size, expected;
};

TEST_F(BaseRunTest, ExitLightGrowsPastTheEndOfTheMapUpToItsFullSize) {
  const ExitLightCase cases[] = {
      {"window still moving", 1000, GamePhase::Play, 0, 0},
      {"past the end", 1001, GamePhase::Play, 0, 5},
      {"growing", 1200, GamePhase::Play, 250, 255},
      {"one step past the limit", 1200, GamePhase::Play, 497, 502},
      {"full size", 1200, GamePhase::Play, 500, 500},
      {"paused", 1200, GamePhase::Paused, 250, 250},
      {"cleared", 1200, GamePhase::Cleared, 250, 250},
  };
  for (const ExitLightCase& c : cases) {
    MoveToTheEnd(c.scrollZ);
    World().BackdropFade = 0;  // keep the run going
    World().ExitLightSize = c.size;
    state->GamePhase = c.phase;
    DrawFrame();
    EXPECT_FLOAT_EQ(World().ExitLightSize, c.expected) << c.what;
    EXPECT_EQ(state->StageId, StageId::BaseRun) << c.what;
  }
}

TEST_F(BaseRunTest, ExitLightFloodsTheViewAsItGrows) {
  state->GamePhase = GamePhase::GameOver;  // sizes stay as set
  MoveToTheEnd(1200);
  World().BackdropFade = 0.5f;
  World().ExitLightSize = 30;
  const auto small = DrawAndSave("/tmp/orvante-base-exit-small.png");
  World().ExitLightSize = 300;
  const auto large = DrawAndSave("/tmp/orvante-base-exit.png");
  World().ScrollZ = 1000;  // before the window stops the light is not there at all
  const auto none = DrawFrame();
  const Rgb centreNone = Mean(none, 390, 290, 20, 20);
  const Rgb centreSmall = Mean(small, 390, 290, 20, 20);
  EXPECT_GT(centreSmall.Sum(), 700);  // a white point dead ahead
  EXPECT_LT(centreNone.Sum(), 600);
  const Rgb edgeSmall = Mean(small, 100, 250, 40, 100);
  const Rgb edgeLarge = Mean(large, 100, 250, 40, 100);
  EXPECT_GT(edgeLarge.Sum(),
            edgeSmall.Sum() + 100);  // the halo spreads to the sides
}

TEST_F(BaseRunTest, ShellTurnsBlueAndClearAsTheRunEnds) {
  const float fades[] = {0.0f, 0.5f, 1.0f};
  for (float fade : fades) {
    MoveToTheEnd(300);
    World().BackdropFade = fade;
    DrawFrame();
    const D3DMATERIAL9& shell = graphics.Meshes[MeshSlot::BaseShell].Materials[0];
    EXPECT_FLOAT_EQ(shell.Diffuse.r, 0.2f);
    EXPECT_FLOAT_EQ(shell.Diffuse.b, fade + 0.2f);
    EXPECT_FLOAT_EQ(shell.Diffuse.a, 1.0f - fade);
    EXPECT_FLOAT_EQ(shell.Ambient.b, fade + 0.2f);
  }
}

struct EndCase {
  const char* what;
  float scrollZ, fade;
  GamePhase phase;
  float fadeAfter;
  StageId stage;
};

TEST_F(BaseRunTest, TheRunEndsOnlyOnceTheShellHasFadedAndTheScrollIsPast1400) {
  constexpr StageId kBase = StageId::BaseRun, kInterlude = StageId::Interlude;
  const EndCase cases[] = {
      {"inside the map", 150, 0, GamePhase::Play, 0, kBase},
      {"at 500 nothing yet", 500, 0, GamePhase::Play, 0, kBase},
      {"past 500 the shell fades", 501, 0, GamePhase::Play, 0.01f, kBase},
      {"past 1400 but not yet faded", 1500, 0.5f, GamePhase::Play, 0.51f, kBase},
      {"the fade waits while paused", 900, 0.5f, GamePhase::Paused, 0.5f, kBase},
      {"faded but not yet past 1400", 1400, 1, GamePhase::Play, 1, kBase},
      {"faded and past 1400: the interlude", 1401, 1, GamePhase::Play, 0, kInterlude},
      {"the end comes in any phase", 1401, 1, GamePhase::GameOver, 0, kInterlude},
  };
  for (const EndCase& c : cases) {
    StartBaseRun();
    state->StageId = StageId::BaseRun;
    MoveToTheEnd(c.scrollZ);
    World().BackdropFade = c.fade;
    state->GamePhase = c.phase;
    DrawFrame();
    EXPECT_NEAR(World().BackdropFade, c.fadeAfter, 1e-5f) << c.what;
    EXPECT_EQ(state->StageId, c.stage) << c.what;
  }
}

TEST_F(BaseRunTest, LeavingTheBaseResetsTheStageAndDropsWeaponsAndEffects) {
  MoveToTheEnd(1500);
  GameWorld& w = World();
  w.DoorOffset = 12;
  w.ExitLightSize = 500;
  w.ScrollX = 30;
  w.ScrollY = 50;
  w.CameraDepth = -40;
  w.PlayerShip = {};
  w.PlayerShip.x = 20;
  w.PlayerShip.y = 5;
  w.PlayerShip.PlayCameraHeight = -35;
  w.PlayerShip.PlayCameraDepth = 25;
  state->BombPhase = BombPhase::Blast;
  w.ShotList.next = new ShotNode{};
  w.SparkList.next = new EffectNode{};
  w.EmitterList.next = new EmitterNode{};
  auto* enemy = new EnemyUnit{};
  w.enemyHead.next = enemy;
  DrawFrame();
  EXPECT_EQ(state->StageId, StageId::Interlude);
  EXPECT_EQ(w.BackdropFade, 0.0f);
  EXPECT_EQ(w.DoorOffset, 125.0f);
  EXPECT_EQ(w.ExitLightSize, 0.0f);
  EXPECT_EQ(w.MapColumn, 4);
  EXPECT_EQ(w.TownRow, 2);
  EXPECT_EQ(w.BaseRow, 1);
  EXPECT_EQ(w.PlayerShip.x, 0.0f);
  EXPECT_EQ(w.PlayerShip.y, -12.0f);
  EXPECT_EQ(w.PlayerShip.z, 0.0f);
  EXPECT_EQ(w.CameraPitch, 45.0f);
  EXPECT_EQ(w.ScrollX, 0.0f);
  EXPECT_EQ(w.ScrollY, 0.0f);
  EXPECT_EQ(w.ScrollZ, 0.0f);
  EXPECT_EQ(w.CameraHeight, 0.0f);
  EXPECT_EQ(state->BombPhase, BombPhase::None);
  EXPECT_EQ(w.ShotList.next, nullptr);
  EXPECT_EQ(w.SparkList.next, nullptr);
  EXPECT_EQ(w.EmitterList.next, nullptr);
  // The enemies, the scenery camera's depth and the play camera carry over.
  EXPECT_EQ(w.enemyHead.next, enemy);
  EXPECT_EQ(w.CameraDepth, -40.0f);
  EXPECT_EQ(w.PlayerShip.PlayCameraHeight, -35.0f);
  EXPECT_EQ(w.PlayerShip.PlayCameraDepth, 25.0f);
  w.enemyHead.next = nullptr;
  delete enemy;
}

TEST_F(BaseRunTest, FromTheMapsLastWindowTheShellFadesThenTheInterludeBegins) {
  MoveToTheEnd(496);
  World().BackdropFade = 0;
  int frames = 0;
  float lastScroll = 0;
  while (state->StageId == StageId::BaseRun && frames < 400) {
    World().ScrollZ += 4;  // the director's forward scroll
    lastScroll = World().ScrollZ;
    DrawFrame();
    ++frames;
  }
  // The fade, a hundred frames from 500, is long done when the scroll first passes 1400, after 227
  // frames at 4 a frame.
  EXPECT_EQ(lastScroll, 1404.0f);
  EXPECT_EQ(frames, 227);
}

// Differing pixels between two pictures within a band of screen columns.
int DifferingInColumns(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                       int x0, int x1) {
  int count = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = (std::size_t(y) * 800 + std::size_t(x)) * 4;
      count +=
          std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) >
          24;
    }
  }
  return count;
}

TEST_F(BaseRunTest, TheTurretHallHasATurretOnEachWall) {
  // Row 0 of the map is a turret hall, in view at the start.
  ASSERT_EQ(World().BaseMap[0][1], kTurretHallCell);
  const auto withTurrets = DrawFrame();
  graphics.Meshes[MeshSlot::BaseTurret].Release();
  const auto without = DrawFrame();
  EXPECT_GT(DifferingInColumns(withTurrets, without, 0, 250), 5000);
  EXPECT_GT(DifferingInColumns(withTurrets, without, 550, 800), 5000);
  EXPECT_EQ(DifferingInColumns(withTurrets, without, 300, 500), 0);
}

TEST_F(BaseRunTest, AmongTheDoorsAndSinkingIntoTheTrenchTheRunAheadStaysLit) {
  World().BaseRow = 2;
  World().ScrollZ = 150;
  World().DoorOffset = 60;
  DrawAndSave("/tmp/orvante-base-among-doors.png");
  EXPECT_GT(LampPixels(), 1000);
  World().BaseRow = 38;
  World().CameraPitch = 160;
  World().CameraHeight = -30;
  DrawAndSave("/tmp/orvante-base-sinking.png");
  EXPECT_GT(LampPixels(), 1000);
}

// The tiles drawn before the shell and the backdrop, to shade less, must leave the picture and
// everything the base leaves on the device for the draws after it as the frame's own order
// does: the last world transform, texture and material, lighting, fog and the depth test.
TEST_F(BaseRunTest, TilesFirstLeaveThePictureAndTheDeviceAsTheFramesOwnOrder) {
  auto draw = [&](bool shortcuts, LeftOnDevice& left, float& doorOffsetAfter) {
    graphics.UseDrawShortcuts(shortcuts);
    LeaveSomethingElse(*graphics.Device);
    const float doorOffset = World().DoorOffset;
    const auto pixels = DrawFrame([&] { left = LeftOnDevice::Take(*graphics.Device); });
    doorOffsetAfter = World().DoorOffset;
    World().DoorOffset = doorOffset;
    return pixels;
  };
  const struct {
    const char* name;
    int fill;  // every cell, or 0 for the game's map
    int row;
  } windows[] = {
      {"the start of the run, a turret hall in view", 0, 1},
      {"among the doors", 0, 20},
      {"walls only: the shell's draw comes last", 11, 10},
  };
  for (const auto& w : windows) {
    ReadBaseMap();
    if (w.fill) FillMap(w.fill);
    World().BaseRow = w.row;
    World().DoorOffset = 80;
    ExpectBothWaysAlike(draw, w.name);
  }
  graphics.UseDrawShortcuts(true);
}

}  // namespace
