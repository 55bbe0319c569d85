// The stage director: a script of 17 timed commands, one per step of 601 frames, that moves the
// scenery, the scenery camera, the play camera and the HUD's opacity through a game. The last
// step runs for the rest of the game; its closing command 9 rewrites itself to 10 and then to 11
// as the camera climbs above the clouds.
#pragma once

#include <cstdint>

struct GameContext;
struct GameWorld;

// What a step of the script does; the map file holds these numbers. Commands 7 and 8, and any
// number without a name, are steps in which nothing moves.
enum class StageCommand : std::int32_t {
  Idle = 0,
  FlyThrough = 1,
  CameraIn = 2,
  CameraBack = 3,
  CameraHalfIn = 4,
  SlideNegativeX = 5,
  SlidePositiveX = 6,
  TiltAway = 9,  // the command the last step always starts as
  Climb = 10,
  Settle = 11,   // the last closing climb, above the clouds
};

// The command of the current step, or Idle when the step lies outside the script.
StageCommand CurrentStageCommand(const GameWorld& world);

// One director frame: move on to the next step once the current one has run 601 frames (the
// last step only starts its count again), run the step's command, count the frame.
void StepDirector(GameContext& context);
