// The enemies, their shots and the stage timetables as the game frame drives them.
#pragma once

#include "enemy/EnemyShot.h"
#include "enemy/EnemyUnit.h"

struct DrawContext;
struct GameContext;
struct GameWorld;

// ---- Units ----

// What a new unit is made of: its name, catalogue mesh, HP and age, where it stands and how it
// is turned, its movement template (as a movement builder leaves it) and move kind, its shot
// template and fire mode, and the ages at which it fires. What a spawn does not name is zero.
struct EnemySpawn {
  const char* name = "Enemy";
  int mesh = 0;
  int hp = 0;
  int age = 0;
  D3DXVECTOR3 pos{0, 0, 0};
  D3DXVECTOR3 rot{0, 0, 0};  // degrees about x, y and z
  EnemyUnit move{};
  MoveKind moveKind = MoveKind::None;
  EnemyShot shot{};
  FireMode fireMode = FireMode::None;
  int fireStart = 0;
  int fireEnd = 0;
  int fireInterval = 0;
};

// A unit from a spawn, appended at the tail of the enemy list under a new id. Of the movement
// template only the movement is copied (state, refill, the five parameters, heading, turn rate,
// speed, leg and ranges); the shot template is copied whole.
EnemyUnit* SpawnEnemy(GameWorld& world, const EnemySpawn& spawn);
// Unlinks and frees the unit with this id (never the head) and returns its predecessor; the
// head when no unit has the id.
EnemyUnit* RemoveEnemy(GameWorld& world, int id);
void UpdateEnemies(GameContext& ctx);
void DrawEnemies(const DrawContext& ctx);
// The head's id, position and next to 0, its name "HEAD" (and the shot head's), and the script
// clocks back to their starts.
void ResetEnemies(GameWorld& world);
void ClearEnemies(GameWorld& world);

// Movement builders: each fills a fresh template and returns the move kind.
MoveKind MakeStraightMove(EnemyUnit& move, float speed, float heading);
MoveKind MakeWaypointMove(EnemyUnit& move, float speed, float targetX, float targetY,
                          int waitFrames);
MoveKind MakeMeanderMove(EnemyUnit& move, float speed, int legFrames, int mirror, float turnRate,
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

// What the shot-template builders take. A fan fires `count` shots `spread` degrees apart; a
// shot is drawn with `graphic`. What a pattern does not name is zero.
struct AimedShotPattern {
  float targetX = 0, targetY = 0;
  float speed = 0;
  ShotGraphic graphic = ShotGraphic::GreenBolt;
};

struct AimedFanPattern {
  int count = 0;
  float spread = 0;
  float speed = 0;
  ShotGraphic graphic = ShotGraphic::GreenBolt;
};

// A lead shot flying straight in `direction` with `followers` trailing it.
struct SnakePattern {
  int followers = 0;
  float direction = 0;
  float speed = 0;
};

// Every shot of the fan homes on the player after `delay` frames, turning by `turnRate`, with
// `followers` trailing it; `reverse`, when not 0, fires the fan away from the player.
struct HomingFanPattern {
  int count = 0;
  float spread = 0;
  int followers = 0;
  float turnRate = 0;
  int delay = 0;
  int reverse = 0;
  float speed = 0;
  ShotGraphic graphic = ShotGraphic::GreenBolt;
};

// A fan whose centre, first aimed at the player, turns by `step` degrees from volley to volley.
struct RotatingFanPattern {
  int count = 0;
  float spread = 0;
  float step = 0;
  float speed = 0;
  ShotGraphic graphic = ShotGraphic::GreenBolt;
};

// Shot-template builders for fire modes: each fills a fresh template and returns the mode.
FireMode MakeAimedShot(EnemyShot& shot, const AimedShotPattern& pattern);
FireMode MakeAimedFan(EnemyShot& shot, const AimedFanPattern& pattern);
FireMode MakeSnake(EnemyShot& shot, const SnakePattern& pattern);
FireMode MakeHomingFan(EnemyShot& shot, const HomingFanPattern& pattern);
FireMode MakeRotatingFan(EnemyShot& shot, const RotatingFanPattern& pattern);

// A copy of the template as "ENEMY", with a new id, appended at the tail of the shot list.
EnemyShot* SpawnEnemyShot(GameWorld& world, const EnemyShot& shotTemplate, int owner, float x,
                          float y, float z, ShotKind kind, ShotGraphic graphic);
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
