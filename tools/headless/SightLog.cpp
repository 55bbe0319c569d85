#include "SightLog.h"

#include <algorithm>
#include <cmath>

#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "platform/gl/Device.h"
#include "stage/StageData.h"

namespace {

constexpr int kWidth = Device::kBackBufferWidth;
constexpr int kHeight = Device::kBackBufferHeight;
// The play area between the HUD's side panels.
constexpr int kPlayLeft = 175, kPlayRight = 625;
// The ship is about 60 pixels across from the play camera at rest; the box keeps to its middle.
constexpr int kShipBoxHalf = 24;
// Units of view depth: the ship's own depth about its centre, and how far in front of the ship
// something has to be to count as covering the play area rather than taking part in it.
constexpr float kShipHalfDepth = 5.0f;
constexpr float kNearMargin = 10.0f;


double Luma(const std::uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

double PlayAreaBrightness(const std::vector<std::uint8_t>& rgba) {
  double sum = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = kPlayLeft; x < kPlayRight; ++x) sum += Luma(&rgba[(y * kWidth + x) * 4]);
  }
  return sum / (double(kHeight) * (kPlayRight - kPlayLeft));
}

// The depth buffer's value for a view depth, through the frame's projection.
float DepthOf(const D3DXMATRIX& projection, float viewDepth) {
  return projection._33 + projection._43 / viewDepth;
}

double NearCover(const std::vector<float>& depth, float nearLimit) {
  long covered = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = kPlayLeft; x < kPlayRight; ++x) covered += depth[y * kWidth + x] < nearLimit;
  }
  return double(covered) / (double(kHeight) * (kPlayRight - kPlayLeft));
}

bool InPlay(const SharedState& state) {
  return state.Scene == Scene::Game && state.StageId != StageId::Interlude;
}

bool ShipInPlainView(const SharedState& state, const GameWorld& world) {
  // Flying, the ship is drawn plainly: no flash, explosion or shield over it.
  return InPlay(state) && state.GamePhase == GamePhase::Play &&
         world.PlayerShip.state == ShipState::Flying;
}

bool BoxInPlayArea(int cx, int cy) {
  return cx - kShipBoxHalf >= kPlayLeft && cx + kShipBoxHalf <= kPlayRight &&
         cy - kShipBoxHalf >= 0 && cy + kShipBoxHalf <= kHeight;
}

int PixelsBetween(const std::vector<float>& depth, int cx, int cy, float low, float high) {
  int count = 0;
  for (int y = cy - kShipBoxHalf; y < cy + kShipBoxHalf; ++y) {
    for (int x = cx - kShipBoxHalf; x < cx + kShipBoxHalf; ++x) {
      const float d = depth[y * kWidth + x];
      count += d >= low && d <= high;
    }
  }
  return count;
}

}  // namespace

Sight LookAtFrame(const std::vector<std::uint8_t>& rgba, const std::vector<float>& depth,
                  const SharedState& state, const GameWorld& world) {
  Sight sight{PlayAreaBrightness(rgba), -1, -1};
  if (!InPlay(state)) return sight;
  const PlayerShip& ship = world.PlayerShip;
  const D3DXVECTOR3 place(ship.x, ship.y, ship.z);
  D3DXVECTOR3 inView, onScreen;
  D3DXVec3TransformCoord(&inView, &place, &state.ViewMatrix);
  D3DXVec3TransformCoord(&onScreen, &inView, &state.ProjectionMatrix);
  const D3DXMATRIX& projection = state.ProjectionMatrix;
  sight.nearCover = NearCover(depth, DepthOf(projection, inView.z - kNearMargin));

  const int cx = int(std::lround((onScreen.x + 1) * 0.5 * kWidth));
  const int cy = int(std::lround((1 - onScreen.y) * 0.5 * kHeight));
  if (!ShipInPlainView(state, world) || !BoxInPlayArea(cx, cy)) return sight;
  sight.shipPixels = PixelsBetween(depth, cx, cy, DepthOf(projection, inView.z - kShipHalfDepth),
                                   DepthOf(projection, inView.z + kShipHalfDepth));
  return sight;
}
