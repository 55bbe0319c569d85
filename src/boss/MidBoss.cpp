// The mid boss of the town run. It dives in, follows the ship sideways and changes its fire as
// it is worn down: at 80 % two invisible emitters join it, at 50 % it falls silent while one of
// them sharpens (+300), at 20 % everything switches to heavy fire and it cannot be hurt any
// more (+500). It leaves upwards after about 2000 frames whether or not it was beaten down. The
// emitters run this same routine, so they stay with it and leave a frame before it.
#include "boss/BossRoutines.h"
#include "enemy/EnemyRoutines.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"

namespace {

constexpr int kEntered = 0, kEmittersOut = 2, kSilent = 3, kHeavyFire = 4;
constexpr int kEmitterHp = 1000000;
constexpr int kEntryEnds = 80, kLeavesAfter = 2000, kGoneAfter = 2200;
constexpr float kMidBossDiveStep = 0.25f, kMidBossClimbStep = 1.5f;
constexpr int kSilentBonus = 300, kHeavyFireBonus = 500;

// An invisible unit on the boss that fires from its own template, never stopping.
int SpawnEmitter(GameWorld& w, const EnemyUnit& boss, const HomingFanPattern& fan,
                 int interval) {
  EnemySpawn emitter{.name = "NULL",
                     .mesh = MeshSlot::NoModel,
                     .hp = kEmitterHp,
                     .age = boss.age,
                     .pos = boss.pos,
                     .fireStart = 1,
                     .fireInterval = interval};
  emitter.moveKind = MakeMidBossMove(emitter.move);
  emitter.fireMode = MakeHomingFan(emitter.shot, fan);
  return SpawnEnemy(w, emitter)->id;
}

void BringOutTheEmitters(GameWorld& w, EnemyUnit& boss) {
  boss.fireInterval *= 2;
  const HomingFanPattern a{.count = 2,
                           .spread = 10,
                           .followers = 1,
                           .turnRate = 5,
                           .reverse = 20,
                           .speed = 0.45f,
                           .graphic = ShotGraphic::BlueGreenBolt};
  const HomingFanPattern b{.count = 20,
                           .spread = 20,
                           .followers = 5,
                           .turnRate = 5,
                           .reverse = 1,
                           .speed = 0.5f,
                           .graphic = ShotGraphic::BlueGreenBolt};
  boss.childA = SpawnEmitter(w, boss, a, 40);
  boss.childB = SpawnEmitter(w, boss, b, 100);
  boss.state = kEmittersOut;
}

// Emitter A fans wider and later; the boss stops firing.
void FallSilent(GameContext& ctx, EnemyUnit& boss) {
  if (EnemyUnit* a = FindEnemy(ctx.world, boss.childA)) {
    a->fireInterval += 10;
    a->shotTemplate.spread = 10;
    a->shotTemplate.countMinus1 = 10;
    a->shotTemplate.delay = 20;
  }
  boss.fireMode = FireMode::None;
  boss.state = kSilent;
  ctx.state.Score += kSilentBonus;
}

void OpenHeavyFire(GameContext& ctx, EnemyUnit& boss) {
  boss.fireMode = MakeHomingFan(boss.shotTemplate, {.count = 20,
                                                     .spread = 10,
                                                     .followers = 5,
                                                     .turnRate = 6,
                                                     .reverse = 1,
                                                     .speed = 0.8f,
                                                     .graphic = ShotGraphic::BlueGreenBolt});
  boss.fireInterval += 20;
  if (EnemyUnit* a = FindEnemy(ctx.world, boss.childA)) {
    a->fireMode = MakeRotatingFan(
        a->shotTemplate,
        {.count = 5, .spread = 8, .step = 41, .speed = 0.3f, .graphic = ShotGraphic::Shell});
    a->fireInterval = 8;
  }
  if (EnemyUnit* b = FindEnemy(ctx.world, boss.childB)) {
    b->fireMode = MakeRotatingFan(
        b->shotTemplate,
        {.count = 5, .spread = 8, .step = -41, .speed = 0.2f, .graphic = ShotGraphic::Shell});
    b->fireInterval = 10;
  }
  boss.state = kHeavyFire;
  ctx.state.Score += kHeavyFireBonus;
}

// At most one phase a frame, judged on the state the boss had when its update began.
void AdvancePhase(GameContext& ctx, EnemyUnit& boss) {
  const float pct = static_cast<float>(boss.hp) / static_cast<float>(boss.maxHp) * 100.0f;
  if (boss.state == kEntered && pct <= 80) {
    BringOutTheEmitters(ctx.world, boss);
  } else if (boss.state == kEmittersOut && pct <= 50) {
    FallSilent(ctx, boss);
  } else if (boss.state == kSilent && pct <= 20) {
    OpenHeavyFire(ctx, boss);
  }
}

}  // namespace

void MoveMidBoss(GameContext& ctx, EnemyUnit& boss) {
  ctx.state.BossGaugeTarget = static_cast<float>(boss.hp) / static_cast<float>(boss.maxHp);
  AdvancePhase(ctx, boss);
  if (boss.state == kHeavyFire) boss.hp = boss.maxHp;
  if (boss.hp > boss.maxHp) boss.hp = boss.maxHp;
  if (boss.age < kEntryEnds) boss.pos.y -= kMidBossDiveStep;
  if (boss.age > kEntryEnds) {
    Regenerate(boss);
    TrackPlayer(boss, ctx.world.PlayerShip.x);
  }
  if (boss.age > kLeavesAfter) boss.pos.y += kMidBossClimbStep;
  if (boss.age > kGoneAfter) {
    boss.pos.y = -200;  // dropped at the end of this update
    if (FindEnemy(ctx.world, boss.childA)) RemoveEnemy(ctx.world, boss.childA);
  }
}
