// The homing lasers: a fan of six that leaves the ship pointing back and outwards, turns in
// whole degrees towards one point fixed on its first update, and lays a fading trail of short
// beams every other frame.
#include <cmath>

#include "enemy/EnemyRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "player/HitSpheres.h"
#include "player/PlayerGlobals.h"
#include "player/PlayerRoutines.h"

namespace {

struct FanSlot {
  int heading, turnStep;
};
// Down the screen and outwards; the outer lasers turn fastest.
constexpr FanSlot kFan[6] = {{240, 5}, {250, 3}, {260, 2}, {280, 2}, {290, 3}, {300, 5}};

constexpr float kLaserSpeed = 0.5f;
constexpr float kNoTargetY = 22.0f;  // with nothing to lock on, straight up from the ship
constexpr int kTurnBudget = 360;
constexpr float kDegreesPerRadian = 57.2957763671875f;
constexpr int kTrailLife = 10;

// Whole degrees towards the point, truncated; 0 when the laser is on it.
int WantedHeading(const LaserNode& l) {
  int degrees = static_cast<int>(std::atan2(l.targetY - l.y, l.targetX - l.x) * kDegreesPerRadian);
  if (degrees < 0) degrees += 360;
  return degrees;
}

void Turn(LaserNode& l) {
  l.wanted = WantedHeading(l);
  if (l.turned < kTurnBudget) {
    int d = l.wanted - l.heading;
    if (d < 0) d += 360;
    if (std::abs(d) < l.turnStep) {
      l.heading = l.wanted;
      l.turned = kTurnBudget;
    } else {
      l.heading += d < 180 ? l.turnStep : -l.turnStep;
      l.turned += l.turnStep;
    }
  }
  l.heading = ((l.heading % 360) + 360) % 360;
}

bool OutOfTheField(const LaserNode& l) { return l.y > 22 || l.y < -30 || l.x > 30 || l.x < -30; }

// A beam quad along the motion u, its face turned towards the camera at eye.
D3DXMATRIX BeamWorld(const D3DXVECTOR3& p, const D3DXVECTOR3& u, const D3DXVECTOR3& eye) {
  D3DXVECTOR3 v = p - eye, r, s;
  D3DXVec3Normalize(&v, &v);
  D3DXVec3Cross(&r, &v, &u);
  D3DXVec3Normalize(&r, &r);
  D3DXVec3Cross(&s, &r, &u);
  D3DXVec3Normalize(&s, &s);
  return D3DXMATRIX(r.x, r.y, r.z, 0, u.x, u.y, u.z, 0, s.x, s.y, s.z, 0, p.x, p.y, p.z, 1);
}

D3DXVECTOR3 CameraEye(const SharedState& s) {
  return {s.CameraMatrix._41, s.CameraMatrix._42, s.CameraMatrix._43};
}

void DrawBeam(GraphicsDevice& graphics, int quad, int texture, const D3DXVECTOR3& p,
              const D3DXVECTOR3& u, const D3DXVECTOR3& eye) {
  graphics.SetWorld(BeamWorld(p, u, eye));
  graphics.DrawQuad(quad, texture);
}

// The direction of motion; a laser that has not moved yet (fired in the frame the game was
// paused) points along its heading instead of nowhere.
D3DXVECTOR3 LaserDirection(const LaserNode& l, const SharedState& s) {
  D3DXVECTOR3 u(l.x - l.prevX, l.y - l.prevY, l.z - l.startZ);
  if (u == D3DXVECTOR3()) return {s.CosTable[l.heading], s.SinTable[l.heading], 0};
  D3DXVec3Normalize(&u, &u);
  return u;
}

}  // namespace

void FireLaser(GameWorld& world) {
  const PlayerShip& ship = world.PlayerShip;
  int& slot = ThePlayerGlobals.LaserFanIndex;
  auto* laser = new LaserNode{};
  laser->x = laser->prevX = ship.x;
  laser->y = laser->prevY = ship.y - 2.0f;
  laser->z = laser->startZ = ship.z;
  laser->heading = kFan[slot].heading;
  laser->turnStep = kFan[slot].turnStep;
  Append(world.LaserList, laser);
  slot = (slot + 1) % 6;
}

void UpdateLasers(GameContext& ctx) {
  GameWorld& world = ctx.world;
  const SharedState& s = ctx.state;
  const EnemyUnit* target = PickLockOnTarget(world);
  int& trailCounter = ThePlayerGlobals.LaserTrailCounter;
  ++trailCounter;
  WalkAndRemove(world.LaserList, [&](LaserNode& l) {
    l.prevX = l.x;
    l.prevY = l.y;
    if (!l.locked) {
      l.targetX = target ? target->pos.x : world.PlayerShip.x;
      l.targetY = target ? target->pos.y : kNoTargetY;
      l.locked = 1;
    }
    Turn(l);
    l.x += kLaserSpeed * s.CosTable[l.heading];
    l.y += kLaserSpeed * s.SinTable[l.heading];
    if (trailCounter % 2 == 0) {
      Append(world.LaserTrailList,
             new LaserTrailNode{l.x, l.y, l.z, l.prevX, l.prevY, l.startZ, 0, nullptr});
      trailCounter = 0;
    }
    MarkHitSphere(s, 2.5f, l.x, l.y, l.z);
    return OutOfTheField(l);
  });
}

void UpdateLaserTrail(GameContext& ctx) {
  WalkAndRemove(ctx.world.LaserTrailList, [](LaserTrailNode& t) { return ++t.age > kTrailLife; });
}

void DrawLasers(const DrawContext& ctx) {
  GraphicsDevice& graphics = ctx.graphics;
  const D3DXVECTOR3 eye = CameraEye(ctx.state);
  graphics.BeginGlowQuads();
  graphics.DepthOff();
  graphics.SetAdditiveBlend();
  for (const LaserNode* l = ctx.world.LaserList.next; l; l = l->next) {
    DrawBeam(graphics, QuadSlot::Laser, TextureSlot::LaserHead, {l->x, l->y, l->z},
             LaserDirection(*l, ctx.state), eye);
  }
  graphics.EndGlowQuads();
}

void DrawLaserTrail(const DrawContext& ctx) {
  GraphicsDevice& graphics = ctx.graphics;
  const D3DXVECTOR3 eye = CameraEye(ctx.state);
  graphics.BeginGlowQuads();
  graphics.SetAdditiveBlend();
  for (const LaserTrailNode* t = ctx.world.LaserTrailList.next; t; t = t->next) {
    D3DXVECTOR3 u(t->x - t->prevX, t->y - t->prevY, t->z - t->prevZ);
    D3DXVec3Normalize(&u, &u);
    DrawBeam(graphics, QuadSlot::LaserTrail, TextureSlot::LaserTrail, {t->x, t->y, t->z}, u, eye);
  }
  graphics.EndGlowQuads();
}

void FreeLasers(GameWorld& world) { FreeAfter(world.LaserList); }
void FreeLaserTrail(GameWorld& world) { FreeAfter(world.LaserTrailList); }
