#include "game/GameContext.h"
#include "game/SharedState.h"
#include "player/PlayerRoutines.h"

// The spheres of shots, missiles, lasers and blast against enemies, and of enemies and their
// shots against the ship. The bomb's pulse is dealt in the enemy pass that follows the blast;
// once that pass is over the bomb is ready again.
void HitEnemies(GameContext& ctx) {
  if (ctx.state.BombPhase == 3) ctx.state.BombPhase = 0;
}

void HitShip(GameContext&) {}
