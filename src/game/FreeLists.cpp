/*
 * Empties the world's lists through each list's own free or clear routine; FreeEveryList runs the
 * narrower set first, then clears the enemy side.
 */
#include "game/FreeLists.h"

#include "effects/EffectRoutines.h"
#include "enemy/EnemyRoutines.h"
#include "player/PlayerRoutines.h"

void FreePlayerAndEffectLists(GameWorld& world) {
  FreeShots(world);
  FreeMissiles(world);
  FreeLasers(world);
  FreeBombs(world);
  FreeSmoke(world);
  FreeLaserTrail(world);
  FreeSparks(world);
  FreeExplosions(world);
  FreeEmitters(world);
}

void FreeEveryList(GameWorld& world) {
  FreePlayerAndEffectLists(world);
  ClearEnemies(world);
  ClearEnemyShots(world);
}
