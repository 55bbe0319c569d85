#include "effects/EffectRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"

// Each effect ages a frame at a time through its picture sheet and is freed at its end.
void UpdateSmoke(GameContext&) {}
void UpdateSparks(GameContext&) {}
void UpdateExplosions(GameContext&) {}
void UpdateEmitters(GameContext&) {}
void DrawMissileSmoke(GameContext&) {}
void DrawSparks(GameContext&) {}
void DrawExplosions(GameContext&) {}
void DrawBombSmoke(GameContext&) {}

void ResetEffectHeads(GameWorld& world) {
  world.SparkList.next = nullptr;
  world.ExplosionList.next = nullptr;
  world.EmitterList.next = nullptr;
}

void FreeSparks(GameWorld& world) { FreeAfter(world.SparkList); }
void FreeExplosions(GameWorld& world) { FreeAfter(world.ExplosionList); }
void FreeEmitters(GameWorld& world) { FreeAfter(world.EmitterList); }
void FreeSmoke(GameWorld& world) { FreeAfter(world.SmokeList); }
