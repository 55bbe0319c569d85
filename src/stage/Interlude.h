// The interlude between the base run and the town run: the launch site in the desert seen from
// a fixed point, and the chosen ship climbing out of it into the sky.
#pragma once

#include "platform/math/D3DXMath.h"

struct GameContext;

inline constexpr int kLaunchSiteMesh = 15;  // X_File/scenebase.x
inline constexpr int kDesertMesh = 16;      // X_File/suna.x

// The ship's world matrix for a timer value: nose turned up toward −z, climbing five units for
// every unit the timer falls, from z −60.
D3DXMATRIX InterludeShipWorld(float interludeTimer);

// Draws the ground, runs the interlude timer (which may hand over to the town run), then draws
// the ship unlit and keeps its matrix for the interlude camera. Lighting stays off.
void DrawInterlude(GameContext& context);
