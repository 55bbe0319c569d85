// Missiles fly in pairs: each first slides 1.5 outwards and drops 5 behind its launch point
// while settling from just behind the play plane onto it, then races up the screen trailing
// smoke.
#include "effects/EffectRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"
#include "player/HitSpheres.h"
#include "player/PlayerGlobals.h"
#include "player/PlayerRoutines.h"

namespace {

constexpr float kSlideStep = 0.25f;  // sideways and back, a frame
constexpr float kMissileDropBack = 5.0f;
constexpr float kSettleStep = 0.1f;  // towards the play plane, a frame
constexpr float kLaunchedSpeed = 0.5f;
constexpr float kMissileLeavesAt = 35.0f;
constexpr float kLaunchZ = 1.5f;
constexpr float kNoseOffset = 0.5f;
constexpr float kSpread = 1.5f;

void DropBack(MissileNode& m) {
  if (m.y > m.startY - kMissileDropBack) m.y -= kSlideStep;
  if (m.z > 0) {
    m.z -= kSettleStep;
  } else {
    m.z = 0;
  }
}

bool DroppedBack(const MissileNode& m) { return m.y <= m.startY - kMissileDropBack; }

void Fly(MissileNode& m) {
  const float slideTo = m.startX - m.spread;
  if (m.phase == MissilePhase::LeftDropping) {
    if (m.x > slideTo) m.x -= kSlideStep;
    DropBack(m);
    if (m.x <= slideTo && DroppedBack(m)) m.phase = MissilePhase::Launched;
  } else if (m.phase == MissilePhase::RightDropping) {
    if (m.x < slideTo) m.x += kSlideStep;
    DropBack(m);
    if (m.x >= slideTo && DroppedBack(m)) m.phase = MissilePhase::Launched;
  } else {
    m.y += kLaunchedSpeed;
  }
}

}  // namespace

void FireMissile(GameWorld& world) {
  const PlayerShip& ship = world.PlayerShip;
  int& side = ThePlayerGlobals.MissileSide;
  const bool right = side != 0;
  const float x = right ? ship.x + kNoseOffset : ship.x - kNoseOffset;
  auto* missile = new MissileNode{};
  missile->x = missile->startX = x;
  missile->y = missile->startY = ship.y;
  missile->z = missile->startZ = kLaunchZ;
  missile->spread = right ? -kSpread : kSpread;
  missile->phase = right ? MissilePhase::RightDropping : MissilePhase::LeftDropping;
  Append(world.MissileList, missile);
  side = right ? 0 : 1;
}

// Every launched missile puffs on the same frames, one in three: the first to use the counter
// puts it back to 0.
void UpdateMissiles(GameContext& ctx) {
  int& smokeCounter = ThePlayerGlobals.MissileSmokeCounter;
  ++smokeCounter;
  WalkAndRemove(ctx.world.MissileList, [&](MissileNode& m) {
    Fly(m);
    if (m.phase == MissilePhase::Launched && smokeCounter % 3 == 0) {
      AddSmoke(ctx.world, m.x, m.y, m.z, SmokeKind::Missile);
      smokeCounter = 0;
    }
    MarkHitSphere(ctx.state, 1.5f, m.x, m.y, m.z);
    return m.y > kMissileLeavesAt;
  });
}

void DrawMissiles(const DrawContext& ctx) {
  GraphicsDevice& graphics = ctx.graphics;
  for (MissileNode* m = ctx.world.MissileList.next; m; m = m->next) {
    graphics.SetWorld(Translation(m->x, m->y, m->z));
    graphics.DrawMesh(MeshSlot::Missile);
  }
}

void FreeMissiles(GameWorld& world) { FreeAfter(world.MissileList); }
