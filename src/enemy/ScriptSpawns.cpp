#include "enemy/ScriptSpawns.h"

namespace {

constexpr int kWaveAge = 1, kWaveHp = 100;

}  // namespace

Movement Straight(float speed, float heading) {
  Movement m;
  m.kind = MakeStraightMove(m.fields, speed, heading);
  return m;
}

Movement Waypoint(float speed, float targetX, float targetY, int waitFrames) {
  Movement m;
  m.kind = MakeWaypointMove(m.fields, speed, targetX, targetY, waitFrames);
  return m;
}

Movement MeanderMove(float speed, int legFrames, int mirror, float turnRate, float stepX,
                     float stepY) {
  Movement m;
  m.kind = MakeMeanderMove(m.fields, speed, legFrames, mirror, turnRate, stepX, stepY);
  return m;
}

Fire NoFire() { return Fire{}; }

Fire Aimed(float speed, int graphic) {
  Fire f;
  f.mode = MakeAimedShot(f.pattern, 0, 0, speed, graphic);
  return f;
}

Fire AimedFan(int count, float spread, float speed, int graphic) {
  Fire f;
  f.mode = MakeAimedFan(f.pattern, count, spread, speed, graphic);
  return f;
}

Fire Snake(int followers, float direction, float speed) {
  Fire f;
  f.mode = MakeSnake(f.pattern, followers, direction, speed);
  return f;
}

Fire HomingFan(int count, float spread, int followers, float turnRate, int delay, int reverse,
               float speed, int graphic) {
  Fire f;
  f.mode = MakeHomingFan(f.pattern, followers, turnRate, count, spread, reverse, delay, speed,
                         graphic);
  return f;
}

Fire RotatingFan(int count, float spread, float step, float speed, int graphic) {
  Fire f;
  f.mode = MakeRotatingFan(f.pattern, count, spread, step, speed, graphic);
  return f;
}

EnemyUnit* SpawnWaveUnit(GameWorld& world, const Movement& move, const Fire& fire, float x,
                         float y, const Timetable& timetable, int mesh) {
  return SpawnEnemy(world, move.fields, fire.pattern, "Enemy", kWaveAge, kWaveHp, x, y, 0, 0, 0, 0,
                    move.kind, fire.mode, timetable.start, timetable.end, timetable.interval,
                    mesh);
}
