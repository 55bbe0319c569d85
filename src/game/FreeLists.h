// Freeing the entity lists as a whole: the player's weapons and the effects, which do not follow
// the ship out of the base, and every list, on the way back to the title and at exit.
#pragma once

struct GameWorld;

// Shots, missiles, lasers, bombs, smoke, the laser trail, sparks, explosions and emitters.
void FreePlayerAndEffectLists(GameWorld& world);
// Those, then the enemies and their shots.
void FreeEveryList(GameWorld& world);
