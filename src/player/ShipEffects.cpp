// What glows around the ship: the two engine flames, and the life cycle's effects. A hit ship
// explodes for 48 frames; it warps back in under two shrinking blue flashes and one growing
// flash, then glows red while it cannot be hit for 100 frames. While the game is over or paused
// the warp-in and the glow stand still; the explosion runs on.
#include "effects/EffectDrawing.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"
#include "platform/system/Random.h"
#include "player/PlayerGlobals.h"
#include "player/PlayerRoutines.h"

namespace {


constexpr float kFlameSide = 0.35f;  // either side of the ship's centre line
constexpr int kExplosionFrames = 48;
// The flash shrinks from 1.5 by 0.05 a frame, about 30 frames, then grows from 0 by 0.5 a frame,
// 20 frames, up to 10.
constexpr float kShrinkStep = 0.05f, kGrowStep = 0.5f, kFullFlash = 10.0f;
// CountDownShield counts counter up from 0 to this, so the shield lasts 100 running frames.
constexpr int kInvulnerableFrames = 100;
constexpr float kStartY = -18.0f;

// Each anchor is a point in the ship's own space carried through ship.world, so the flames follow
// bank and roll; JetJitter moves it between y -5 and -4.6.
void DrawFlames(const DrawContext& ctx) {
  const PlayerShip& ship = ctx.world.PlayerShip;
  for (float side : {kFlameSide, -kFlameSide}) {
    const D3DXVECTOR3 local(side, ThePlayerGlobals.JetJitter - 5.0f, -0.1f);
    D3DXVECTOR3 anchor;
    D3DXVec3TransformCoord(&anchor, &local, &ship.world);
    DrawFacingQuad(ctx, QuadSlot::LargeWhite, TextureSlot::OrangeBall, Scaling(0.1f, 0.75f, 0.1f),
                   anchor);
  }
}

// Clearing bank, tilt and bankPhase makes the ship come back level, with no roll in progress.
void PlaceAtStart(PlayerShip& ship) {
  ship.x = 0;
  ship.y = kStartY;
  ship.z = 0;
  ship.bank = ship.tilt = ship.lastTilt = 0;
  ship.bankPhase = BankPhase::Steady;
}

// The explosion shows cell `counter` of its sheet, drawn with normal blending.
void DrawExplosion(const DrawContext& ctx, const PlayerShip& ship) {
  GraphicsDevice& graphics = ctx.graphics;
  graphics.BeginGlowQuads();
  graphics.SetAlphaBlend();
  BuildSheetCell(graphics.Quads[QuadSlot::SheetCell], ship.counter, 0.125f);
  DrawFacingQuad(ctx, QuadSlot::SheetCell, TextureSlot::Explode2, Scaling(5, 5, 5),
                 {ship.x, ship.y, ship.z});
  graphics.EndGlowQuads();
  // Puts back the additive mode that DrawShipEffects set before the switch.
  graphics.SetAdditiveBlend();
}

// The flash's size is also its spin, read as radians.
D3DXMATRIX FlashSpin(float f, float turn) { return Scaling(f, f, f) * RotationZ(turn * f); }

// Two copies of one texture spun opposite ways; depth is off so the flash shows over everything,
// and DrawShipEffects turns it back on.
void DrawShrinkingFlash(const DrawContext& ctx, const PlayerShip& ship) {
  ctx.graphics.DepthOff();
  const D3DXVECTOR3 at(ship.x, ship.y, ship.z);
  DrawFacingQuad(ctx, QuadSlot::LargeWhite, TextureSlot::BlueFlash, FlashSpin(ship.flashScale, +1),
                 at);
  DrawFacingQuad(ctx, QuadSlot::LargeWhite, TextureSlot::BlueFlash, FlashSpin(ship.flashScale, -1),
                 at);
}

void DrawGrowingFlash(const DrawContext& ctx, const PlayerShip& ship) {
  ctx.graphics.DepthOff();
  DrawFacingQuad(ctx, QuadSlot::LargeWhite, TextureSlot::BlueFlash2, FlashSpin(ship.flashScale, -1),
                 {ship.x, ship.y, ship.z});
}

void DrawShield(const DrawContext& ctx, const PlayerShip& ship) {
  DrawFacingQuad(ctx, QuadSlot::White, TextureSlot::RedShield, Scaling(5, 5, 5),
                 {ship.x, ship.y - 1.0f, 0.5f});
}

// ReadyShipEffects holds counter at 48; with Lives at -1 the ship stays Exploding. The reset
// readies counter for the shield count.
void EndExplosion(const SharedState& state, PlayerShip& ship) {
  if (ship.counter >= kExplosionFrames && state.Lives >= 0) {
    ship.counter = 0;
    ship.flashScale = 1.5f;
    ship.state = ShipState::ShrinkingFlash;
  }
}

// Only the step waits on the game phase; 0.05 steps need not land exactly on 0, so the last one
// may go just below it, and the scale is clamped to 0.
void ShrinkFlash(const SharedState& state, PlayerShip& ship) {
  if (ship.flashScale > 0) {
    if (GameGoesOn(state.GamePhase)) ship.flashScale -= kShrinkStep;
  } else {
    ship.flashScale = 0;
    ship.state = ShipState::GrowingFlash;
  }
}

// Steps of 0.5 from 0 reach 10 exactly, after 20 running frames; then the ship is put back at the
// start under the shield.
void GrowFlash(const SharedState& state, PlayerShip& ship) {
  if (ship.flashScale < kFullFlash) {
    if (GameGoesOn(state.GamePhase)) ship.flashScale += kGrowStep;
  } else {
    ship.flashScale = 2.0f;
    PlaceAtStart(ship);
    ship.state = ShipState::Shielded;
  }
}

// counter arrives at 0 from EndExplosion, since neither flash touches it, and climbs only while
// the game goes on.
void CountDownShield(const SharedState& state, PlayerShip& ship) {
  if (ship.counter < kInvulnerableFrames) {
    if (GameGoesOn(state.GamePhase)) ++ship.counter;
  } else {
    ship.counter = 0;
    ship.state = ShipState::Flying;
  }
}

}  // namespace

void ReadyShipEffects(GameContext& ctx) {
  PlayerShip& ship = ctx.world.PlayerShip;
  // LooksRandom() % 5 gives 0 to 4, so the jitter is 0, 0.1, 0.2, 0.3 or 0.4.
  ThePlayerGlobals.JetJitter = (LooksRandom() % 5) * 0.1f;
  if (ship.state == ShipState::Exploding && ship.counter < kExplosionFrames) ++ship.counter;
  // Every frame of the shrinking flash pins the ship at the start, whatever moved it.
  if (ship.state == ShipState::ShrinkingFlash) PlaceAtStart(ship);
}

void DrawShipEffects(const DrawContext& ctx) {
  GraphicsDevice& graphics = ctx.graphics;
  const PlayerShip& ship = ctx.world.PlayerShip;
  graphics.SetAdditiveBlend();
  graphics.DepthReadOnly();
  // No flames while exploding or shrinking: the ship is hidden then, and PoseShip does not rebuild
  // ship.world, which the flames are anchored to.
  switch (ship.state) {
    case ShipState::Exploding: DrawExplosion(ctx, ship); break;
    case ShipState::ShrinkingFlash: DrawShrinkingFlash(ctx, ship); break;
    case ShipState::GrowingFlash:
      DrawFlames(ctx);
      DrawGrowingFlash(ctx, ship);
      break;
    case ShipState::Shielded:
      DrawFlames(ctx);
      DrawShield(ctx, ship);
      break;
    default: DrawFlames(ctx); break;
  }
  graphics.SetAlphaBlend();
  graphics.DepthOn();
}

void AdvanceShipLifeCycle(GameContext& ctx) {
  PlayerShip& ship = ctx.world.PlayerShip;
  switch (ship.state) {
    case ShipState::Exploding: EndExplosion(ctx.state, ship); break;
    case ShipState::ShrinkingFlash: ShrinkFlash(ctx.state, ship); break;
    case ShipState::GrowingFlash: GrowFlash(ctx.state, ship); break;
    case ShipState::Shielded: CountDownShield(ctx.state, ship); break;
    default: break;
  }
}
