// The last boss. It rises into view and cannot be hurt until its last phase: seven parts spiral
// in and orbit it until all are destroyed; then it rolls, and at 230 degrees of roll releases
// four warping parts and fires snakes; when all four have been beaten below half strength (each
// then rises as an invulnerable part) it turns vulnerable, firing homing fans backed by two
// invisible emitters. Its death clears the stage.
#include "boss/BossRoutines.h"
#include "enemy/EnemyRoutines.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"

namespace {

constexpr int kRising = 0, kPartsOut = 1, kRolling = 2, kWarpingParts = 3, kVulnerable = 4;
constexpr int kRiseEnds = 170, kPartsAppear = 171;
constexpr float kBossRiseStep = 0.55f, kApproachStep = 0.47f;
constexpr float kRollStep = 0.5f, kReleaseRoll = 230;
constexpr int kRefilling = 2, kRefillStep = 20;

struct SpiralStart {
  float angle, step, radius;
};
constexpr SpiralStart kSpiralParts[7] = {{0, 0.2f, 9.5f},   {51, 0.3f, 6},   {100, 0.5f, 7.5f},
                                         {150, 0.5f, 8.5f}, {200, 0.3f, 5.5f}, {250, 0.5f, 8.5f},
                                         {300, 0.6f, 6.5f}};

// Spawned far off at (−30, −30); their first move, in this same pass, puts them on their path.
void SendOutSevenParts(GameWorld& w) {
  for (const SpiralStart& p : kSpiralParts) {
    EnemySpawn part{.name = "BOSS_BIT",
                    .mesh = MeshSlot::BossPart,
                    .hp = 2000,
                    .age = 1,
                    .pos = {-30, -30, 0},
                    .fireStart = 1,
                    .fireEnd = 10000,
                    .fireInterval = 10};
    part.moveKind = MakeSpiralInMove(part.move, p.angle, p.step, p.radius);
    SpawnEnemy(w, part);
  }
}

// Four warping parts that fire a fan only when they are told to (their timetable is empty),
// and snakes from the boss.
void ReleaseWarpingParts(GameWorld& w, EnemyUnit& boss) {
  for (int i = 0; i < 4; ++i) {
    const bool first = i == 0;
    EnemySpawn part{.name = "BOSSBIT",
                    .mesh = MeshSlot::BossPart,
                    .hp = 3000,
                    .pos = {25, 0, first ? 0.0f : 270.0f},
                    .rot = {first ? 0.0f : 180.0f, 0, 0}};
    part.moveKind = MakeWarpMove(part.move, 12, 20, 100);
    part.fireMode = MakeHomingFan(
        part.shot, {.count = 7, .spread = 40, .speed = 0.15f, .graphic = ShotGraphic::RedLance});
    SpawnEnemy(w, part);
  }
  boss.fireMode =
      MakeSnake(boss.shotTemplate, {.followers = 30, .direction = 270, .speed = 1.25f});
  boss.fireInterval = 100;
  boss.fireEnd = 100000;
  boss.state = kWarpingParts;
}

void SpawnShotEmitter(GameWorld& w, float x, float step, float speed) {
  EnemySpawn emitter{.name = "BOSS_SHOT",
                     .mesh = MeshSlot::NoModel,
                     .hp = 20000,
                     .age = 1,
                     .pos = {x, 22, 0},
                     .fireStart = 1,
                     .fireInterval = 30};
  emitter.moveKind = MakeRiserMove(emitter.move);
  emitter.fireMode = MakeRotatingFan(
      emitter.shot,
      {.count = 10, .spread = 10, .step = step, .speed = speed, .graphic = ShotGraphic::Shell});
  SpawnEnemy(w, emitter);
}

void TurnVulnerable(GameWorld& w, EnemyUnit& boss) {
  boss.fireMode = MakeHomingFan(boss.shotTemplate, {.count = 4,
                                                     .spread = 30,
                                                     .followers = 20,
                                                     .turnRate = 3.5f,
                                                     .delay = 40,
                                                     .speed = 0.5f,
                                                     .graphic = ShotGraphic::BlueGreenBolt});
  boss.fireInterval = 200;
  boss.state = kVulnerable;
  boss.refill = kRefilling;
  SpawnShotEmitter(w, boss.pos.x, 20, 0.18f);
  SpawnShotEmitter(w, boss.pos.x, -20, 0.15f);
}

}  // namespace

void MoveLastBoss(GameContext& ctx, EnemyUnit& boss) {
  GameWorld& w = ctx.world;
  const float playerX = w.PlayerShip.x;
  ctx.state.BossGaugeTarget = static_cast<float>(boss.hp) / static_cast<float>(boss.maxHp);
  if (boss.age < kRiseEnds) {
    boss.pos.y += kBossRiseStep;
    boss.pos.z -= kApproachStep;
  } else if (boss.age == kPartsAppear && boss.state == kRising) {
    boss.state = kPartsOut;
    boss.pos.z = 0;
    SendOutSevenParts(w);
  }
  if (boss.state == kPartsOut) {
    Regenerate(boss);
    TrackPlayer(boss, playerX);
    if (CountEnemiesNamed(w, "BOSS_BIT") == 0) boss.state = kRolling;
  }
  if (boss.state == kRolling) {
    boss.rot.x += kRollStep;
    if (boss.rot.x == kReleaseRoll) ReleaseWarpingParts(w, boss);
  }
  if (boss.state == kWarpingParts) {
    Regenerate(boss);
    TrackPlayer(boss, playerX);
    if (CountEnemiesNamed(w, "BOSS_BIT") == 4) TurnVulnerable(w, boss);
  }
  if (boss.state == kVulnerable) {
    TrackPlayer(boss, playerX);
  } else {
    boss.hp = boss.maxHp;
  }
  // Makes good the damage taken around the moment the boss turned vulnerable.
  if (boss.refill == kRefilling) {
    boss.hp += kRefillStep;
    if (boss.hp >= boss.maxHp) {
      boss.hp = boss.maxHp;
      boss.refill = 0;
    }
  }
}
