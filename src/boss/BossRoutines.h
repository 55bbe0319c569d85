// The bosses: the mid boss with its two emitters, and the last boss with its parts. Each is an
// enemy unit with a movement kind of its own, whose routine also runs the boss's phases.
#pragma once

#include "enemy/EnemyUnit.h"

struct GameContext;

// Movement builders: each fills a fresh template and returns the move kind.
MoveKind MakeMidBossMove(EnemyUnit& move);
MoveKind MakeLastBossMove(EnemyUnit& move);
MoveKind MakeSpiralInMove(EnemyUnit& move, float angle, float step, float radius);
MoveKind MakeOrbitMove(EnemyUnit& move, float angle, float step, float radius);
MoveKind MakeWarpMove(EnemyUnit& move, int rangeX, int rangeY, float period);
MoveKind MakeRiserMove(EnemyUnit& move);

// Moves a unit of a boss kind (orbit, warp, spiral in, mid boss, last boss, riser); other kinds
// stand still.
void MoveBoss(GameContext& ctx, EnemyUnit& unit);

// The rules both bosses share: drifting 0.1 a frame towards the player's x, and getting back
// 10 HP every tenth frame of age.
void TrackPlayer(EnemyUnit& unit, float playerX);
void Regenerate(EnemyUnit& unit);

void MoveMidBoss(GameContext& ctx, EnemyUnit& unit);
void MoveLastBoss(GameContext& ctx, EnemyUnit& unit);
void SpiralIn(GameContext& ctx, EnemyUnit& unit);
void Orbit(GameContext& ctx, EnemyUnit& unit);
void Warp(GameContext& ctx, EnemyUnit& unit);
void Rise(EnemyUnit& unit);
