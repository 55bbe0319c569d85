// Spark emitters: unseen points thrown out of a big kill that drop an explosion at every step,
// 22 steps in all, so a kill scatters a trail of fire.
#include "effects/EffectRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "platform/system/Random.h"

namespace {

constexpr int kEmitterLifetime = 63;  // the emitter goes once its frame passes this, +3 a step
constexpr int kFrameStep = 3;
constexpr int kExplosionPeriod = 1;

// The play camera has swung low behind the ship (late in the town run).
bool CameraLowBehind(const PlayerShip& ship) {
  return ship.PlayCameraHeight <= -35.0f && ship.PlayCameraDepth >= 25.0f;
}

}  // namespace

void AddEmitter(GameContext& ctx, float x, float y, float z, float size, int period,
                int texture) {
  const int side = Random() % 2;
  const int angle = Random() % 180 + 1;  // 1–180 degrees: into the upper half
  const int tilt = Random() % 3 - 1;
  const SharedState& s = ctx.state;
  auto* e = new EmitterNode{};
  e->x = x;
  e->y = y;
  e->z = z;
  if (CameraLowBehind(ctx.world.PlayerShip) && side == 1) {
    e->dx = 0;
    e->dy = s.CosTable[angle];
    e->dz = tilt * s.SinTable[angle];
  } else {
    e->dx = s.CosTable[angle];
    e->dy = s.SinTable[angle];
    e->dz = 0;
  }
  // Half of the emitters fly against their direction: 1.0, 0.8 or 0.6 either way.
  const int r = Random() % 3 - 1;
  e->speed = side == 0 ? 0.8f - 0.2f * r : -0.8f + 0.2f * r;
  e->size = size;
  e->period = period;
  e->texture = texture;
  Append(ctx.world.EmitterList, e);
}

void UpdateEmitters(GameContext& ctx) {
  WalkAndRemove(ctx.world.EmitterList, [&](EmitterNode& e) {
    ++e.tick;
    if (e.tick % e.period == 0) {
      e.x += e.dx * e.speed;
      e.y += e.dy * e.speed;
      e.z += e.dz * e.speed;
      e.frame += kFrameStep;
      e.tick = 0;
      AddExplosion(ctx.world, e.x, e.y, e.z, e.size, kExplosionPeriod, e.texture);
    }
    return e.frame > kEmitterLifetime;
  });
}

void FreeEmitters(GameWorld& world) { FreeAfter(world.EmitterList); }
