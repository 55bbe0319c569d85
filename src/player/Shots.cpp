#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "player/PlayerRoutines.h"

// Shots climb a unit a frame from the ship's nose; missiles fly out in pairs.
void UpdateShots(GameContext&) {}
void UpdateMissiles(GameContext&) {}
void DrawShots(GameContext&) {}
void DrawMissiles(GameContext&) {}

void FreeShots(GameWorld& world) { FreeAfter(world.ShotList); }
void FreeMissiles(GameWorld& world) { FreeAfter(world.MissileList); }
