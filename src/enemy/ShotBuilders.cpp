// The shot templates of the fire modes. Each builder starts from a fresh template: the fields it
// does not name are zero.
#include "enemy/EnemyRoutines.h"

FireMode MakeAimedShot(EnemyShot& shot, const AimedShotPattern& pattern) {
  shot = EnemyShot{};
  shot.targetX = pattern.targetX;
  shot.targetY = pattern.targetY;
  shot.speed = pattern.speed;
  shot.graphic = pattern.graphic;
  return FireMode::Aimed;
}

FireMode MakeAimedFan(EnemyShot& shot, const AimedFanPattern& pattern) {
  shot = EnemyShot{};
  shot.countMinus1 = static_cast<float>(pattern.count - 1);
  shot.spread = pattern.spread;
  shot.speed = pattern.speed;
  shot.graphic = pattern.graphic;
  return FireMode::AimedFan;
}

// The lead shot's direction is kept in turnRate.
FireMode MakeSnake(EnemyShot& shot, const SnakePattern& pattern) {
  shot = EnemyShot{};
  shot.followers = pattern.followers;
  shot.turnRate = pattern.direction;
  shot.speed = pattern.speed;
  return FireMode::Snake;
}

// Reverse (fire away from the player) is kept in flag.
FireMode MakeHomingFan(EnemyShot& shot, const HomingFanPattern& pattern) {
  shot = EnemyShot{};
  shot.followers = pattern.followers;
  shot.turnRate = pattern.turnRate;
  shot.countMinus1 = static_cast<float>(pattern.count - 1);
  shot.spread = pattern.spread;
  shot.flag = pattern.reverse;
  shot.delay = pattern.delay;
  shot.speed = pattern.speed;
  shot.graphic = pattern.graphic;
  return FireMode::HomingFan;
}

// The step is kept in turnRate; delay (0: the next volley is still to be aimed) and angle (the
// fan's centre) start at 0.
FireMode MakeRotatingFan(EnemyShot& shot, const RotatingFanPattern& pattern) {
  shot = EnemyShot{};
  shot.countMinus1 = static_cast<float>(pattern.count - 1);
  shot.spread = pattern.spread;
  shot.turnRate = pattern.step;
  shot.speed = pattern.speed;
  shot.graphic = pattern.graphic;
  return FireMode::RotatingFan;
}
