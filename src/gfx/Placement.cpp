/*
 * Wraps the D3DX matrix builders so that callers get matrices by value. It also places
 * camera-facing quads by copying the camera's rotation and setting the anchor as the translation.
 */
#include "gfx/Placement.h"

D3DXMATRIX Scaling(float sx, float sy, float sz) {
  D3DXMATRIX m;
  D3DXMatrixScaling(&m, sx, sy, sz);
  return m;
}

D3DXMATRIX Translation(float x, float y, float z) {
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, x, y, z);
  return m;
}

D3DXMATRIX RotationX(float radians) {
  D3DXMATRIX m;
  D3DXMatrixRotationX(&m, radians);
  return m;
}

D3DXMATRIX RotationY(float radians) {
  D3DXMATRIX m;
  D3DXMatrixRotationY(&m, radians);
  return m;
}

D3DXMATRIX RotationZ(float radians) {
  D3DXMATRIX m;
  D3DXMatrixRotationZ(&m, radians);
  return m;
}

D3DXMATRIX CameraRotation(const D3DXMATRIX& camera) {
  D3DXMATRIX rotation;
  D3DXMatrixIdentity(&rotation);
  // Copies only the rotation-and-scale block, so the camera's position never reaches the
  // placement; row 3 and column 3 stay identity.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) rotation.m[row][column] = camera.m[row][column];
  }
  return rotation;
}

D3DXMATRIX CameraFacing(const D3DXMATRIX& camera, const D3DXMATRIX& scale,
                        const D3DXVECTOR3& anchor) {
  D3DXMATRIX placed = CameraRotation(camera) * scale;
  // The translation row is written after the product, so any translation inside scale is
  // discarded.
  placed._41 = anchor.x;
  placed._42 = anchor.y;
  placed._43 = anchor.z;
  return placed;
}

D3DXMATRIX TextureShift(float du, float dv) {
  D3DXMATRIX shift;
  D3DXMatrixIdentity(&shift);
  // For 2D coordinates, Direct3D's texture transform treats (u, v) as (u, v, 1), so the shift sits
  // in the third row, not the fourth.
  shift._31 = du;
  shift._32 = dv;
  return shift;
}
