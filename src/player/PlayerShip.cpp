#include <cmath>

#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "player/PlayerRoutines.h"

// The ship's keys, its pose and drawing, and its flames: the player's part of the game frame.
void HandlePlayerKeys(GameContext&) {}
void PoseAndDrawShip(GameContext&) {}
void DrawShipEffects(GameContext&) {}

void ResetPlayerLists(GameWorld& world, SharedState& state) {
  world.ShotList.next = nullptr;
  world.MissileList.next = nullptr;
  world.LaserList.next = nullptr;
  world.BombList.next = nullptr;
  world.SmokeList.next = nullptr;
  constexpr float kRadiansPerDegree = 0.017453292f;
  for (int degree = 0; degree < 360; ++degree) {
    state.SinTable[degree] = std::sin(degree * kRadiansPerDegree);
    state.CosTable[degree] = std::cos(degree * kRadiansPerDegree);
  }
}
