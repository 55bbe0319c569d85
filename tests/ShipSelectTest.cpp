/*
 * These tests drive the hangar scene through the fixture one frame at a time. Each frame reads the
 * held keys and then updates, and the tests check the scene's state afterwards: the camera's glide
 * between the two ships, switching ships, the launch and its rail, the run out to z 700, and the
 * hand-over that starts the game and resets the hangar.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFixture.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/ShipSelectScene.h"

namespace {

using Hangar = SceneTest;

// One hangar frame without its picture: the keys, then the glide or the launch.
void Step(GameContext& ctx) {
  // Keys are read before the update, so a key held for a step already acts in that step: one Step
  // after Hold({VK_RIGHT}) shows selection 1.
  ReadShipSelectKeys(ctx);
  UpdateShipSelect(ctx);
}

// Frames until the camera stands at the chosen ship.
int GlideFrames(GameContext& ctx) {
  const ShipSelect& s = ctx.game.ShipSelect;
  int frames = 0;
  // The glide toward ship 0 moves the camera down to kShipX[0], and the glide toward ship 1 moves
  // it up to kShipX[1]; the loop stops once the camera has reached the chosen ship.
  while ((s.selection == 0 && s.cameraX > kShipX[0]) ||
         (s.selection == 1 && s.cameraX < kShipX[1])) {
    Step(ctx);
    ++frames;
    // Caps the loop so a camera that never arrives fails the count instead of hanging the test.
    if (frames > 1000) break;
  }
  return frames;
}

TEST_F(Hangar, TheCameraGlidesToTheFirstShipIn165Frames) {
  EXPECT_EQ(GlideFrames(ctx), 165);
  EXPECT_NEAR(game.ShipSelect.cameraX, -16.5f, 0.001f);
}

TEST_F(Hangar, SwitchingShipsRestartsTheGlide19UnitsAway) {
  GlideFrames(ctx);
  Hold({VK_RIGHT});
  Step(ctx);
  EXPECT_EQ(game.ShipSelect.selection, 1);
  EXPECT_NEAR(game.ShipSelect.cameraX, -13.4f, 0.001f);  // -13.5, then the first step
  Release();
  // The +1 counts the switching frame, which already took the first step; 190 frames at 0.1 a
  // frame cover the 19 units.
  EXPECT_EQ(GlideFrames(ctx) + 1, 190);
  Hold({VK_LEFT});
  Step(ctx);
  EXPECT_EQ(game.ShipSelect.selection, 0);
  EXPECT_NEAR(game.ShipSelect.cameraX, 2.4f, 0.001f);
}

TEST_F(Hangar, LeftAndRightTogetherFromTheFirstShipEndOnTheSecond) {
  // From ship 0, right is seen after left, so holding both keys ends on ship 1.
  Hold({VK_LEFT, VK_RIGHT});
  Step(ctx);
  EXPECT_EQ(game.ShipSelect.selection, 1);
}

TEST_F(Hangar, EnterDuringTheGlideWaitsForTheCamera) {
  Hold({VK_RETURN});
  Step(ctx);
  EXPECT_EQ(game.ShipSelect.launched, 1);
  Release();
  // Enter was taken on frame 1, but the rail waits for the glide; the glide's 165 frames end at
  // frame 165, so the first rail tick comes on frame 166.
  for (int frame = 2; frame <= 165; ++frame) {
    Step(ctx);
    ASSERT_EQ(game.ShipSelect.railTick, 0) << "frame " << frame;
  }
  Step(ctx);
  EXPECT_EQ(game.ShipSelect.railTick, 1);
}

TEST_F(Hangar, TheLaunchLightsTheRailFor80FramesThenRunsToZ700AndStartsTheGame) {
  GlideFrames(ctx);
  Hold({VK_RETURN});
  Step(ctx);  // launched, and the first rail tick
  Release();
  const ShipSelect& s = game.ShipSelect;
  EXPECT_EQ(s.railTick, 1);
  int frame = 1, lastFrameBelow700 = 0, sceneFrame = 0, peakBanner = 0;
  float previousSpeed = 0;
  // The 2000-frame cap ends the loop if the scene never changes.
  while (state.Scene != Scene::Game && frame < 2000) {
    Step(ctx);
    ++frame;
    if (frame == 79) {
      EXPECT_EQ(s.railCount, 19);
    }
    if (frame == 80) {
      EXPECT_EQ(s.railCount, 20);
      EXPECT_FLOAT_EQ(s.launchSpeed, 0.01f);  // the run begins the frame the rail is lit
      EXPECT_FLOAT_EQ(s.flameWidth, 0.005f);
    }
    if (s.launchZ[0] < 700) lastFrameBelow700 = frame;
    // While below z 700, the launch speed grows by 0.01 every frame.
    if (frame > 80 && s.launchZ[0] < 700) {
      EXPECT_NEAR(s.launchSpeed - previousSpeed, 0.01f, 1e-4f) << "frame " << frame;
    }
    previousSpeed = s.launchSpeed;
    peakBanner = std::max(peakBanner, s.bannerAlpha);
    if (state.Scene == Scene::Game) sceneFrame = frame;
  }
  EXPECT_EQ(sceneFrame, lastFrameBelow700 + 2);  // reaches 700, then one more frame
  EXPECT_GE(s.launchZ[0], 700.0f);
  EXPECT_NEAR(sceneFrame - 80, 375, 2);  // about 370 frames of acceleration
  EXPECT_EQ(peakBanner, 255);
  EXPECT_EQ(s.bannerAlpha, 0);  // faded out again past z 300
  EXPECT_FLOAT_EQ(s.flameLength, 0.75f);
  EXPECT_GT(s.cameraRise, 0.0f);
  EXPECT_EQ(s.launchZ[1], 0.0f);  // the other ship stays
}

TEST_F(Hangar, KeysAreIgnoredOnceLaunched) {
  GlideFrames(ctx);
  Hold({VK_RETURN});
  Step(ctx);
  Hold({VK_RIGHT});
  Step(ctx);
  EXPECT_EQ(game.ShipSelect.selection, 0);
}

TEST_F(Hangar, TheHandOverGivesTheChosenShipAndLeavesTheHangarAsNew) {
  // Each pass sets the launch state afresh, so the reset is checked for both ships, and HangarSpin
  // is checked to survive it.
  for (int selection : {0, 1}) {
    game.ShipSelect.selection = selection;
    game.ShipSelect.launchZ[selection] = 701;
    game.ShipSelect.railCount = 20;
    game.ShipSelect.launched = 1;
    game.ShipSelect.cameraX = kShipX[selection];
    D3DXMatrixTranslation(&game.ShipSelect.shipPlacement[selection], 3, 4, 5);
    TheSceneGlobals.SelectStarted = 1;
    TheSceneGlobals.HangarSpin = 40;
    HandOverToGame(ctx);
    EXPECT_EQ(state.ShipModel, kShipModels[selection]);
    EXPECT_EQ(game.ShipSelect.selection, 0);
    EXPECT_EQ(game.ShipSelect.cameraX, 0.0f);
    EXPECT_EQ(game.ShipSelect.launchZ[selection], 0.0f);
    EXPECT_EQ(game.ShipSelect.launched, 0);
    EXPECT_EQ(game.ShipSelect.railCount, 0);
    EXPECT_EQ(game.ShipSelect.shipPlacement[selection], D3DXMATRIX());
    EXPECT_EQ(TheSceneGlobals.SelectStarted, 0);
    EXPECT_EQ(TheSceneGlobals.HangarSpin, 40.0f);  // the base keeps its turn
  }
  EXPECT_EQ(kShipModels[0], 25);
  EXPECT_EQ(kShipModels[1], 27);
}

}  // namespace
