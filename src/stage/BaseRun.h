// The base run's scenery: the sky, the dark shell round the base, the trench tiles with their
// sliding doors and turrets, the lamps, and the light at the way out that grows until the base
// gives way to the interlude.
#pragma once

#include "gfx/AssetSlots.h"

struct DrawContext;
struct GameContext;
struct GameWorld;
struct SharedState;

// Base map values with a meaning of their own.
inline constexpr int kFloorCell = -3;       // floor, with the doors in the middle column
inline constexpr int kTurretHallCell = MeshSlot::TurretHall;  // gets the two turrets

// The slide the doors spring back to once shut, and how fast they close for each door cell in view.
inline constexpr float kDoorReopenOffset = 95.0f;
inline constexpr float kDoorClosingStep = 0.3f;

inline constexpr float kExitLightMaxSize = 500.0f;
inline constexpr float kExitLightGrowth = 5.0f;

// Before the scenery is drawn: the window moves on with the scroll, and once it has stopped at
// the end of the map the exit light grows while the game is on.
void AdvanceBaseWindow(GameWorld& world, const SharedState& state);
// The base under the scenery camera: the sky, the exit light, the shell, the tiles with their
// doors and turrets, and the lamps.
void DrawBase(const DrawContext& context);
// After the scenery: each door line in the window closes the doors a step, then past the end of
// the map the shell fades, and the base gives way to the interlude, leaving the player's weapons
// and the effects behind.
void CloseDoorsAndTestForTheEnd(GameContext& context);
