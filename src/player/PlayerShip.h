// The player's ship as the game world holds it: where it is, what it is doing, how it banks,
// and the play camera that the stage director moves along with it.
#pragma once

#include <cstdint>

#include "platform/math/D3DXMath.h"

struct PlayerShip {
  float x, y, z;  // z is 0 in play
  std::int32_t state;
  std::int32_t counter;  // explosion frame in state 1, invulnerability timer in state 4
  float flashScale;      // size and spin of the warp-in flash
  D3DXMATRIX world;      // rebuilt on every frame the ship is drawn; the flames hang off it
  std::int32_t bank;     // roll in whole degrees about world y; positive while moving left
  std::int32_t tilt;     // frames moved left (+) or right (−) in the current roll
  std::int32_t lastTilt;
  std::int32_t bankPhase;  // 0 steady, 1 returning to level, 2 direction just reversed
  float PlayCameraHeight;  // y of the play camera's eye
  float PlayCameraDepth;   // eye z + 40
};

template <typename Visit>
void VisitPlayerShip(PlayerShip& p, Visit&& visit) {
  visit("x", p.x);
  visit("y", p.y);
  visit("z", p.z);
  visit("state", p.state);
  visit("counter", p.counter);
  visit("flashScale", p.flashScale);
  visit("world", p.world);
  visit("bank", p.bank);
  visit("tilt", p.tilt);
  visit("lastTilt", p.lastTilt);
  visit("bankPhase", p.bankPhase);
  visit("PlayCameraHeight", p.PlayCameraHeight);
  visit("PlayCameraDepth", p.PlayCameraDepth);
}
