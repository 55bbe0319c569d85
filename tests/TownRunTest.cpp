#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "GlTestSupport.h"
#include "LeftOnDevice.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/Drawing.h"
#include "gfx/Placement.h"
#include "gfx/Projection.h"
#include "platform/image/ImageFile.h"
#include "platform/system/Random.h"
#include "sound/SoundPlayer.h"
#include "stage/Cameras.h"
#include "stage/CloudLayer.h"
#include "stage/ScrollWindow.h"
#include "stage/Sky.h"
#include "stage/StageData.h"
#include "stage/TownRun.h"

namespace {

constexpr D3DCOLOR kSkyBlue = 0xFFC2D6F0u;
constexpr int kTown1 = 0, kBeach = 5;

TEST(TownRunSea, ScrollClimbsByAThousandthAndWrapsOnceItHasReachedOne) {
  const struct {
    float before, after;
  } cases[] = {{0.0f, 0.001f}, {0.5f, 0.501f}, {0.9995f, 1.0005f}, {1.0f, 0.0f}, {1.3f, 0.0f}};
  for (const auto& c : cases) {
    float scroll = c.before;
    AdvanceSeaScroll(scroll);
    EXPECT_NEAR(scroll, c.after, 1e-6f) << c.before;
  }
}

TEST(TownRunSea, OnlyOpenSeaAndTheBridgeHaveTheSeaBeneath) {
  const struct {
    int cell;
    bool sea;
  } cases[] = {{-1, true}, {9, true}, {0, false}, {5, false}, {7, false}, {8, false}};
  for (const auto& c : cases) EXPECT_EQ(CellHasSea(c.cell), c.sea) << c.cell;
}

TEST(TownRunSea, TextureShiftMovesTwoDimensionalCoordinates) {
  const D3DXMATRIX m = TextureShift(0.25f, -0.125f);
  // Texture coordinates enter as (u, v, 1, 0): the third row is the shift.
  D3DXVECTOR3 uv{0.5f, 0.5f, 1.0f}, shifted;
  D3DXVec3TransformNormal(&shifted, &uv, &m);
  EXPECT_FLOAT_EQ(shifted.x, 0.75f);
  EXPECT_FLOAT_EQ(shifted.y, 0.375f);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  EXPECT_EQ(TextureShift(0, 0), identity);
}

TEST(CloudLayer, ScatterDrawsXYAndThreeScalesPerPuffFromTheGameGenerator) {
  GameWorld world{};
  world.Clouds[4].drift = -37.0f;
  SeedRandom(1234);
  ScatterClouds(world);
  SeedRandom(1234);
  for (const CloudPuff& puff : world.Clouds) {
    EXPECT_EQ(puff.x, float(Random() % 1000 - 500));
    EXPECT_EQ(puff.y, float(Random() % 1000 - 500));
    EXPECT_EQ(puff.scaleX, float(Random() % 50 + 100));
    EXPECT_EQ(puff.scaleY, float(Random() % 50 + 100));
    EXPECT_EQ(puff.scaleZ, float(Random() % 50 + 100));
    EXPECT_EQ(puff.drift, 0.0f);
  }
  const auto [low, high] = std::minmax_element(
      std::begin(world.Clouds), std::end(world.Clouds),
      [](const CloudPuff& a, const CloudPuff& b) { return a.scaleX < b.scaleX; });
  EXPECT_GE(low->scaleX, 100.0f);
  EXPECT_LE(high->scaleX, 149.0f);
  EXPECT_NE(low->scaleX, high->scaleX);
}

TEST(CloudLayer, PuffsSinkOneUnitAFrameAndComeBackAtTheFarEdge) {
  const struct {
    CloudPuff before;
    float y, drift;
  } cases[] = {
      {{10, 0, 100, 100, 100, 0}, 0, -1},
      {{10, -400, 100, 100, 100, -99}, -400, -100},   // at −499 it still sinks
      {{10, -400, 100, 100, 100, -100}, 500, 0},      // exactly −500: back in
      {{10, 300, 100, 100, 100, -900}, 500, 0},
  };
  for (const auto& c : cases) {
    CloudPuff puff = c.before;
    DriftCloud(puff);
    EXPECT_EQ(puff.y, c.y);
    EXPECT_EQ(puff.drift, c.drift);
    EXPECT_EQ(puff.x, 10.0f);  // the same x
  }
}

// The town run as the game frame draws it, over the generated town, sea, sky and clouds.
class TownRunTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    LoadGameAssets();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(ORVANTE_RUN_DIR);
    LoadStageData(world, state);
    std::filesystem::current_path(previous);
    BuildQuad(graphics.Quads[3], 1, 0xFFFFFFFF, 0, 0, 1, 1);
    BuildQuad(graphics.Quads[4], 1, 0x96FFFFFF, 0, 0, 1, 1);
    SeedRandom(20240601);
    ScatterClouds(world);
    TheTownRunGlobals = TownRunGlobals{};
    // The town run as the interlude leaves it.
    state.StageId = StageId::TownRun;
    world.MapColumn = 4;
    world.TownRow = 2;
    world.CameraPitch = 45;
    world.CameraHeight = 0;
    world.CameraDepth = -80;
  }

  // Steps 4–12 of the game frame for the town run; with the sky and the town drawn in whichever
  // order costs less when asked, rather than in the frame's own order. afterTown, when given,
  // sees the device as the town leaves it.
  std::vector<std::uint8_t> DrawFrame(bool shortcuts = false,
                                      const std::function<void()>& afterTown = {}) {
    graphics.UseDrawShortcuts(shortcuts);
    OpenGameFrame(state, world, kSkyBlue);
    PlaceSceneryCamera(state, world);
    CheckTownScrollWindow(world);
    DrawSkyAndTown(context.Drawing());
    if (afterTown) afterTown();
    DrawClouds(context.Drawing());
    MoveTheSea(world);
    DriftClouds(world);
    PlacePlayCamera(state, world);
    graphics.DisableFog();
    graphics.EndFrame();
    graphics.UseDrawShortcuts(true);
    return graphics.Device->ReadBackBuffer();
  }

  // Where a world point lands on the screen under the scenery camera.
  std::pair<int, int> ScreenPoint(const D3DXVECTOR3& point) {
    const D3DXMATRIX camera = SceneryCameraMatrix(world.CameraPitch, world.CameraYaw,
                                                  world.CameraHeight, world.CameraDepth);
    D3DXMATRIX view;
    D3DXMatrixInverse(&view, nullptr, &camera);
    const D3DXMATRIX viewProjection = view * state.ProjectionMatrix;
    D3DXVECTOR3 ndc;
    D3DXVec3TransformCoord(&ndc, &point, &viewProjection);
    return {int((ndc.x + 1.0f) * 400.0f), int((1.0f - ndc.y) * 300.0f)};
  }

  int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                      std::pair<int, int> centre, int half) {
    int differing = 0;
    for (int y = centre.second - half; y <= centre.second + half; ++y) {
      for (int x = centre.first - half; x <= centre.first + half; ++x) {
        differing += Pixel(a, x, y) != Pixel(b, x, y);
      }
    }
    return differing;
  }

  // The whole 3 × 7 window of town map rows around TownRow set to one value.
  void FillWindow(int value) {
    for (int r = world.TownRow - 1; r <= world.TownRow + 5; ++r) {
      for (int c = world.MapColumn - 1; c <= world.MapColumn + 1; ++c) world.TownMap[r][c] = value;
    }
  }

  SoundPlayer sound;
  SharedState state{};
  std::unique_ptr<Game> game = std::make_unique<Game>();
  GameWorld& world = game->GameWorld;
  GameContext context{graphics, sound, state, *game, world};
};

TEST_F(TownRunTest, EverySeaCellInTheWindowAdvancesTheSeaOnce) {
  FillWindow(kTown1);
  world.TownMap[world.TownRow][3] = -1;
  world.TownMap[world.TownRow + 2][4] = -1;
  world.TownMap[world.TownRow + 4][5] = -1;
  world.TownMap[world.TownRow + 1][4] = 9;
  world.TownMap[world.TownRow + 5][4] = 9;
  world.TownMap[world.TownRow + 6][4] = -1;  // outside the window
  world.TownMap[world.TownRow][6] = -1;      // outside the window
  TheTownRunGlobals.SeaScroll = 0.25f;
  MoveTheSea(world);
  EXPECT_NEAR(TheTownRunGlobals.SeaScroll, 0.255f, 1e-5f);
  // Found at 1, the first sea cell wraps it to 0 and the other four add.
  TheTownRunGlobals.SeaScroll = 1.0f;
  MoveTheSea(world);
  EXPECT_NEAR(TheTownRunGlobals.SeaScroll, 0.004f, 1e-6f);
}

TEST_F(TownRunTest, NoSeaInViewOrTheFarCityLeavesTheSeaStill) {
  FillWindow(kBeach);
  TheTownRunGlobals.SeaScroll = 0.5f;
  MoveTheSea(world);
  EXPECT_EQ(TheTownRunGlobals.SeaScroll, 0.5f);
  FillWindow(-1);
  world.CameraDepth = -520.5f;  // camera z below −600: the city plane, the map unread
  MoveTheSea(world);
  EXPECT_EQ(TheTownRunGlobals.SeaScroll, 0.5f);
  world.CameraDepth = -520.0f;  // exactly −600 is still the near town
  MoveTheSea(world);
  EXPECT_NEAR(TheTownRunGlobals.SeaScroll, 0.521f, 1e-5f);
}

TEST_F(TownRunTest, NearTownLeavesFogOnAndTheTextureTransformAndBlendingAsTheyWere) {
  Device& d = *graphics.Device;
  FillWindow(-1);
  PlaceSceneryCamera(state, world);
  DrawSkyAndTown(context.Drawing());
  EXPECT_EQ(d.GetRenderState(D3DRS_FOGENABLE), TRUE);
  EXPECT_EQ(d.GetRenderState(D3DRS_FOGCOLOR), 0xFFFFFFFFu);
  EXPECT_EQ(d.GetRenderState(D3DRS_DESTBLEND), DWORD(D3DBLEND_INVSRCALPHA));
  EXPECT_EQ(d.GetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS), DWORD(D3DTTFF_DISABLE));
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  EXPECT_EQ(d.GetTransform(D3DTS_TEXTURE0), identity);
  world.CameraDepth = -700;
  DrawSkyAndTown(context.Drawing());
  EXPECT_EQ(d.GetRenderState(D3DRS_FOGENABLE), FALSE);
}

TEST_F(TownRunTest, TheSeaScrollsUnderStillTownTiles) {
  // Two rows of town nearest the camera, the sea beyond them.
  FillWindow(-1);
  for (int c = 3; c <= 5; ++c) {
    world.TownMap[world.TownRow - 1][c] = kTown1;
    world.TownMap[world.TownRow][c] = kTown1;
  }
  DrawFrame();  // the projection is set by the frame
  TheTownRunGlobals.SeaScroll = 0.2f;
  const auto first = DrawFrame();
  TheTownRunGlobals.SeaScroll = 0.45f;
  const auto second = DrawFrame();
  WritePng("/tmp/orvante-town-sea-test.png", 800, 600, second);
  const auto sea = ScreenPoint({-60.0f, 330.0f, 10.0f});
  const auto town = ScreenPoint({0.0f, 60.0f, 0.0f});
  ASSERT_GT(sea.second, 0);
  ASSERT_LT(town.second, 600);
  EXPECT_GT(DifferingPixels(first, second, sea, 10), 100);
  EXPECT_EQ(DifferingPixels(first, second, town, 10), 0);
}

TEST_F(TownRunTest, NearTownAndFarCityBothFillTheGround) {
  world.TownRow = 27;  // the shore just ahead, the bay with its bridge beyond
  const auto near = DrawFrame();
  WritePng("/tmp/orvante-town-near.png", 800, 600, near);
  // Closing climb: camera straight down from high above the city.
  world.CameraDepth = -800;
  world.CameraPitch = 10;
  world.StageCommands[world.DirectorStep] = 11;
  const auto far = DrawFrame();
  WritePng("/tmp/orvante-town-far.png", 800, 600, far);
  const std::uint32_t clear = 0xC2D6F0FFu;
  for (const auto* picture : {&near, &far}) {
    int ground = 0;
    for (int y = 300; y < 600; y += 10) {
      for (int x = 0; x < 800; x += 10) ground += Pixel(*picture, x, y) != clear;
    }
    EXPECT_GT(ground, 2000);  // of 2400 samples
  }
  EXPECT_GT(DifferingPixels(near, far, {400, 450}, 100), 20000);
}

TEST_F(TownRunTest, CloudsShowOnlyFromHighUpAndSinkWhileInView) {
  world.Clouds[0] = {0, 0, 100, 100, 100, -20};
  const CloudPuff before = world.Clouds[0];
  world.CameraDepth = -320;  // camera z −400: not yet
  DriftClouds(world);
  EXPECT_EQ(world.Clouds[0].drift, before.drift);
  world.CameraDepth = -320.5f;
  DriftClouds(world);
  EXPECT_EQ(world.Clouds[0].drift, before.drift - 1.0f);
  PlaceSceneryCamera(state, world);
  DrawClouds(context.Drawing());
  EXPECT_EQ(graphics.Device->GetRenderState(D3DRS_ZWRITEENABLE), TRUE);
  EXPECT_EQ(graphics.Device->GetRenderState(D3DRS_ALPHATESTENABLE), TRUE);
  EXPECT_EQ(graphics.Device->GetRenderState(D3DRS_LIGHTING), TRUE);
}

TEST_F(TownRunTest, TwoLayersOfCloudsOrOneOfSunlitCloudsInTheLastClimb) {
  // From straight above the city: puff 0 right under the camera, puff 1 off to the side, the
  // others far out of sight.
  world.CameraDepth = -800;
  world.CameraPitch = 0;
  auto placePuffs = [&](bool under, bool aside) {
    for (CloudPuff& puff : world.Clouds) puff = {5000, 0, 100, 100, 100, 0};
    if (under) world.Clouds[0] = {0, 0, 100, 100, 100, 0};
    if (aside) world.Clouds[1] = {150, 0, 100, 100, 100, 0};
  };
  placePuffs(true, true);
  const auto twoLayers = DrawFrame();
  WritePng("/tmp/orvante-clouds-two-layers.png", 800, 600, twoLayers);
  placePuffs(true, false);
  const auto withoutAside = DrawFrame();
  placePuffs(false, false);
  const auto none = DrawFrame();
  world.StageCommands[world.DirectorStep] = 11;
  placePuffs(true, true);
  const auto closing = DrawFrame();
  WritePng("/tmp/orvante-clouds-closing.png", 800, 600, closing);

  const auto aside = ScreenPoint({150, 0, -500});
  const std::pair<int, int> corner{30, 30};
  // The haze 30 units under the camera veils the whole picture...
  EXPECT_GT(DifferingPixels(twoLayers, none, corner, 10), 400);
  // ...and the lower layer's puffs show through it.
  EXPECT_GT(DifferingPixels(twoLayers, withoutAside, aside, 10), 400);
  // The last climb has no haze: away from the puffs the city shows bare.
  EXPECT_EQ(DifferingPixels(closing, none, corner, 10), 0);
  EXPECT_GT(DifferingPixels(closing, none, aside, 10), 400);
  EXPECT_GT(DifferingPixels(closing, twoLayers, aside, 10), 400);
}

// The town drawn before the sky behind it, to shade less, must leave the picture and what the
// town leaves on the device for the clouds and the rest of the frame as the frame's own order:
// near, over the sea and the bridge, and far, where the city at the horizon meets the sky at
// depths the depth buffer cannot tell apart.
TEST_F(TownRunTest, TownFirstLeavesThePictureAndTheDeviceAsTheFramesOwnOrder) {
  auto draw = [&](bool townFirst, LeftOnDevice& left, float& seaScrollAfter) {
    LeaveSomethingElse(*graphics.Device);
    // Both frames from the same sea and clouds, which move as they are drawn.
    const float seaScroll = TheTownRunGlobals.SeaScroll;
    std::vector<CloudPuff> clouds(std::begin(world.Clouds), std::end(world.Clouds));
    const auto pixels =
        DrawFrame(townFirst, [&] { left = LeftOnDevice::Take(*graphics.Device); });
    seaScrollAfter = TheTownRunGlobals.SeaScroll;
    TheTownRunGlobals.SeaScroll = seaScroll;
    std::copy(clouds.begin(), clouds.end(), world.Clouds);
    return pixels;
  };
  const struct {
    const char* name;
    int townRow;
    float pitch, depth;
  } views[] = {
      {"near: the shore, the bay and its bridge", 27, 45, -80},
      {"far: the city to the horizon", 10, 20, -700},
  };
  for (const auto& v : views) {
    world.TownRow = v.townRow;
    world.CameraPitch = v.pitch;
    world.CameraDepth = v.depth;
    ExpectBothWaysAlike(draw, v.name);
  }
}

}  // namespace
