#include "stage/Cameras.h"

#include "game/GameWorld.h"
#include "game/SharedState.h"

namespace {

// The play camera rests 40 units in front of the origin; the director moves it by PlayCameraHeight
// and PlayCameraDepth.
constexpr float kPlayCameraDistance = 40.0f;
// The scenery camera hangs 80 units behind the depth the director gives it.
constexpr float kSceneryCameraSetBack = 80.0f;
// The interlude watches the ship from a fixed point low and far behind the launch site; up is world
// −z, the sky above the town.
constexpr D3DXVECTOR3 kInterludeEye{0.0f, -20.0f, -250.0f};
constexpr D3DXVECTOR3 kInterludeUp{0.0f, 0.0f, -1.0f};

void UseCamera(SharedState& state, const D3DXMATRIX& camera) {
  state.CameraMatrix = camera;
  D3DXMatrixInverse(&state.ViewMatrix, nullptr, &state.CameraMatrix);
}

D3DXVECTOR3 Normalised(const D3DXVECTOR3& v) {
  D3DXVECTOR3 out;
  D3DXVec3Normalize(&out, &v);
  return out;
}

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  D3DXVECTOR3 out;
  D3DXVec3Cross(&out, &a, &b);
  return out;
}

void SetRow(D3DXMATRIX& m, int row, const D3DXVECTOR3& v) {
  m.m[row][0] = v.x;
  m.m[row][1] = v.y;
  m.m[row][2] = v.z;
}

}  // namespace

D3DXMATRIX SceneryCameraMatrix(float pitch, float yaw, float height, float depth) {
  D3DXMATRIX pitched, turned, placed;
  D3DXMatrixRotationX(&pitched, -pitch * kDegreesToRadians);
  D3DXMatrixRotationY(&turned, -yaw * kDegreesToRadians);
  D3DXMatrixTranslation(&placed, 0.0f, height, depth - kSceneryCameraSetBack);
  return pitched * turned * placed;
}

D3DXMATRIX LookAtCameraMatrix(const D3DXVECTOR3& eye, const D3DXVECTOR3& target,
                              const D3DXVECTOR3& up) {
  D3DXMATRIX camera;
  D3DXMatrixTranslation(&camera, eye.x, eye.y, eye.z);
  const D3DXVECTOR3 forward = Normalised(target - eye);
  const D3DXVECTOR3 right = Normalised(Cross(up, forward));
  const D3DXVECTOR3 cameraUp = Normalised(Cross(forward, right));
  SetRow(camera, 0, right);
  SetRow(camera, 1, cameraUp);
  SetRow(camera, 2, forward);
  return camera;
}

void PlaceSceneryCamera(SharedState& state, const GameWorld& world) {
  UseCamera(state, SceneryCameraMatrix(world.CameraPitch, world.CameraYaw, world.CameraHeight,
                                       world.CameraDepth));
}

void PlacePlayCamera(SharedState& state, const GameWorld& world) {
  const PlayerShip& ship = world.PlayerShip;
  const D3DXVECTOR3 eye{0.0f, ship.PlayCameraHeight, ship.PlayCameraDepth - kPlayCameraDistance};
  UseCamera(state, LookAtCameraMatrix(eye, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
}

void PlaceInterludeCamera(SharedState& state, const GameWorld& world) {
  const D3DXMATRIX& ship = world.InterludeShipMatrix;
  const D3DXVECTOR3 target{ship._41, ship._42, ship._43};
  UseCamera(state, LookAtCameraMatrix(kInterludeEye, target, kInterludeUp));
}
