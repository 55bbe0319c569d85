// What the stage timetables write their waves with: an ordinary enemy ("Enemy", age 1, 100 HP,
// on the play plane, unturned) from a movement and a fire pattern.
#pragma once

#include "enemy/EnemyRoutines.h"

struct GameWorld;

struct Movement {
  EnemyUnit fields{};
  int kind = 0;
};

struct Fire {
  EnemyShot pattern{};
  int mode = 0;  // 0: does not fire
};

struct Timetable {
  int start = 0, end = 0, interval = 0;
};

Movement Straight(float speed, float heading);
Movement Waypoint(float speed, float targetX, float targetY, int waitFrames);
Movement MeanderMove(float speed, int legFrames, int mirror, float turnRate, float stepX,
                     float stepY);

Fire NoFire();
Fire Aimed(float speed, int graphic);
Fire AimedFan(int count, float spread, float speed, int graphic);
Fire Snake(int followers, float direction, float speed);
Fire HomingFan(int count, float spread, int followers, float turnRate, int delay, int reverse,
               float speed, int graphic);
Fire RotatingFan(int count, float spread, float step, float speed, int graphic);

EnemyUnit* SpawnWaveUnit(GameWorld& world, const Movement& move, const Fire& fire, float x,
                         float y, const Timetable& timetable, int mesh);
