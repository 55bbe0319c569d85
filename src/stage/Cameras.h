// The three cameras of the game scene. The scenery camera is placed by the stage director's values
// and shows the base and the town; the play camera looks at the origin and sees everything that
// takes part in play; the interlude camera follows the ship rising out of the base. Placing one
// stores its own world matrix as CameraMatrix (billboards copy its rotation) and its inverse as
// ViewMatrix, which the draws that follow set as the device's view.
#pragma once

#include "gfx/Projection.h"
#include "platform/math/D3DXMath.h"

struct GameWorld;
struct SharedState;

// The scenery camera's world matrix: pitched about x, turned about y, then placed at (0, height,
// depth − 80). It looks along (0, sin pitch, cos pitch) when yaw is 0.
D3DXMATRIX SceneryCameraMatrix(float pitch, float yaw, float height, float depth);
// A camera at eye looking at target: rows right, up, forward, then the eye. Its inverse is
// D3DXMatrixLookAtLH of the same three vectors.
D3DXMATRIX LookAtCameraMatrix(const D3DXVECTOR3& eye, const D3DXVECTOR3& target,
                              const D3DXVECTOR3& up);

void PlaceSceneryCamera(SharedState& state, const GameWorld& world);
void PlacePlayCamera(SharedState& state, const GameWorld& world);
// Aimed at the rising ship as the interlude last placed it.
void PlaceInterludeCamera(SharedState& state, const GameWorld& world);
