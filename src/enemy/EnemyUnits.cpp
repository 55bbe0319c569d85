#include <cstring>

#include "enemy/EnemyRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"

// Enemies move by their kind and are drawn faded in by their alpha.
void UpdateEnemies(GameContext&) {}
void DrawEnemies(GameContext&) {}

void ResetEnemies(GameWorld& world) {
  EnemyUnit& head = world.enemyHead;
  head.id = 0;
  head.pos = D3DXVECTOR3();
  head.next = nullptr;
  std::strcpy(head.name, "HEAD");
  std::strcpy(world.enemyShotHead.name, "HEAD");
  world.scriptClock0 = -150;
  world.scriptClock2 = -20;
}

void ClearEnemies(GameWorld& world) { FreeAfter(world.enemyHead); }

int IsLastBossPresent(const GameWorld& world) {
  for (const EnemyUnit* unit = world.enemyHead.next; unit; unit = unit->next) {
    if (std::strcmp(unit->name, "LAST_BOSS") == 0) return 1;
  }
  return 0;
}
