// The screen-clearing bomb. Its missile drops behind the ship, flies to the middle of the field
// while climbing towards the camera, levels out, dives back onto the play plane, and bursts into
// a blast centred on the field, after which the next enemy hit pass deals one damage pulse.
#include "effects/EffectDrawing.h"
#include "effects/EffectRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"
#include "player/PlayerGlobals.h"
#include "player/PlayerRoutines.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"

namespace {

constexpr float kBombDropBack = 5.0f, kDropStep = 0.25f;
constexpr float kDriftStep = 0.2f;  // towards the middle, in x and in y
constexpr float kBombClimbStep = 0.2f, kTopZ = -30.0f, kTurnBelowZ = -20.0f;
constexpr float kDiveStep = 0.5f;
constexpr int kClimbPitch = -30, kDivePitch = 75;
constexpr float kBombLeavesAt = 25.0f;
constexpr int kBlastCells = 48;
constexpr int kBlastCueRepeats = 7;

float TowardsZero(float v) {
  if (v > kDriftStep) return v - kDriftStep;
  if (v < -kDriftStep) return v + kDriftStep;
  return v;
}

void Climb(BombNode& b) {
  b.x = TowardsZero(b.x);
  b.y = TowardsZero(b.y);
  if (b.pitch > kClimbPitch) b.pitch -= 3;
  if (b.z > kTopZ) {
    b.z -= kBombClimbStep;
    if (b.z < kTurnBelowZ && b.yaw < 180) b.yaw += 9;
  }
  if (b.z <= kTopZ) b.phase = BombFlight::Levelling;
}

// Moves the bomb one frame; true once it is back on the play plane and has burst.
bool Fly(BombNode& b) {
  switch (b.phase) {
    case BombFlight::Dropping:
      if (b.y > b.startY - kBombDropBack) b.y -= kDropStep;
      if (b.y <= b.startY - kBombDropBack) b.phase = BombFlight::Climbing;
      return false;
    case BombFlight::Climbing:
      Climb(b);
      return false;
    case BombFlight::Levelling:
      if (b.pitch < 0) {
        b.pitch += 1;
      } else {
        b.phase = BombFlight::Diving;
      }
      return false;
    default:
      if (b.pitch < kDivePitch) b.pitch += 5;
      if (b.z < 0) {
        b.z += kDiveStep;
        return false;
      }
      return true;
  }
}

// Back to the first cell, unheard.
void RewindBlast() {
  ThePlayerGlobals.BlastFrame = 0;
  ThePlayerGlobals.BlastScale = 0;
  ThePlayerGlobals.BlastSoundPlayed = 0;
}

}  // namespace

void LaunchBomb(GameWorld& world) {
  const PlayerShip& ship = world.PlayerShip;
  auto* bomb = new BombNode{};
  bomb->x = bomb->startX = ship.x;
  bomb->y = bomb->startY = ship.y;
  bomb->z = bomb->startZ = ship.z + 1.0f;
  Append(world.BombList, bomb);
}

void UpdateBomb(GameContext& ctx) {
  int& smokeCounter = ThePlayerGlobals.BombSmokeCounter;
  ++smokeCounter;
  WalkAndRemove(ctx.world.BombList, [&](BombNode& b) {
    if (Fly(b)) {
      ctx.state.BombPhase = BombPhase::Blast;
      return true;
    }
    if (b.phase != BombFlight::Dropping && smokeCounter % 3 == 0) {
      const bool diving = b.phase == BombFlight::Diving;
      AddSmoke(ctx.world, b.x, b.y, b.z, diving ? SmokeKind::DivingBomb : SmokeKind::ClimbingBomb);
      smokeCounter = 0;
    }
    // A bomb that leaves the field takes its phase with it, so the next one can be launched.
    if (b.y > kBombLeavesAt) {
      ResetBombPhase(ctx.state);
      return true;
    }
    return false;
  });
}

void DrawBomb(const DrawContext& ctx) {
  GraphicsDevice& graphics = ctx.graphics;
  graphics.SetLighting(true);
  for (BombNode* b = ctx.world.BombList.next; b; b = b->next) {
    graphics.SetWorld(Scaling(1.0f, 1.5f, 1.0f) * RotationY(b->yaw * kRadiansPerDegree) *
                      RotationX(b->pitch * kRadiansPerDegree) * Translation(b->x, b->y, b->z));
    graphics.DrawMesh(MeshSlot::BombMissile);
  }
}

// The blast advances two frames in three (the ticker is never reset, so the rhythm carries over
// from earlier blasts), growing to 96 times the quad; after its last cell the pulse is due.
void UpdateBlast(GameContext& ctx) {
  PlayerGlobals& g = ThePlayerGlobals;
  if (g.BlastSoundPlayed == 0) {
    for (int i = 0; i < kBlastCueRepeats; ++i) ctx.sound.PlaySound(CueSlot::BombBlast);
    g.BlastSoundPlayed = 1;
  }
  g.BlastTicker = g.BlastTicker >= 90 ? 0 : g.BlastTicker + 1;
  if (g.BlastTicker % 3 != 0) {
    ++g.BlastFrame;
    g.BlastScale += 2.0f;
    if (g.BlastFrame == kBlastCells) {
      RewindBlast();
      ctx.state.BombPhase = BombPhase::PulseDue;
    }
  }
}

// Centred on the field, not on the bomb.
void DrawBlast(const DrawContext& ctx) {
  const PlayerGlobals& g = ThePlayerGlobals;
  GraphicsDevice& graphics = ctx.graphics;
  graphics.BeginGlowQuads();
  graphics.SetAdditiveBlend();
  BuildSheetCell(graphics.Quads[QuadSlot::SheetCell], g.BlastFrame, 0.125f);
  DrawFacingQuad(ctx, QuadSlot::SheetCell, TextureSlot::Explode3,
                 Scaling(g.BlastScale, g.BlastScale, g.BlastScale), {0, 0, -5.0f});
  graphics.EndGlowQuads();
}

void FreeBombs(GameWorld& world) { FreeAfter(world.BombList); }

void ResetBombPhase(SharedState& state) {
  state.BombPhase = BombPhase::None;
  RewindBlast();
}
