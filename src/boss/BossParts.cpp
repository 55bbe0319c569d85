// The last boss's parts: spiralling in onto an orbit around it, orbiting, warping about the
// field, and rising to hover along the top once beaten below half strength (as the boss's two
// shot emitters do too).
#include <cmath>
#include <cstdlib>

#include "boss/BossRoutines.h"
#include "enemy/EnemyRoutines.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "gfx/AssetSlots.h"
#include "gfx/Placement.h"
#include "platform/system/Random.h"

namespace {

constexpr float kGone = -200.0f, kRisen = -300.0f;  // y that drops a unit at its update's end
constexpr int kPlaceTries = 301;
constexpr float kCrowded = 5;  // units closer than this in |x| and |y| crowd a warping part
constexpr float kRiserTop = 25, kRiserStep = 0.25f;

// A spiralling part becomes an orbiting one with its angle, a faster step and its radius; the
// damage it has taken is not carried over.
void TurnIntoAnOrbit(GameWorld& w, EnemyUnit& part) {
  EnemySpawn orbiter{.name = "BOSS_BIT",
                     .mesh = MeshSlot::BossPart,
                     .hp = part.maxHp,
                     .age = static_cast<int>(part.paramA),
                     .pos = part.pos,
                     .rot = part.rot,
                     .fireStart = 400,
                     .fireEnd = 10000,
                     .fireInterval = 150};
  orbiter.moveKind = MakeOrbitMove(orbiter.move, part.paramA, part.speed + 0.5f, part.paramD);
  orbiter.fireMode = MakeHomingFan(
      orbiter.shot, {.count = 15, .spread = 20, .speed = 0.15f, .graphic = ShotGraphic::RedLance});
  SpawnEnemy(w, orbiter);
  part.pos.y = kGone;
}

// Whether a place lies within 5 (after truncation) in both |x| and |y| of a unit that stands
// before the part in the list.
bool Crowded(const GameWorld& w, const EnemyUnit& part, float x, float y) {
  for (const EnemyUnit* u = w.enemyHead.next; u && u != &part; u = u->next) {
    const int dx = static_cast<int>(std::fabs(std::fabs(x) - std::fabs(u->pos.x)));
    const int dy = static_cast<int>(std::fabs(std::fabs(y) - std::fabs(u->pos.y)));
    if (dx < kCrowded && dy < kCrowded) return true;
  }
  return false;
}

// Up to 301 random places; the first one not crowded is taken, or else the last one tried.
void PickAPlace(const GameWorld& w, EnemyUnit& part) {
  for (int i = 0; i < kPlaceTries; ++i) {
    const int x1 = Random() % part.rangeX, x2 = Random() % part.rangeX;
    part.pos.x = static_cast<float>(x1 - x2);
    const int y1 = Random() % part.rangeY, y2 = Random() % part.rangeY;
    part.pos.y = static_cast<float>(y1 - y2);
    if (!Crowded(w, part, part.pos.x, part.pos.y)) return;
  }
}

void StartAWarp(const GameWorld& w, EnemyUnit& part) {
  part.paramA = 0;
  part.alpha = 0;
  part.pos.z = part.paramD;
  part.scale.y = 1;
  part.heading += 3;
  PickAPlace(w, part);
}

// Beaten below half strength, a warping part rises as an invulnerable one that fires from the
// top of the field.
void TurnIntoARiser(GameWorld& w, EnemyUnit& part) {
  EnemySpawn riser{.name = "BOSS_BIT",
                   .mesh = MeshSlot::BossPart,
                   .hp = 100000,
                   .age = static_cast<int>(part.paramA),
                   .pos = {part.pos.x, part.pos.y, 0},
                   .rot = part.rot,
                   .fireStart = 50,
                   .fireInterval = 80 - Random() % 8};
  riser.moveKind = MakeRiserMove(riser.move);
  riser.fireMode = MakeHomingFan(
      riser.shot, {.count = 7, .spread = 40, .speed = 0.15f, .graphic = ShotGraphic::RedLance});
  SpawnEnemy(w, riser);
  part.pos.y = kRisen;
}

}  // namespace

// Two radii out from the boss, closing in by 0.1 a frame, until the extra radius is gone.
void SpiralIn(GameContext& ctx, EnemyUnit& part) {
  GameWorld& w = ctx.world;
  float bossX, bossY, bossZ;
  if (!FindBossPosition(w, bossX, bossY, bossZ)) {
    part.pos.y = kGone;
    return;
  }
  const float a = static_cast<float>(static_cast<int>(part.paramA));
  part.pos.x = bossX + CosDeg(a) * (part.paramD + part.paramE);
  part.pos.y = bossY + SinDeg(a) * (part.paramD + part.paramE);
  part.paramA += part.speed;
  part.paramE -= 0.1f;
  if (part.paramA > 360) part.paramA = 0;
  if (part.paramE < 0) TurnIntoAnOrbit(w, part);
}

void Orbit(GameContext& ctx, EnemyUnit& part) {
  float bossX, bossY, bossZ;
  if (!FindBossPosition(ctx.world, bossX, bossY, bossZ)) {
    part.pos.y = kGone;
    return;
  }
  part.pos.x = bossX + CosDeg(part.paramA) * part.paramD;
  part.pos.y = bossY + SinDeg(part.paramA) * part.paramD;
  part.paramA += part.speed;
  part.heading = 0;
}

// One warp of paramD frames: the part sinks in from depth, invisible until halfway, sits on the
// play plane, shrinks, fires one fan at the player as it vanishes, and appears elsewhere.
void Warp(GameContext& ctx, EnemyUnit& part) {
  GameWorld& w = ctx.world;
  part.paramA += 1;
  part.pos.z = part.paramD - part.paramA;
  if (part.pos.z < 0) part.pos.z = 0;
  part.alpha = part.pos.z > part.paramD / 2 ? 0.0f : 0.99f;
  if (part.paramA > part.paramD + 50) {
    part.fireNow = part.paramA == part.paramD + 55 ? 1 : 0;
    part.scale.y -= 0.1f;
    if (part.scale.y < 0) part.scale.y = 0;
  }
  if (part.scale.y == 0 || part.age == 1) StartAWarp(w, part);
  if (static_cast<float>(part.hp) / static_cast<float>(part.maxHp) * 100.0f < 50) {
    TurnIntoARiser(w, part);
  } else {
    part.heading = static_cast<float>(static_cast<int>(part.heading + 5.5f) % 360);
    part.rot.z = part.heading;
  }
}

// Invulnerable: up to the top of the field, spinning, then a new random x every frame.
void Rise(EnemyUnit& part) {
  part.hp = part.maxHp;
  if (part.pos.y < kRiserTop) {
    part.pos.y += kRiserStep;
    part.rot.z = static_cast<float>(static_cast<int>(part.rot.z + 10) % 360);
    if (part.pos.y >= kRiserTop) part.state = 1;
  }
  if (part.state == 1) part.pos.x = static_cast<float>(Random() % 25) - 12.5f;
}
