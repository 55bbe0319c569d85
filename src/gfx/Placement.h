// World matrices as the game's drawing code builds them, by value, and the camera-facing
// placement of quads: the camera's own rotation, scaled, with the anchor as translation, so a
// quad placed this way always faces the camera whatever the camera does.
#pragma once

#include <cmath>

#include "platform/math/D3DXMath.h"

inline constexpr float kRadiansPerDegree = 0.017453292f;

// Cosine and sine of an angle in degrees, as the enemies' and bosses' movements turn.
inline float CosDeg(float degrees) { return std::cos(degrees * kRadiansPerDegree); }
inline float SinDeg(float degrees) { return std::sin(degrees * kRadiansPerDegree); }

D3DXMATRIX Scaling(float sx, float sy, float sz);
D3DXMATRIX Translation(float x, float y, float z);
D3DXMATRIX RotationX(float radians);
D3DXMATRIX RotationY(float radians);
D3DXMATRIX RotationZ(float radians);

// The upper-left 3 × 3 of the camera's world matrix in an identity.
D3DXMATRIX CameraRotation(const D3DXMATRIX& camera);
// CameraRotation × scale, its translation row overwritten with the anchor.
D3DXMATRIX CameraFacing(const D3DXMATRIX& camera, const D3DXMATRIX& scale,
                        const D3DXVECTOR3& anchor);

// Texture transform that shifts 2D texture coordinates by (du, dv).
D3DXMATRIX TextureShift(float du, float dv);
