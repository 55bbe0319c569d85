// The enemies, their shots and the stage timetables as the game frame drives them.
#pragma once

struct GameContext;
struct GameWorld;

void UpdateEnemies(GameContext& ctx);
void DrawEnemies(GameContext& ctx);
// The head's id, position and next to 0, its name "HEAD" (and the shot head's), and the two
// script clocks back to −150 and −20.
void ResetEnemies(GameWorld& world);
void ClearEnemies(GameWorld& world);
// 1 while a unit named "LAST_BOSS" is in the list.
int IsLastBossPresent(const GameWorld& world);

void FireEnemies(GameContext& ctx);
void UpdateEnemyShots(GameContext& ctx);
void DrawEnemyShots(GameContext& ctx);
void ResetEnemyShots(GameWorld& world);
void ClearEnemyShots(GameWorld& world);

void RunStageScript0(GameContext& ctx);
void RunStageScript2(GameContext& ctx);
