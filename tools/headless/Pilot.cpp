#include "Pilot.h"

#include <cmath>
#include <cstring>

#include "enemy/EnemyShot.h"
#include "enemy/EnemyUnit.h"
#include "game/GameWorld.h"
#include "platform/system/VirtualKeys.h"

namespace {

constexpr float kFieldHalfWidth = 12, kFieldHalfHeight = 20;
constexpr float kBelowTarget = 12;  // shots need a little way to line up
constexpr float kLowest = -18, kHighest = 12;
constexpr float kCloseEnough = 0.3f;  // one side step
constexpr int kNotATarget = 0;
constexpr int kRisenHp = 100000;  // a risen part cannot be hurt
// An enemy shot this close across and this little way above (or just below) the ship is dodged.
constexpr float kDangerAcross = 2.0f, kDangerAbove = 6.0f, kDangerBelow = 1.0f;
constexpr float kSideEdge = 12;

bool Named(const EnemyUnit& u, const char* name) { return std::strcmp(u.name, name) == 0; }

// The last boss's warping parts come first (they must be beaten before the boss can be), then
// whatever else can be hurt; the invisible emitters, the risen parts and anything off screen
// never. Parts rank above the boss they orbit.
int Priority(const EnemyUnit& u) {
  const bool onScreen =
      std::fabs(u.pos.x) < kFieldHalfWidth && std::fabs(u.pos.y) < kFieldHalfHeight;
  if (!onScreen || Named(u, "HEAD") || Named(u, "NULL") || Named(u, "BOSS_SHOT")) {
    return kNotATarget;
  }
  if (Named(u, "BOSSBIT")) return 3;
  if (Named(u, "BOSS_BIT")) return u.maxHp < kRisenHp ? 2 : kNotATarget;
  return 1;
}

const EnemyUnit* ChooseTarget(const GameWorld& world) {
  const EnemyUnit* best = nullptr;
  int bestPriority = kNotATarget;
  float bestDistance = 0;
  for (const EnemyUnit* u = world.enemyHead.next; u; u = u->next) {
    const int priority = Priority(*u);
    const float distance = std::fabs(u->pos.x - world.PlayerShip.x);
    if (priority > bestPriority ||
        (priority == bestPriority && priority != kNotATarget && distance < bestDistance)) {
      best = u;
      bestPriority = priority;
      bestDistance = distance;
    }
  }
  return best;
}

// The nearest enemy shot about to reach the ship, if any.
const EnemyShot* Danger(const GameWorld& world) {
  const PlayerShip& ship = world.PlayerShip;
  const EnemyShot* nearest = nullptr;
  for (const EnemyShot* s = world.enemyShotHead.next; s; s = s->next) {
    const float across = std::fabs(s->pos.x - ship.x), above = s->pos.y - ship.y;
    if (across < kDangerAcross && above < kDangerAbove && above > -kDangerBelow &&
        (!nearest || above < nearest->pos.y - ship.y)) {
      nearest = s;
    }
  }
  return nearest;
}

// A side step away from the shot, or toward the middle where the edge leaves no room.
float DodgeTo(const PlayerShip& ship, const EnemyShot& shot) {
  float away = ship.x >= shot.pos.x ? ship.x + kDangerAcross : ship.x - kDangerAcross;
  if (std::fabs(away) > kSideEdge)
    away = ship.x >= shot.pos.x ? ship.x - 2 * kDangerAcross : ship.x + 2 * kDangerAcross;
  return away;
}

void Hold(std::uint8_t keys[256], int less, int more, float from, float to) {
  keys[less] = from - to > kCloseEnough ? 0x80 : 0;
  keys[more] = to - from > kCloseEnough ? 0x80 : 0;
}

}  // namespace

void SteerShip(const GameWorld& world, std::uint8_t keys[256]) {
  const EnemyUnit* target = ChooseTarget(world);
  const PlayerShip& ship = world.PlayerShip;
  const EnemyShot* danger = Danger(world);
  const float x = danger ? DodgeTo(ship, *danger) : target ? target->pos.x : ship.x;
  float y = target ? target->pos.y - kBelowTarget : ship.y;
  y = std::fmin(std::fmax(y, kLowest), kHighest);
  Hold(keys, VK_LEFT, VK_RIGHT, ship.x, x);
  Hold(keys, VK_DOWN, VK_UP, ship.y, y);
}
