/*
 * Holds the stage's start values and the moves between stages, all writing into GameWorld,
 * SharedState and the interlude clock in TheStageGlobals. LoadStageData runs once and reads the
 * three map files. ResetStageMembers and RestoreClosingCommand put things back for a return to the
 * title. During play, CheckBaseRunEnd fades the backdrop and calls EnterInterlude; then
 * StepInterludeTimer counts the clock down until it calls EnterTownRun.
 */
#include "stage/StageData.h"

#include <span>

#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "player/PlayerRoutines.h"
#include "stage/Director.h"
#include "stage/MapFile.h"
#include "stage/StageGlobals.h"

namespace {

constexpr std::int32_t kStartMapColumn = 1;
constexpr std::int32_t kStartTownRow = 2;
constexpr std::int32_t kStartBaseRow = 1;
constexpr float kStartCameraPitch = 135.0f;  // degrees: looking down at the base floor, ahead
constexpr float kStartCameraHeight = -90.0f;
constexpr float kStartCameraDepth = -80.0f;  // camera z + 80
constexpr float kDoorsOpen = 125.0f;         // slide of the door pieces

constexpr std::int32_t kTownWindowColumn = 4;   // the middle of the town's ten columns
constexpr float kTownCameraPitch = 45.0f;       // ahead along +y and down at the town
constexpr float kShipRiseX = 0.0f, kShipRiseY = -12.0f, kShipRiseZ = 0.0f;

constexpr float kFadeFrom = 500.0f;       // ScrollZ past the last row when the backdrop fades
constexpr float kBaseRunEndsAt = 1400.0f;  // ScrollZ past the last row when the base run ends
constexpr float kFadeStep = 0.01f;         // per frame of play

// Counting down from 0 by 0.6, the clock reaches about −140.4 on its 234th step, and the frame
// after that starts the town run.
constexpr float kInterludeEnd = -140.0f;
constexpr float kInterludeStep = 0.6f;

void ResetExitScenery(GameWorld& world) {
  world.BackdropFade = 0.0f;
  world.DoorOffset = kDoorsOpen;
  world.ExitLightSize = 0.0f;
}

void PlaceStartWindowAndCamera(GameWorld& world) {
  world.MapColumn = kStartMapColumn;
  world.TownRow = kStartTownRow;
  world.BaseRow = kStartBaseRow;
  world.CameraPitch = kStartCameraPitch;
  world.CameraHeight = kStartCameraHeight;
  world.CameraDepth = kStartCameraDepth;
}

void ZeroScrollOffsets(GameWorld& world) {
  world.ScrollX = 0.0f;
  world.ScrollY = 0.0f;
  world.ScrollZ = 0.0f;
}

void ZeroPlayCamera(GameWorld& world) {
  world.PlayerShip.PlayCameraHeight = 0.0f;
  world.PlayerShip.PlayCameraDepth = 0.0f;
}

}  // namespace

void LoadStageData(GameWorld& world, SharedState& state) {
  ResetExitScenery(world);
  state.Scene = Scene::Title;
  state.StageId = StageId::BaseRun;
  PlaceStartWindowAndCamera(world);
  // Each two-dimensional map is read as one flat span, so the file's values fill a whole row
  // before moving to the next.
  ReadMapFile(kTownMapFile, std::span(&world.TownMap[0][0], kTownRows * kTownColumns));
  ReadMapFile(kBaseMapFile, std::span(&world.BaseMap[0][0], kBaseRows * kBaseColumns));
  ReadMapFile(kStageCommandFile, world.StageCommands);
}

void ResetStageMembers(GameWorld& world) {
  ZeroPlayCamera(world);
  ZeroScrollOffsets(world);
  world.CameraYaw = 0.0f;
  // The window and camera return to the same start values that LoadStageData set. The scroll
  // offsets, yaw, play camera and director counters are zeroed here as well.
  PlaceStartWindowAndCamera(world);
  world.DirectorStep = 0;
  world.DirectorFrames = 0;
  ResetExitScenery(world);
}

void RestoreClosingCommand(GameWorld& world) {
  world.StageCommands[kLastStageStep] = static_cast<std::int32_t>(StageCommand::TiltAway);
}

std::optional<std::int32_t> TownCell(const GameWorld& world, int row, int column) {
  // A negative or too-large row or column gives nothing, so a window hanging over the map's edge
  // skips those cells.
  if (row < 0 || row >= kTownRows || column < 0 || column >= kTownColumns) return std::nullopt;
  return world.TownMap[row][column];
}

std::optional<std::int32_t> BaseCell(const GameWorld& world, int row, int column) {
  if (row < 0 || row >= kBaseRows || column < 0 || column >= kBaseColumns) return std::nullopt;
  return world.BaseMap[row][column];
}

bool CheckBaseRunEnd(GameContext& context) {
  GameWorld& world = context.world;
  // While ScrollZ is past 500 and the fade is below 1, the frame only fades, by 0.01 and only in
  // play, and returns false. The end test below is therefore not reached until about 100 play
  // frames of fading.
  if (world.ScrollZ > kFadeFrom && world.BackdropFade < 1.0f) {
    if (context.state.GamePhase == GamePhase::Play) world.BackdropFade += kFadeStep;
    return false;
  }
  // With the fade done, ScrollZ must also pass 1400, so a finished fade alone does not end the
  // run.
  if (world.ScrollZ <= kBaseRunEndsAt) return false;
  EnterInterlude(context);
  return true;
}

bool BaseRunMayEndThisFrame(const GameWorld& world) { return world.BackdropFade >= 1.0f; }

void EnterInterlude(GameContext& context) {
  GameWorld& world = context.world;
  ResetExitScenery(world);
  // The window is placed on the town's middle column, with both rows back at their start, ready
  // for the town run that follows the interlude.
  world.MapColumn = kTownWindowColumn;
  world.TownRow = kStartTownRow;
  world.BaseRow = kStartBaseRow;
  world.PlayerShip.x = kShipRiseX;
  world.PlayerShip.y = kShipRiseY;
  world.PlayerShip.z = kShipRiseZ;
  context.state.StageId = StageId::Interlude;
  world.CameraPitch = kTownCameraPitch;
  ZeroScrollOffsets(world);
  world.CameraHeight = 0.0f;
  ResetBombPhase(context.state);
}

void StepInterludeTimer(GameContext& context) {
  if (TheStageGlobals.InterludeTimer > kInterludeEnd) {
    TheStageGlobals.InterludeTimer -= kInterludeStep;
    return;
  }
  EnterTownRun(context);
}

void EnterTownRun(GameContext& context) {
  GameWorld& world = context.world;
  context.state.StageId = StageId::TownRun;
  ZeroScrollOffsets(world);
  world.CameraHeight = 0.0f;
  ZeroPlayCamera(world);
  TheStageGlobals.InterludeTimer = 0.0f;
}
