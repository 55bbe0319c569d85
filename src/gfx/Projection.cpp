/*
 * Builds the fixed left-handed perspective used by the 3D scenes.
 */
#include "gfx/Projection.h"

#include "platform/gl/Device.h"

namespace {

constexpr float kFieldOfView = 1.0466667f;  // rad, about 60°
constexpr float kAspect = 1.0f;
constexpr float kNear = 0.01f;
constexpr float kFar = 2000.0f;

}  // namespace

D3DXMATRIX GameProjection() {
  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, kFieldOfView, kAspect, kNear, kFar);
  return projection;
}

void SetProjection(Device& device, D3DXMATRIX& projection) {
  // Overwrites the caller's matrix as well, so it matches what the device holds.
  projection = GameProjection();
  device.SetTransform(D3DTS_PROJECTION, projection);
}
