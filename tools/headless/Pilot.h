// The runner's own pilot, for tests that must play a long fight to its end: each frame it holds
// the arrow keys that bring the ship under the enemy it can best hurt, the way a player lines up
// a shot. Everything else (fire, bombs, menus) still comes from the key script.
#pragma once

#include <cstdint>

struct GameWorld;

// Replaces the four arrow keys in keys with the ones that steer the ship toward its target; all
// four up when there is nothing to aim at.
void SteerShip(const GameWorld& world, std::uint8_t keys[256]);
