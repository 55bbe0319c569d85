#include "stage/Director.h"

#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"
#include "stage/StageData.h"

namespace {

constexpr std::int32_t kStepFrames = 600;  // a step ends once its count has passed this

constexpr float kForwardStep = 4.0f;  // units a frame through a row of 200
constexpr int kHudStep = 5;
constexpr int kHudOpaque = 255;

constexpr std::int32_t kBaseExitRow = 35;  // past it the camera levels out for the exit
constexpr float kBaseLevelHeight = 0.0f;
constexpr float kBaseLevelPitch = 180.0f;  // looking straight along the run

constexpr std::int32_t kTownCentreColumn = 4;

constexpr float kPlayCameraLowHeight = -35.0f;  // the play camera pulled back for the closings
constexpr float kPlayCameraFarDepth = 25.0f;
constexpr float kPlayCameraStep = 0.5f;

constexpr float kCameraNear = 0.0f;
constexpr float kCameraStart = -80.0f;
constexpr float kCameraHalfway = -20.0f;

constexpr float kTiltedPitch = 120.0f;
constexpr float kTiltStep = 0.5f;
constexpr float kClimbTop = -800.0f;
constexpr float kAboveTown = -500.0f;  // past it the camera straightens toward straight down
constexpr float kCameraClimbStep = 2.0f;
constexpr float kStraightenStep = 0.25f;
constexpr float kSettledPitch = 10.0f;

constexpr int kLoop = 1;

void MoveForward(GameWorld& world) { world.ScrollY -= kForwardStep; }

void FadeHudOut(SharedState& state) {
  if (state.HudAlpha > 0) state.HudAlpha -= kHudStep;
}

void FadeHudIn(SharedState& state) {
  if (state.HudAlpha < kHudOpaque) state.HudAlpha += kHudStep;
}

void PullPlayCameraBack(GameWorld& world) {
  if (world.PlayerShip.PlayCameraHeight > kPlayCameraLowHeight) {
    world.PlayerShip.PlayCameraHeight -= kPlayCameraStep;
  }
  if (world.PlayerShip.PlayCameraDepth < kPlayCameraFarDepth) {
    world.PlayerShip.PlayCameraDepth += kPlayCameraStep;
  }
}

void ReturnPlayCamera(GameWorld& world) {
  if (world.PlayerShip.PlayCameraHeight < 0.0f) world.PlayerShip.PlayCameraHeight += kPlayCameraStep;
  if (world.PlayerShip.PlayCameraDepth > 0.0f) world.PlayerShip.PlayCameraDepth -= kPlayCameraStep;
}

void RewriteCurrentCommand(GameWorld& world, StageCommand command) {
  world.StageCommands[world.DirectorStep] = static_cast<std::int32_t>(command);
}

// Command 1 in the base: the base scrolls past, and near the exit the scenery camera sinks
// level with the floor while the play camera pulls back and the HUD fades.
void FlyThroughBase(GameContext& context) {
  GameWorld& world = context.world;
  world.ScrollZ += kForwardStep;
  if (world.BaseRow <= kBaseExitRow) return;
  if (world.CameraHeight < kBaseLevelHeight) world.CameraHeight += 1.0f;
  if (world.CameraPitch < kBaseLevelPitch) world.CameraPitch += 1.0f;
  PullPlayCameraBack(world);
  FadeHudOut(context.state);
}

// Command 1 in the town: the window drifts back toward the middle column and the HUD fades in.
void FlyOverTown(GameContext& context) {
  GameWorld& world = context.world;
  if (world.MapColumn > kTownCentreColumn) {
    world.ScrollX += 1.0f;
  } else if (world.MapColumn < kTownCentreColumn) {
    world.ScrollX -= 1.0f;
  }
  FadeHudIn(context.state);
  MoveForward(world);
}

void FlyThrough(GameContext& context) {
  if (context.state.StageId == StageId::BaseRun) {
    FlyThroughBase(context);
  } else if (context.state.StageId == StageId::TownRun) {
    FlyOverTown(context);
  }
}

void MoveCameraIn(GameWorld& world) {
  if (world.CameraDepth < kCameraNear) world.CameraDepth += 1.0f;
  MoveForward(world);
}

void MoveCameraBack(GameWorld& world) {
  if (world.CameraDepth > kCameraStart) world.CameraDepth -= 1.0f;
  MoveForward(world);
}

void MoveCameraHalfIn(GameWorld& world) {
  if (world.CameraDepth < kCameraHalfway) world.CameraDepth += 1.0f;
  MoveForward(world);
}

void SlideScenery(GameWorld& world, float step) {
  world.ScrollX += step;
  MoveForward(world);
}

// Command 9, the first of the closing: the scenery camera tilts up to 120° while backing off;
// once there the step becomes command 10 and the bell starts.
void TiltAway(GameContext& context) {
  GameWorld& world = context.world;
  if (world.CameraPitch < kTiltedPitch) {
    world.CameraPitch += kTiltStep;
    world.CameraDepth -= 1.0f;
  } else {
    RewriteCurrentCommand(world, StageCommand::Climb);
    context.sound.PlayMusic(CueSlot::CafeBell, kLoop);
  }
  PullPlayCameraBack(world);
  FadeHudOut(context.state);
  MoveForward(world);
}

// Command 10: the camera climbs to −800, straightening toward straight down once above the
// town, where the city plane stands still; at the top the step becomes command 11 and the stage
// music starts.
void Climb(GameContext& context) {
  GameWorld& world = context.world;
  if (world.CameraDepth > kClimbTop) {
    world.CameraDepth -= kCameraClimbStep;
    if (world.CameraDepth < kAboveTown) {
      if (world.CameraPitch > 0.0f) world.CameraPitch -= kStraightenStep;
      world.ScrollX = 0.0f;
      world.ScrollY = 0.0f;
    }
  } else {
    RewriteCurrentCommand(world, StageCommand::Settle);
    context.sound.PlayMusic(CueSlot::StageMusic, kLoop);
  }
  MoveForward(world);
}

// Command 11: the camera settles at 10°, the play camera returns to rest and the HUD comes back.
void Settle(GameContext& context) {
  GameWorld& world = context.world;
  if (world.CameraPitch > kSettledPitch) {
    world.CameraPitch -= kTiltStep;
    world.ScrollX = 0.0f;
    world.ScrollY = 0.0f;
  }
  ReturnPlayCamera(world);
  FadeHudIn(context.state);
  MoveForward(world);
}

void RunCommand(GameContext& context, StageCommand command) {
  GameWorld& world = context.world;
  switch (command) {
    case StageCommand::FlyThrough: FlyThrough(context); break;
    case StageCommand::CameraIn: MoveCameraIn(world); break;
    case StageCommand::CameraBack: MoveCameraBack(world); break;
    case StageCommand::CameraHalfIn: MoveCameraHalfIn(world); break;
    case StageCommand::SlideNegativeX: SlideScenery(world, -1.0f); break;
    case StageCommand::SlidePositiveX: SlideScenery(world, 1.0f); break;
    case StageCommand::TiltAway: TiltAway(context); break;
    case StageCommand::Climb: Climb(context); break;
    case StageCommand::Settle: Settle(context); break;
    default: break;  // 7, 8 and anything else: a step in which nothing moves
  }
}

void AdvanceStepWhenDone(GameWorld& world) {
  if (world.DirectorFrames <= kStepFrames) return;
  if (world.DirectorStep < kLastStageStep) world.DirectorStep += 1;
  world.DirectorFrames = 0;
}

}  // namespace

StageCommand CurrentStageCommand(const GameWorld& world) {
  if (world.DirectorStep < 0 || world.DirectorStep > kLastStageStep) return StageCommand::Idle;
  return static_cast<StageCommand>(world.StageCommands[world.DirectorStep]);
}

void StepDirector(GameContext& context) {
  GameWorld& world = context.world;
  AdvanceStepWhenDone(world);
  RunCommand(context, CurrentStageCommand(world));
  world.DirectorFrames += 1;
}
