// The hangar (Scene 1): both ships on their launch rails under a galaxy, the base turning in the
// distance. The camera glides to the chosen ship; Left and Right switch ships, Enter launches:
// the rail lights up, the engines ignite, the ship accelerates away with the camera behind it
// and the start banner fading in and out, and the game begins with that ship.
#pragma once

#include "gfx/AssetSlots.h"

struct GameContext;

// The first ship stands at x −16.5, the second at 5.5; ShipModel 25 and 27.
inline constexpr float kShipX[2] = {-16.5f, 5.5f};
inline constexpr int kShipModels[2] = {MeshSlot::FirstShip, MeshSlot::SecondShip};

void ReadShipSelectKeys(GameContext& ctx);
// One frame's motion: the camera's glide or, once it has arrived, the launch.
void UpdateShipSelect(GameContext& ctx);
// The launch, a frame at a time: the rail lights, then the flames and the run to z 700.
void LaunchStep(GameContext& ctx);
// The game takes over with the chosen ship; the hangar is left as a new visit finds it.
void HandOverToGame(GameContext& ctx);
void RunShipSelectFrame(GameContext& ctx);
