// Smoke puffs behind missiles and the bomb: they widen from 0.6 to 1.4 over 16 frames and are
// gone.
#include "effects/EffectDrawing.h"
#include "effects/EffectRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"
#include "platform/system/Random.h"

namespace {

constexpr float kBirthScale = 0.6f, kGrowth = 0.05f;
constexpr int kPuffLifetime = 15;  // a puff goes once its age passes this
constexpr float kBehindMissile = 3.25f;

D3DXMATRIX PuffScale(const SmokePuff& p) { return Scaling(p.scale, 2.0f, 1.0f); }

// Seen from the start-of-game camera the puff sits half a unit beyond the missile.
D3DXVECTOR3 MissileSmokeAnchor(const SmokePuff& p, const PlayerShip& ship) {
  const bool cameraMoved = ship.PlayCameraHeight < 0 || ship.PlayCameraDepth > 0;
  return {p.x, p.y, cameraMoved ? p.z : p.z + 0.5f};
}

// The climbing bomb's smoke hangs 5 below and 1.5 beyond it, turned a degree clockwise.
D3DXVECTOR3 ClimbingBombSmokeAnchor(const SmokePuff& p) {
  const D3DXVECTOR3 offset(0, -5.0f, 1.5f);
  const D3DXMATRIX turn = RotationZ(-1.0f * kRadiansPerDegree);
  D3DXVECTOR3 turned;
  D3DXVec3TransformCoord(&turned, &offset, &turn);
  return D3DXVECTOR3(p.x, p.y, p.z) + turned;
}

template <typename Draw>
void DrawGlowingPuffs(const DrawContext& ctx, Draw&& draw) {
  GraphicsDevice& graphics = ctx.graphics;
  graphics.BeginGlowQuads();
  graphics.SetAdditiveBlend();
  for (const SmokePuff* p = ctx.world.SmokeList.next; p; p = p->next) draw(*p);
  graphics.EndGlowQuads();
}

}  // namespace

void AddSmoke(GameWorld& world, float x, float y, float z, SmokeKind kind) {
  auto* puff = new SmokePuff{};
  puff->x = x + 0.1f * (Random() % 2 - 1);
  puff->y = kind == SmokeKind::Missile ? y - kBehindMissile : y;
  puff->z = z;
  puff->scale = kBirthScale;
  puff->kind = kind;
  Append(world.SmokeList, puff);
}

void UpdateSmoke(GameContext& ctx) {
  WalkAndRemove(ctx.world.SmokeList, [](SmokePuff& p) {
    ++p.age;
    p.scale += kGrowth;
    return p.age > kPuffLifetime;
  });
}

void DrawMissileSmoke(const DrawContext& ctx) {
  DrawGlowingPuffs(ctx, [&](const SmokePuff& p) {
    if (p.kind != SmokeKind::Missile) return;
    DrawFacingQuad(ctx, QuadSlot::White, TextureSlot::Smoke, PuffScale(p),
                   MissileSmokeAnchor(p, ctx.world.PlayerShip));
  });
}

void DrawBombSmoke(const DrawContext& ctx) {
  DrawGlowingPuffs(ctx, [&](const SmokePuff& p) {
    if (p.kind == SmokeKind::DivingBomb) {
      DrawFacingQuad(ctx, QuadSlot::White, TextureSlot::WhiteStreak, PuffScale(p),
                     {p.x, p.y, p.z - 3.5f});
    } else if (p.kind == SmokeKind::ClimbingBomb) {
      DrawFacingQuad(ctx, QuadSlot::White, TextureSlot::Smoke, PuffScale(p),
                     ClimbingBombSmokeAnchor(p));
    }
  });
}

void FreeSmoke(GameWorld& world) { FreeAfter(world.SmokeList); }
