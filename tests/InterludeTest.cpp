#include <filesystem>
#include <memory>

#include "EnumPrinting.h"
#include "GlTestSupport.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/Projection.h"
#include "platform/image/ImageFile.h"
#include "sound/SoundPlayer.h"
#include "stage/Cameras.h"
#include "stage/Interlude.h"
#include "stage/Sky.h"
#include "stage/StageGlobals.h"

namespace {

constexpr D3DCOLOR kSkyBlue = 0xFFC2D6F0u;

TEST(InterludeShip, ClimbsFiveUnitsPerTimerUnitNoseUpFromMinusSixty) {
  const struct {
    float timer, z;
  } cases[] = {{0.0f, -60.0f}, {-0.6f, -63.0f}, {-70.0f, -410.0f}, {-140.4f, -762.0f}};
  for (const auto& c : cases) {
    const D3DXMATRIX m = InterludeShipWorld(c.timer);
    EXPECT_NEAR(m._41, 0.0f, 1e-5f);
    EXPECT_NEAR(m._42, 0.0f, 1e-5f);
    EXPECT_NEAR(m._43, c.z, 1e-3f) << c.timer;
    // The model's nose (+y) points at −z, the sky; its top (−z) faces −y, the camera's side.
    D3DXVECTOR3 nose{0, 1, 0}, top{0, 0, -1}, n, t;
    D3DXVec3TransformNormal(&n, &nose, &m);
    D3DXVec3TransformNormal(&t, &top, &m);
    EXPECT_NEAR(n.z, -1.0f, 1e-5f);
    EXPECT_NEAR(t.y, -1.0f, 1e-5f);
  }
}

// The interlude's rules on their own, without a device.
TEST(InterludeRules, Lasts235FramesThenHandsOverToTheTownRun) {
  GraphicsDevice graphics{};
  SoundPlayer sound;
  SharedState state{};
  const auto game = std::make_unique<Game>();
  GameWorld& world = game->GameWorld;
  GameContext context{graphics, sound, state, *game, world};
  TheStageGlobals = StageGlobals{};
  state.StageId = StageId::Interlude;
  world.ScrollX = 30;
  world.ScrollY = -50;
  world.ScrollZ = 1500;
  world.CameraHeight = -12;
  world.PlayerShip.PlayCameraHeight = -35;
  world.PlayerShip.PlayCameraDepth = 25;
  world.CameraDepth = -80;
  float previousZ = -60.0f;
  for (int frame = 1; frame <= 234; ++frame) {
    UpdateInterlude(context);
    ASSERT_EQ(state.StageId, StageId::Interlude) << frame;
    const float z = world.InterludeShipMatrix._43;
    EXPECT_NEAR(z, previousZ - 3.0f, 1e-2f) << frame;  // 5 × 0.6 a frame
    EXPECT_EQ(world.InterludeShipMatrix, InterludeShipWorld(TheStageGlobals.InterludeTimer));
    previousZ = z;
  }
  EXPECT_NEAR(TheStageGlobals.InterludeTimer, -140.4f, 1e-2f);
  EXPECT_NEAR(world.InterludeShipMatrix._43, -762.0f, 5e-2f);
  UpdateInterlude(context);
  EXPECT_EQ(state.StageId, StageId::TownRun);
  EXPECT_EQ(TheStageGlobals.InterludeTimer, 0.0f);
  // The frame of the hand-over already draws the ship back at its start.
  EXPECT_EQ(world.InterludeShipMatrix._43, -60.0f);
  EXPECT_EQ(world.ScrollX, 0.0f);
  EXPECT_EQ(world.ScrollY, 0.0f);
  EXPECT_EQ(world.ScrollZ, 0.0f);
  EXPECT_EQ(world.CameraHeight, 0.0f);
  EXPECT_EQ(world.PlayerShip.PlayCameraHeight, 0.0f);
  EXPECT_EQ(world.PlayerShip.PlayCameraDepth, 0.0f);
  EXPECT_EQ(world.CameraDepth, -80.0f);
}

// The interlude as the game frame draws it, over the generated ground, sky and ships.
class InterludeTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    LoadGameAssets();
    TheStageGlobals = StageGlobals{};
    state.StageId = StageId::Interlude;
    state.ShipModel = 25;
    D3DXMatrixTranslation(&world.InterludeShipMatrix, 0, 0, 0);  // the camera's first target
  }

  // Steps 4–12 of the game frame for the interlude.
  std::vector<std::uint8_t> DrawFrame() {
    OpenGameFrame(state, world, kSkyBlue);
    PlaceInterludeCamera(state, world);
    UpdateInterlude(context);
    graphics.SetView(state.ViewMatrix);
    DrawSky(context.Drawing());
    DrawInterlude(context.Drawing());
    PlacePlayCamera(state, world);
    graphics.DisableFog();
    graphics.EndFrame();
    return graphics.Device->ReadBackBuffer();
  }

  SoundPlayer sound;
  SharedState state{};
  std::unique_ptr<Game> game = std::make_unique<Game>();
  GameWorld& world = game->GameWorld;
  GameContext context{graphics, sound, state, *game, world};
};

TEST_F(InterludeTest, SkyLeavesLightOnAndFogOffAndTheShipIsDrawnUnlit) {
  graphics.EnableFog(0, 1000, 0);
  graphics.Device->SetRenderState(D3DRS_LIGHTING, FALSE);
  PlaceInterludeCamera(state, world);
  graphics.SetView(state.ViewMatrix);
  DrawSky(context.Drawing());
  EXPECT_EQ(graphics.Device->GetRenderState(D3DRS_LIGHTING), TRUE);
  EXPECT_EQ(graphics.Device->GetRenderState(D3DRS_FOGENABLE), FALSE);
  DrawInterlude(context.Drawing());
  EXPECT_EQ(graphics.Device->GetRenderState(D3DRS_LIGHTING), FALSE);
}

TEST_F(InterludeTest, TheChosenShipRisesInTheMiddleOfThePictureOverTheLaunchSite) {
  std::vector<std::uint8_t> launch;
  for (int frame = 1; frame <= 24; ++frame) launch = DrawFrame();
  WritePng("/tmp/orvante-interlude.png", 800, 600, launch);
  // The ground fills the picture while the camera still looks down on the launch site.
  const std::uint32_t clear = 0xC2D6F0FFu;
  for (int y = 20; y < 600; y += 80) {
    for (int x = 20; x < 800; x += 60) EXPECT_NE(Pixel(launch, x, y), clear) << x << "," << y;
  }

  // Close by the camera, a little above it, the ship fills the middle of the picture.
  for (int frame = 25; frame < 50; ++frame) DrawFrame();
  const float timer = TheStageGlobals.InterludeTimer;
  const D3DXMATRIX target = world.InterludeShipMatrix;
  const auto picture = DrawFrame();
  WritePng("/tmp/orvante-interlude-close.png", 800, 600, picture);

  // The same frame again with the other ship: only the middle of the picture changes.
  TheStageGlobals.InterludeTimer = timer;
  world.InterludeShipMatrix = target;
  state.ShipModel = 27;
  const auto otherShip = DrawFrame();
  int shipPixels = 0;
  for (int y = 250; y < 350; ++y) {
    for (int x = 330; x < 470; ++x) shipPixels += Pixel(picture, x, y) != Pixel(otherShip, x, y);
  }
  EXPECT_GT(shipPixels, 300);
  for (int y : {5, 595}) {
    for (int x : {5, 200, 600, 795}) EXPECT_EQ(Pixel(picture, x, y), Pixel(otherShip, x, y));
  }

  // Later on the ship is higher up and the camera has turned with it: the picture changes.
  state.ShipModel = 25;
  std::vector<std::uint8_t> later;
  for (int frame = 0; frame < 60; ++frame) later = DrawFrame();
  WritePng("/tmp/orvante-interlude-late.png", 800, 600, later);
  EXPECT_NE(later, picture);
}

}  // namespace
