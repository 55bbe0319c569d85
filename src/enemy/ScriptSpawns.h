// What the stage timetables write their waves with: an ordinary enemy ("Enemy", age 1, 100 HP,
// on the play plane, unturned) from a movement and a fire pattern.
#pragma once

#include "enemy/EnemyRoutines.h"

struct GameWorld;

struct Movement {
  EnemyUnit fields{};
  MoveKind kind = MoveKind::None;
};

struct Fire {
  EnemyShot pattern{};
  FireMode mode = FireMode::None;
};

struct Timetable {
  int start = 0, end = 0, interval = 0;
};

Movement Straight(float speed, float heading);
Movement Waypoint(float speed, float targetX, float targetY, int waitFrames);
Movement MeanderMove(float speed, int legFrames, int mirror, float turnRate, float stepX,
                     float stepY);

Fire NoFire();
Fire Aimed(const AimedShotPattern& pattern);
Fire AimedFan(const AimedFanPattern& pattern);
Fire Snake(const SnakePattern& pattern);
Fire HomingFan(const HomingFanPattern& pattern);
Fire RotatingFan(const RotatingFanPattern& pattern);
// A snake of twenty followers behind a lead shot flying down the screen.
Fire SnakeDown(float speed);
// Homing shots 10 degrees apart fired away from the player, each with ten followers.
Fire BackwardHomingFan(int count);

EnemyUnit* SpawnWaveUnit(GameWorld& world, const Movement& move, const Fire& fire, float x,
                         float y, const Timetable& timetable, int mesh);
