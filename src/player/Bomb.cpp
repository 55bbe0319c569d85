#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "player/PlayerRoutines.h"

// The screen-clearing bomb: its missile, its blast and the damage pulse.
void UpdateBomb(GameContext&) {}
void DrawBlast(GameContext&) {}
void DrawBomb(GameContext&) {}

void FreeBombs(GameWorld& world) { FreeAfter(world.BombList); }
