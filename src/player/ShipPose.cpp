// The ship's bank and barrel roll, its world matrix and its drawing. A tap leans the ship 20°
// and it eases back a degree a frame; holding a direction for more than 25 frames, or reversing,
// starts a roll of 10° a frame that always finishes on a whole turn.
#include "game/DrawContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"
#include "player/HitSpheres.h"
#include "player/PlayerRoutines.h"

namespace {

constexpr int kRollStep = 10;      // degrees a frame
constexpr int kEaseStep = 1;       // degrees a frame back to level after a tap
constexpr int kHoldBeforeRoll = 25;  // frames of holding that keep the tap's lean
constexpr float kRollEdge = 12.5f;   // no new roll starts this close to the side
constexpr float kShipHitRadius = 0.5f;

bool WholeTurn(int bank) { return bank % 360 == 0; }

// The lean of one direction, sign +1 for left (positive tilt and bank), −1 for right.
void LeanOrRoll(PlayerShip& ship, int sign) {
  const int tilt = ship.tilt * sign;
  const int bank = ship.bank * sign;
  if (tilt > 0 && tilt <= kHoldBeforeRoll) {
    if (bank > 0 && bank <= kTapBank) {
      if (ship.lastTilt == ship.tilt) {
        ship.bank -= sign * kEaseStep;
        ship.bankPhase = BankPhase::Easing;
      }
      if (ship.bankPhase == BankPhase::Reversed) ship.bank += sign * kRollStep;
    } else {
      ship.bank += sign * kRollStep;
    }
  } else if (tilt > kHoldBeforeRoll) {
    if (ship.bankPhase == BankPhase::Easing) {
      ship.bank = 0;
      ship.bankPhase = BankPhase::Reversed;
    }
    ship.bank += sign * kRollStep;
  }
}

void BankAndRoll(PlayerShip& ship) {
  if (!WholeTurn(ship.bank)) {
    LeanOrRoll(ship, +1);
    LeanOrRoll(ship, -1);
  }
  if (WholeTurn(ship.bank)) {
    if (ship.lastTilt == ship.tilt) {
      ship.tilt = ship.bank = 0;
      ship.bankPhase = BankPhase::Steady;
    } else if (ship.tilt > 0 && ship.x > -kRollEdge) {
      ship.bank += kRollStep;
    } else if (ship.tilt < 0 && ship.x < kRollEdge) {
      ship.bank -= kRollStep;
    }
  }
  ship.lastTilt = ship.tilt;
}

// The ship fades into the exit light at the end of the base run.
float ShipAlpha(float exitLightSize) {
  return exitLightSize > 0 ? 1.0f - 0.001f * exitLightSize : 1.0f;
}

// Drawn through everything, so that it shows even inside the ship.
void DrawShipHitSphere(GraphicsDevice& graphics, const PlayerShip& ship) {
  graphics.DepthOff();
  DrawHitSphere(graphics, kShipHitRadius, ship.x, ship.y - 1.0f, ship.z);
  graphics.DepthOn();
}

bool ShipShows(const PlayerShip& ship) {
  return ship.state != ShipState::Exploding && ship.state != ShipState::ShrinkingFlash;
}

}  // namespace

void PoseShip(GameWorld& world) {
  PlayerShip& ship = world.PlayerShip;
  BankAndRoll(ship);
  if (!ShipShows(ship)) return;
  ship.world = Scaling(0.7f, 0.8f, 0.7f) * RotationY(ship.bank * kRadiansPerDegree) *
               Translation(ship.x, ship.y, ship.z);
}

void DrawShip(const DrawContext& ctx) {
  const PlayerShip& ship = ctx.world.PlayerShip;
  if (!ShipShows(ship)) return;
  GraphicsDevice& graphics = ctx.graphics;
  graphics.SetWorld(ship.world);
  graphics.DrawMeshTinted(ctx.state.ShipModel, D3DXCOLOR(1, 1, 1, ShipAlpha(ctx.world.ExitLightSize)));
  if (ctx.state.ShowHitSpheres == 1) DrawShipHitSphere(graphics, ship);
}
