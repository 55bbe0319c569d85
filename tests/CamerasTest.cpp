/*
 * Checks the three camera placements and the look-at builder by setting world values by hand and
 * reading back the camera and view matrices that the placement functions store in the shared
 * state. Each fixture test starts from a fresh SharedState and GameWorld. Each case then checks
 * the eye in row 3 of the camera matrix, the forward axis in row 2, that camera times view is the
 * identity, and that a known point lands straight ahead on the view's z axis. Two plain tests pin
 * the scenery composition and the row layout of LookAtCameraMatrix directly.
 */
#include <memory>

#include <gtest/gtest.h>

#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "stage/Cameras.h"

namespace {

constexpr float kTolerance = 1e-4f;

// Takes the first three entries of one row; with row vectors, row 2 of a camera matrix is its
// forward axis and row 3 its position.
D3DXVECTOR3 Row(const D3DXMATRIX& m, int row) { return {m.m[row][0], m.m[row][1], m.m[row][2]}; }

void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance,
                const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance,
                      const char* what) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance)
          << what << " [" << r << "][" << c << "]";
    }
  }
}

// Uses the coordinate transform, which divides by w, so view-space points come back as plain
// positions.
D3DXVECTOR3 Transform(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

// The cameras are placed in the shared state alone; the draws set the device's view from it.
class CamerasTest : public ::testing::Test {
 protected:
  // New objects for every test, so camera values left by one test never reach the next.
  void SetUp() override {
    state = std::make_unique<SharedState>();
    world = std::make_unique<GameWorld>();
  }

  // The view is the camera's inverse.
  void ExpectConsistentCamera(const char* what) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    ExpectMatrixNear(state->CameraMatrix * state->ViewMatrix, identity, kTolerance, what);
  }

  std::unique_ptr<SharedState> state;
  std::unique_ptr<GameWorld> world;
};

struct SceneryCase {
  const char* what;
  float pitch, yaw, height, depth;
  D3DXVECTOR3 eye, forward;
};

TEST_F(CamerasTest, SceneryCameraStandsAndLooksWhereTheDirectorPutsIt) {
  // h is cos 45°, the share each axis gets when the view is tilted halfway between them.
  const float h = 0.70710678f;
  // The eye is (0, height, depth − 80): height −90 and depth −80 give (0, −90, −160). Forward is
  // row 2 of the X turn by −pitch: pitch 135 gives (0, −sin(−135°), cos(−135°)) = (0, h, −h).
  const SceneryCase cases[] = {
      {"base run start: down at the floor and ahead", 135, 0, -90, -80, {0, -90, -160}, {0, h, -h}},
      {"straight along +y", 90, 0, -90, -80, {0, -90, -160}, {0, 1, 0}},
      {"end of the base: level along the run", 180, 0, 0, -80, {0, 0, -160}, {0, 0, -1}},
      {"straight along +z", 0, 0, 0, 0, {0, 0, -80}, {0, 0, 1}},
      {"town start: ahead along +y and down at the town", 45, 0, 0, 0, {0, 0, -80}, {0, h, h}},
      {"closing climb, high above the town",
       10,
       0,
       0,
       -800,
       {0, 0, -880},
       {0, 0.17364818f, 0.98480775f}},
      {"a turn about y swings the view sideways", 0, 90, 5, 20, {0, 5, -60}, {-1, 0, 0}},
  };
  for (const SceneryCase& c : cases) {
    world->CameraPitch = c.pitch;
    world->CameraYaw = c.yaw;
    world->CameraHeight = c.height;
    world->CameraDepth = c.depth;
    PlaceSceneryCamera(*state, *world);
    ExpectNear(Row(state->CameraMatrix, 3), c.eye, kTolerance, c.what);
    ExpectNear(Row(state->CameraMatrix, 2), c.forward, kTolerance, c.what);
    ExpectConsistentCamera(c.what);
    // A point 100 units along the view lands on the view axis, 100 units deep.
    ExpectNear(Transform(c.eye + c.forward * 100.0f, state->ViewMatrix), {0, 0, 100}, 1e-3f,
               c.what);
  }
}

TEST(CamerasMatrices, SceneryCameraIsRotationXThenYThenPlacement) {
  D3DXMATRIX rx, ry, t;
  D3DXMatrixRotationX(&rx, -30 * kDegreesToRadians);
  D3DXMatrixRotationY(&ry, -60 * kDegreesToRadians);
  // The depth −3 goes a further 80 back, the same −80 offset that shows in the eye of every
  // scenery case.
  D3DXMatrixTranslation(&t, 0, 7, -3 - 80);
  // Both angles are negated, and the X turn comes before the Y turn in row-vector order, with the
  // placement last.
  ExpectMatrixNear(SceneryCameraMatrix(30, 60, 7, -3), rx * ry * t, 1e-6f, "composition");
}

struct PlayCase {
  const char* what;
  float height, depth;
  D3DXVECTOR3 eye;
};

TEST_F(CamerasTest, PlayCameraLooksAtTheOriginFromItsEye) {
  // The eye is (0, height, depth − 40): the end of the base run, height −35 and depth 25, gives
  // (0, −35, −15).
  const PlayCase cases[] = {
      {"at rest", 0, 0, {0, 0, -40}},
      {"end of the base run", -35, 25, {0, -35, -15}},
      {"half way", -17.5f, 12.5f, {0, -17.5f, -27.5f}},
  };
  for (const PlayCase& c : cases) {
    world->PlayerShip.PlayCameraHeight = c.height;
    world->PlayerShip.PlayCameraDepth = c.depth;
    PlacePlayCamera(*state, *world);
    ExpectNear(Row(state->CameraMatrix, 3), c.eye, kTolerance, c.what);
    D3DXMATRIX lookAt;
    const D3DXVECTOR3 origin{0, 0, 0}, up{0, 1, 0};
    D3DXMatrixLookAtLH(&lookAt, &c.eye, &origin, &up);
    ExpectMatrixNear(state->ViewMatrix, lookAt, kTolerance, c.what);
    ExpectConsistentCamera(c.what);
    // The origin must sit on the view axis at the eye's distance: 40 for the resting eye, √(35² +
    // 15²) ≈ 38.08 at the end of the base run.
    const float distance = D3DXVec3Length(&c.eye);
    ExpectNear(Transform(origin, state->ViewMatrix), {0, 0, distance}, 1e-3f, c.what);
  }
}

TEST_F(CamerasTest, PlayCameraAtRestIsTheIdentityRotationFortyUnitsBack) {
  PlacePlayCamera(*state, *world);
  D3DXMATRIX expected;
  // With zero height and depth the camera does not turn, so its matrix is only the move to (0, 0,
  // −40).
  D3DXMatrixTranslation(&expected, 0, 0, -40);
  ExpectMatrixNear(state->CameraMatrix, expected, 1e-6f, "rest");
}

struct InterludeCase {
  const char* what;
  D3DXVECTOR3 ship;
};

TEST_F(CamerasTest, InterludeCameraFollowsTheShipFromAFixedEye) {
  const InterludeCase cases[] = {
      {"ship on the ground", {0, 0, 0}},
      {"ship rising", {0, 10, -120}},
      {"ship off to one side", {30, -5, -60}},
  };
  // The eye and the up vector, along −z, stay the same in every case; only the aim follows the
  // ship.
  const D3DXVECTOR3 eye{0, -20, -250}, up{0, 0, -1};
  for (const InterludeCase& c : cases) {
    // The ship matrix carries a scale of 2 as well as the position in _41.._43, and the expected
    // aim uses only that translation row.
    D3DXMatrixScaling(&world->InterludeShipMatrix, 2, 2, 2);
    world->InterludeShipMatrix._41 = c.ship.x;
    world->InterludeShipMatrix._42 = c.ship.y;
    world->InterludeShipMatrix._43 = c.ship.z;
    PlaceInterludeCamera(*state, *world);
    ExpectNear(Row(state->CameraMatrix, 3), eye, kTolerance, c.what);
    D3DXMATRIX lookAt;
    D3DXMatrixLookAtLH(&lookAt, &eye, &c.ship, &up);
    ExpectMatrixNear(state->ViewMatrix, lookAt, kTolerance, c.what);
    ExpectConsistentCamera(c.what);
    const D3DXVECTOR3 toShip = c.ship - eye;
    ExpectNear(Transform(c.ship, state->ViewMatrix), {0, 0, D3DXVec3Length(&toShip)}, 1e-3f,
               c.what);
  }
}

TEST(CamerasMatrices, LookAtCameraRowsAreRightUpForwardAndTheEye) {
  const D3DXMATRIX m = LookAtCameraMatrix({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  ExpectNear(Row(m, 0), {1, 0, 0}, 1e-6f, "right");
  ExpectNear(Row(m, 1), {0, 1, 0}, 1e-6f, "up");
  ExpectNear(Row(m, 2), {0, 0, 1}, 1e-6f, "forward");
  ExpectNear(Row(m, 3), {0, 0, -10}, 1e-6f, "eye");
  // The last column stays (0, 0, 0, 1), so the matrix only places the camera and has no projective
  // part.
  EXPECT_EQ(m._14, 0.0f);
  EXPECT_EQ(m._44, 1.0f);
}

}  // namespace
