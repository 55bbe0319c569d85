#include "game/GameContext.h"
#include "player/PlayerRoutines.h"

// The spheres of shots, missiles, lasers and blast against enemies, and of enemies and their
// shots against the ship.
void HitEnemies(GameContext&) {}
void HitShip(GameContext&) {}
