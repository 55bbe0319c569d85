// The bosses' movement templates, and the routine each boss kind moves by.
#include "boss/BossRoutines.h"
#include "enemy/EnemyUnit.h"

// Both bosses start in phase 0.
MoveKind MakeMidBossMove(EnemyUnit& move) {
  move = EnemyUnit{};
  return MoveKind::MidBoss;
}

MoveKind MakeLastBossMove(EnemyUnit& move) {
  move = EnemyUnit{};
  return MoveKind::LastBoss;
}

// paramA: the angle; speed: its step a frame; paramD: the radius; paramE: the extra radius the
// part closes in from.
MoveKind MakeSpiralInMove(EnemyUnit& move, float angle, float step, float radius) {
  move = EnemyUnit{};
  move.paramA = angle;
  move.speed = step;
  move.paramD = radius;
  move.paramE = radius;
  return MoveKind::SpiralIn;
}

MoveKind MakeOrbitMove(EnemyUnit& move, float angle, float step, float radius) {
  move = EnemyUnit{};
  move.paramA = angle;
  move.speed = step;
  move.paramD = radius;
  return MoveKind::Orbit;
}

// rangeX, rangeY: how far from the middle a part may appear; paramD: the frames of one warp.
MoveKind MakeWarpMove(EnemyUnit& move, int rangeX, int rangeY, float period) {
  move = EnemyUnit{};
  move.rangeX = rangeX;
  move.rangeY = rangeY;
  move.paramD = period;
  return MoveKind::Warp;
}

MoveKind MakeRiserMove(EnemyUnit& move) {
  move = EnemyUnit{};
  return MoveKind::Riser;
}

void MoveBoss(GameContext& ctx, EnemyUnit& unit) {
  switch (unit.moveKind) {
    case MoveKind::Orbit:
      Orbit(ctx, unit);
      break;
    case MoveKind::Warp:
      Warp(ctx, unit);
      break;
    case MoveKind::SpiralIn:
      SpiralIn(ctx, unit);
      break;
    case MoveKind::MidBoss:
      MoveMidBoss(ctx, unit);
      break;
    case MoveKind::LastBoss:
      MoveLastBoss(ctx, unit);
      break;
    case MoveKind::Riser:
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
