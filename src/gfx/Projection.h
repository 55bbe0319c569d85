// The projection of every 3D scene.
#pragma once

#include "platform/math/D3DXMath.h"

// Degrees to radians as the game has always converted them.
inline constexpr float kDegreesToRadians = 0.0174532924f;

class Device;

// Field of view 1.0466667 rad, aspect 1.0 on the 4:3 screen (the picture is stretched sideways
// by 4/3, part of the game's look), near 0.01, far 2000.
D3DXMATRIX GameProjection();
// The same into projection and the device, for drawing outside the game's scenes.
void SetProjection(Device& device, D3DXMATRIX& projection);
