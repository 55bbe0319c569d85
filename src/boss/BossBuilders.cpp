// The bosses' movement templates, and the routine each boss kind moves by.
#include "boss/BossRoutines.h"
#include "enemy/EnemyUnit.h"

namespace {

constexpr int kOrbit = 2, kWarp = 3, kSpiralIn = 4, kMidBoss = 6, kLastBoss = 9, kRiser = 10;

}  // namespace

// Both bosses start in phase 0.
int MakeMidBossMove(EnemyUnit& move) {
  move = EnemyUnit{};
  return kMidBoss;
}

int MakeLastBossMove(EnemyUnit& move) {
  move = EnemyUnit{};
  return kLastBoss;
}

// paramA: the angle; speed: its step a frame; paramD: the radius; paramE: the extra radius the
// part closes in from.
int MakeSpiralInMove(EnemyUnit& move, float angle, float step, float radius) {
  move = EnemyUnit{};
  move.paramA = angle;
  move.speed = step;
  move.paramD = radius;
  move.paramE = radius;
  return kSpiralIn;
}

int MakeOrbitMove(EnemyUnit& move, float angle, float step, float radius) {
  move = EnemyUnit{};
  move.paramA = angle;
  move.speed = step;
  move.paramD = radius;
  return kOrbit;
}

// rangeX, rangeY: how far from the middle a part may appear; paramD: the frames of one warp.
int MakeWarpMove(EnemyUnit& move, int rangeX, int rangeY, float period) {
  move = EnemyUnit{};
  move.rangeX = rangeX;
  move.rangeY = rangeY;
  move.paramD = period;
  return kWarp;
}

int MakeRiserMove(EnemyUnit& move) {
  move = EnemyUnit{};
  return kRiser;
}

void MoveBoss(GameContext& ctx, EnemyUnit& unit) {
  switch (unit.moveKind) {
    case kOrbit:
      Orbit(ctx, unit);
      break;
    case kWarp:
      Warp(ctx, unit);
      break;
    case kSpiralIn:
      SpiralIn(ctx, unit);
      break;
    case kMidBoss:
      MoveMidBoss(ctx, unit);
      break;
    case kLastBoss:
      MoveLastBoss(ctx, unit);
      break;
    case kRiser:
      Rise(unit);
      break;
    default:
      break;
  }
}

void TrackPlayer(EnemyUnit& unit, float playerX) {
  if (unit.pos.x - playerX > 1) {
    unit.pos.x -= 0.1f;
  } else if (playerX - unit.pos.x > 1) {
    unit.pos.x += 0.1f;
  }
}

void Regenerate(EnemyUnit& unit) {
  if (unit.hp < unit.maxHp && unit.age % 10 == 0) {
    unit.hp += 10;
    if (unit.hp > unit.maxHp) unit.hp = unit.maxHp;
  }
}
