#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "player/PlayerRoutines.h"

// The homing-laser volleys and the trail they leave.
void UpdateLasers(GameContext&) {}
void UpdateLaserTrail(GameContext&) {}
void DrawLasers(GameContext&) {}
void DrawLaserTrail(GameContext&) {}

void FreeLasers(GameWorld& world) { FreeAfter(world.LaserList); }
void FreeLaserTrail(GameWorld& world) { FreeAfter(world.LaserTrailList); }
