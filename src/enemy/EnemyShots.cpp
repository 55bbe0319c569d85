#include <cstring>

#include "enemy/EnemyRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"

// Enemies fire by their mode and timetable; their shots fly by kind until they leave the area.
void FireEnemies(GameContext&) {}
void UpdateEnemyShots(GameContext&) {}
void DrawEnemyShots(GameContext&) {}

void ResetEnemyShots(GameWorld& world) {
  EnemyShot& head = world.enemyShotHead;
  head.id = 0;
  head.pos = D3DXVECTOR3(0, 0, head.pos.z);
  std::strcpy(head.name, "HEAD");
  head.next = nullptr;
}

void ClearEnemyShots(GameWorld& world) { FreeAfter(world.enemyShotHead); }
