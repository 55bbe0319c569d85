// The shot templates of the fire modes. Each builder starts from a fresh template: the fields it
// does not name are zero.
#include "enemy/EnemyRoutines.h"

namespace {

constexpr int kAimedShot = 2, kAimedFan = 3, kSnake = 4, kHomingFan = 5, kRotatingFan = 6;

}  // namespace

int MakeAimedShot(EnemyShot& shot, float targetX, float targetY, float speed, int graphic) {
  shot = EnemyShot{};
  shot.targetX = targetX;
  shot.targetY = targetY;
  shot.speed = speed;
  shot.graphic = graphic;
  return kAimedShot;
}

int MakeAimedFan(EnemyShot& shot, int count, float spread, float speed, int graphic) {
  shot = EnemyShot{};
  shot.countMinus1 = static_cast<float>(count - 1);
  shot.spread = spread;
  shot.speed = speed;
  shot.graphic = graphic;
  return kAimedFan;
}

// The lead shot's direction is kept in turnRate.
int MakeSnake(EnemyShot& shot, int followers, float direction, float speed) {
  shot = EnemyShot{};
  shot.followers = followers;
  shot.turnRate = direction;
  shot.speed = speed;
  return kSnake;
}

// Reverse (fire away from the player) is kept in flag.
int MakeHomingFan(EnemyShot& shot, int followers, float turnRate, int count, float spread,
                  int reverse, int delay, float speed, int graphic) {
  shot = EnemyShot{};
  shot.followers = followers;
  shot.turnRate = turnRate;
  shot.countMinus1 = static_cast<float>(count - 1);
  shot.spread = spread;
  shot.flag = reverse;
  shot.delay = delay;
  shot.speed = speed;
  shot.graphic = graphic;
  return kHomingFan;
}

// The step is kept in turnRate; delay (0: the next volley is still to be aimed) and angle (the
// fan's centre) start at 0.
int MakeRotatingFan(EnemyShot& shot, int count, float spread, float step, float speed,
                    int graphic) {
  shot = EnemyShot{};
  shot.countMinus1 = static_cast<float>(count - 1);
  shot.spread = spread;
  shot.turnRate = step;
  shot.speed = speed;
  shot.graphic = graphic;
  return kRotatingFan;
}
