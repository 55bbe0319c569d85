// The ship's hit and the player's lists at a game's start.
#include <cmath>

#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/Placement.h"
#include "player/PlayerGlobals.h"
#include "player/PlayerRoutines.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"

// ShipEffects writes its JetJitter every frame in ReadyShipEffects, and DrawFlames reads it.
PlayerGlobals ThePlayerGlobals;

namespace {

constexpr int kHitCueRepeats = 5;  // five at once for a crash

}  // namespace

void HitPlayerShip(GameContext& ctx) {
  SharedState& s = ctx.state;
  // Checked before the decrement: a hit at 1 life leaves 0 and play goes on, while a hit at 0 sets
  // game over and leaves -1, so EndExplosion never warps the ship back in.
  if (s.Lives <= 0) s.GamePhase = GamePhase::GameOver;
  --s.Lives;
  ctx.world.PlayerShip.state = ShipState::Exploding;
  for (int i = 0; i < kHitCueRepeats; ++i) ctx.sound.PlaySound(CueSlot::Decide);
}

void ResetPlayerLists(GameWorld& world, SharedState& state) {
  world.ShotList.next = nullptr;
  world.MissileList.next = nullptr;
  world.LaserList.next = nullptr;
  world.BombList.next = nullptr;
  world.SmokeList.next = nullptr;
  // One entry per whole degree, 0 to 359.
  for (int degree = 0; degree < 360; ++degree) {
    state.SinTable[degree] = std::sin(degree * kRadiansPerDegree);
    state.CosTable[degree] = std::cos(degree * kRadiansPerDegree);
  }
}
