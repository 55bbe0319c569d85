// What the rest of the game asks of the enemy list.
#include <cstring>

#include "enemy/Bearing.h"
#include "enemy/EnemyRoutines.h"
#include "game/GameWorld.h"

bool IsNamed(const EnemyUnit& unit, const char* name) {
  return std::strncmp(unit.name, name, sizeof unit.name) == 0;
}

bool IsHead(const EnemyUnit& unit) { return IsNamed(unit, "HEAD"); }

EnemyUnit* FindEnemy(GameWorld& world, int id) {
  for (EnemyUnit* u = world.enemyHead.next; u; u = u->next) {
    if (u->id == id) return u;
  }
  return nullptr;
}

bool FindBossPosition(const GameWorld& world, float& x, float& y, float& z) {
  for (const EnemyUnit* u = world.enemyHead.next; u; u = u->next) {
    if (IsNamed(*u, "LAST_BOSS") || IsNamed(*u, "BOSS")) {
      x = u->pos.x;
      y = u->pos.y;
      z = u->pos.z;
      return true;
    }
  }
  return false;
}

int CountEnemiesNamed(const GameWorld& world, const char* name) {
  int count = 0;
  for (const EnemyUnit* u = world.enemyHead.next; u; u = u->next) count += IsNamed(*u, name);
  return count;
}

int IsLastBossPresent(const GameWorld& world) {
  return CountEnemiesNamed(world, "LAST_BOSS") > 0 ? 1 : 0;
}

// Of the units strictly inside the screen, the greatest bearing from the ship wins; on equal
// bearings the earlier unit stays, and a unit at bearing exactly 0 is never chosen.
EnemyUnit* PickLockOnTarget(GameWorld& world) {
  const PlayerShip& ship = world.PlayerShip;
  float best = 0;
  EnemyUnit* chosen = nullptr;
  for (EnemyUnit* u = world.enemyHead.next; u; u = u->next) {
    const float b = BearingDeg(ship.x, ship.y, u->pos.x, u->pos.y);
    const bool onScreen = u->pos.x > -12 && u->pos.x < 12 && u->pos.y > -20 && u->pos.y < 20;
    if (b > best && onScreen) {
      best = b;
      chosen = u;
    }
  }
  return chosen;
}
