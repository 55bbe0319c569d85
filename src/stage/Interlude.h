// The interlude between the base run and the town run: the launch site in the desert seen from
// a fixed point, and the chosen ship climbing out of it into the sky.
#pragma once

#include "platform/math/D3DXMath.h"

struct DrawContext;
struct GameContext;

// The ship's world matrix for a timer value: nose turned up toward −z, climbing five units for
// every unit the timer falls, from z −60.
D3DXMATRIX InterludeShipWorld(float interludeTimer);

// One frame of the interlude: the timer runs (and may hand over to the town run), and the ship
// is placed where it has climbed to, for the interlude camera to follow next frame.
void UpdateInterlude(GameContext& context);
// The ground, then the ship unlit where the update placed it. Lighting stays off.
void DrawInterlude(const DrawContext& context);
