/*
 * Pairs each movement or shot-template builder with its kind or mode in a small value (Movement,
 * Fire), so a stage timetable can describe a spawn inline. SpawnWaveUnit combines a movement, a
 * fire and a timetable into an EnemySpawn for SpawnEnemy, with fixed wave HP and age. SnakeDown
 * and BackwardHomingFan are ready-made patterns.
 */
#include "enemy/ScriptSpawns.h"

namespace {

// Wave units start at age 1 with both maxHp and hp at 100.
constexpr int kWaveAge = 1, kWaveHp = 100;

}  // namespace

// The builder resets m.fields to a fresh EnemyUnit before filling it, so nothing from a default
// Movement survives.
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

Fire Aimed(const AimedShotPattern& pattern) {
  Fire f;
  f.mode = MakeAimedShot(f.pattern, pattern);
  return f;
}

Fire AimedFan(const AimedFanPattern& pattern) {
  Fire f;
  f.mode = MakeAimedFan(f.pattern, pattern);
  return f;
}

Fire Snake(const SnakePattern& pattern) {
  Fire f;
  f.mode = MakeSnake(f.pattern, pattern);
  return f;
}

Fire HomingFan(const HomingFanPattern& pattern) {
  Fire f;
  f.mode = MakeHomingFan(f.pattern, pattern);
  return f;
}

Fire RotatingFan(const RotatingFanPattern& pattern) {
  Fire f;
  f.mode = MakeRotatingFan(f.pattern, pattern);
  return f;
}

// A lead shot flies straight down at 270 degrees, trailed by 20 followers.
Fire SnakeDown(float speed) { return Snake({.followers = 20, .direction = 270, .speed = speed}); }

// Fires count shots 10 degrees apart, away from the player, each trailed by 10 followers. They
// turn 5 degrees a frame at speed 0.5. The delay is left at 0, so homing starts from age 1.
Fire BackwardHomingFan(int count) {
  return HomingFan({.count = count,
                    .spread = 10,
                    .followers = 10,
                    .turnRate = 5,
                    .reverse = 1,
                    .speed = 0.5f,
                    .graphic = ShotGraphic::BlueGreenBolt});
}

// The unit is placed on the play plane at z 0 and appended at the tail of the enemy list.
EnemyUnit* SpawnWaveUnit(GameWorld& world, const Movement& move, const Fire& fire, float x,
                         float y, const Timetable& timetable, int mesh) {
  return SpawnEnemy(world, {.name = "Enemy",
                            .mesh = mesh,
                            .hp = kWaveHp,
                            .age = kWaveAge,
                            .pos = {x, y, 0},
                            .move = move.fields,
                            .moveKind = move.kind,
                            .shot = fire.pattern,
                            .fireMode = fire.mode,
                            .fireStart = timetable.start,
                            .fireEnd = timetable.end,
                            .fireInterval = timetable.interval});
}
