// The stage director: a script of 17 timed commands, one per step of 601 frames, that moves the
// scenery, the scenery camera, the play camera and the HUD's opacity through a game. The last
// step runs for the rest of the game; its closing command 9 rewrites itself to 10 and then to 11
// as the camera climbs above the clouds.
#pragma once

#include <cstdint>

struct GameContext;
struct GameWorld;

// The command of the current step, or 0 (nothing moves) when the step lies outside the script.
std::int32_t CurrentStageCommand(const GameWorld& world);

// One director frame: move on to the next step once the current one has run 601 frames (the
// last step only starts its count again), run the step's command, count the frame.
void StepDirector(GameContext& context);
