// The player's ship as the game world holds it: where it is, what it is doing, how it banks,
// and the play camera that the stage director moves along with it.
#pragma once

#include <cstdint>

#include "platform/math/D3DXMath.h"

// The ship's life cycle: hit, it explodes, then warps back in under a shrinking and a growing
// flash, and shielded for a while it cannot be hit.
enum class ShipState : std::int32_t {
  Flying = 0,
  Exploding = 1,
  ShrinkingFlash = 2,
  GrowingFlash = 3,
  Shielded = 4,
};

// How the ship's bank is moving: steady, easing back to level after a tap, or just reversed.
enum class BankPhase : std::int32_t { Steady = 0, Easing = 1, Reversed = 2 };

struct PlayerShip {
  float x, y, z;  // z is 0 in play
  ShipState state;
  std::int32_t counter;  // explosion frame while exploding, shield timer while shielded
  float flashScale;      // size and spin of the warp-in flash
  D3DXMATRIX world;      // rebuilt on every frame the ship is drawn; the flames hang off it
  std::int32_t bank;     // roll in whole degrees about world y; positive while moving left
  std::int32_t tilt;     // frames moved left (+) or right (−) in the current roll
  std::int32_t lastTilt;
  BankPhase bankPhase;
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
