// The hangar scene's record: which ship is chosen, where the camera is, and how far the launch
// has gone. All zero on entering the scene and again after the hand-over to the game.
#pragma once

#include <cstdint>

#include "platform/math/D3DXMath.h"

struct ShipSelect {
  std::int32_t selection;  // 0 the first ship, 1 the second
  float cameraX;           // glides to the selected ship's x
  float launchZ[2];        // forward distance each ship has travelled
  float cameraRise;        // extra height of camera and target during the launch
  float cameraFollow;      // extra forward offset of camera and target during the launch
  float launchSpeed;
  float flameWidth, flameLength;
  float flameJitter;
  std::int32_t launched;     // 1 once Enter has been accepted
  std::int32_t bannerAlpha;  // 0–255
  std::int32_t railCount;    // rail lights lit, 0–20
  std::int32_t railTick;
  D3DXMATRIX shipPlacement[2];  // each ship's last pose before its launch run
};

template <typename Visit>
void VisitShipSelect(ShipSelect& s, Visit&& visit) {
  visit("selection", s.selection);
  visit("cameraX", s.cameraX);
  visit("launchZ", s.launchZ);
  visit("cameraRise", s.cameraRise);
  visit("cameraFollow", s.cameraFollow);
  visit("launchSpeed", s.launchSpeed);
  visit("flameWidth", s.flameWidth);
  visit("flameLength", s.flameLength);
  visit("flameJitter", s.flameJitter);
  visit("launched", s.launched);
  visit("bannerAlpha", s.bannerAlpha);
  visit("railCount", s.railCount);
  visit("railTick", s.railTick);
  visit("shipPlacement", s.shipPlacement);
}
