// The enemies, their shots and the stage timetables as the game frame drives them.
#pragma once

#include "enemy/EnemyShot.h"
#include "enemy/EnemyUnit.h"

struct DrawContext;
struct GameContext;
struct GameWorld;

// ---- Units ----

// A unit from its movement template (state, refill, the five parameters, heading, turn rate,
// speed, leg and ranges are copied) and its shot template (copied whole), appended at the tail
// of the enemy list under a new id.
EnemyUnit* SpawnEnemy(GameWorld& world, const EnemyUnit& moveTemplate,
                      const EnemyShot& shotTemplate, const char* name, int age, int hp, float x,
                      float y, float z, float rotX, float rotY, float rotZ, int moveKind,
                      int fireMode, int fireStart, int fireEnd, int fireInterval, int mesh);
// Unlinks and frees the unit with this id (never the head) and returns its predecessor; the
// head when no unit has the id.
EnemyUnit* RemoveEnemy(GameWorld& world, int id);
void UpdateEnemies(GameContext& ctx);
void DrawEnemies(const DrawContext& ctx);
// The head's id, position and next to 0, its name "HEAD" (and the shot head's), and the two
// script clocks back to −150 and −20.
void ResetEnemies(GameWorld& world);
void ClearEnemies(GameWorld& world);

// Movement builders: each fills a fresh template and returns the move kind.
int MakeStraightMove(EnemyUnit& move, float speed, float heading);
int MakeWaypointMove(EnemyUnit& move, float speed, float targetX, float targetY, int waitFrames);
int MakeMeanderMove(EnemyUnit& move, float speed, int legFrames, int mirror, float turnRate,
                    float stepX, float stepY);
// Moves one unit by its kind, for UpdateEnemies; other kinds are the bosses'.
void MoveStraight(EnemyUnit& unit);
void MoveToWaypoint(EnemyUnit& unit, float playerX, float playerY);
void Meander(EnemyUnit& unit);

// ---- Queries ----

// The unit with this id, or null once it has left the list (never the head).
EnemyUnit* FindEnemy(GameWorld& world, int id);
// The position of the first "LAST_BOSS" or "BOSS"; false, leaving the outputs alone, if none.
bool FindBossPosition(const GameWorld& world, float& x, float& y, float& z);
int CountEnemiesNamed(const GameWorld& world, const char* name);
// 1 while a unit named "LAST_BOSS" is in the list.
int IsLastBossPresent(const GameWorld& world);
// The homing lasers' target: of the units inside the screen, the one at the greatest bearing
// from the ship; null when there is none.
EnemyUnit* PickLockOnTarget(GameWorld& world);
bool IsHead(const EnemyUnit& unit);
bool IsNamed(const EnemyUnit& unit, const char* name);

// ---- Fire and shots ----

// Shot-template builders for fire modes: each fills a fresh template and returns the mode.
int MakeAimedShot(EnemyShot& shot, float targetX, float targetY, float speed, int graphic);
int MakeAimedFan(EnemyShot& shot, int count, float spread, float speed, int graphic);
int MakeSnake(EnemyShot& shot, int followers, float direction, float speed);
int MakeHomingFan(EnemyShot& shot, int followers, float turnRate, int count, float spread,
                  int reverse, int delay, float speed, int graphic);
int MakeRotatingFan(EnemyShot& shot, int count, float spread, float step, float speed,
                    int graphic);

// A copy of the template as "ENEMY", with a new id, appended at the tail of the shot list.
EnemyShot* SpawnEnemyShot(GameWorld& world, const EnemyShot& shotTemplate, int owner, float x,
                          float y, float z, int kind, int graphic);
// Unlinks and frees the shot (a follower trailing it loses its leader) and returns its
// predecessor; the head when no shot has the id.
EnemyShot* RemoveEnemyShot(GameWorld& world, int id);
// What a walk that unlinks a shot itself must call before freeing it: the follower trailing the
// shot loses its leader, and the shot's own leader forgets it.
void DetachEnemyShot(EnemyShot& shot);
// True when a unit fires this frame: on demand, at its start age, or every interval after it
// until its end age.
bool FiresNow(const EnemyUnit& unit);
void FireEnemies(GameContext& ctx);
void UpdateEnemyShots(GameContext& ctx);
void DrawEnemyShots(const DrawContext& ctx);
void ResetEnemyShots(GameWorld& world);
void ClearEnemyShots(GameWorld& world);

// ---- Timetables ----

void RunStageScript0(GameContext& ctx);
void RunStageScript2(GameContext& ctx);
