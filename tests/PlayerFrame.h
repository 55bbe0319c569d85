// The player's share of the game frame on a real device, for tests of the ship and its weapons:
// the keys, the weapons' updates, the hit pass's end of the bomb pulse, the effects, the ship's
// pose and effects, the blast, and the missile cool-down, in the order the game frame runs them.
// Nothing is loaded: meshes and pictures are empty slots, so the draws cost nothing, and the
// sound player is silent.
#pragma once

#include <memory>
#include <vector>

#include "GlTestSupport.h"
#include "effects/EffectRoutines.h"
#include "game/EntityLists.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "player/PlayerGlobals.h"
#include "player/PlayerRoutines.h"
#include "sound/SoundPlayer.h"

class PlayerFrameTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    ThePlayerGlobals = {};
    state = std::make_unique<SharedState>();
    game = std::make_unique<Game>();
    ResetPlayerLists(World(), *state);
    state->StartLives = state->Lives = 3;
    state->StartBombs = state->BombStock = 3;
    state->ShipModel = 25;
    Ship().y = -18;
  }
  void TearDown() override {
    FreeShots(World());
    FreeMissiles(World());
    FreeBombs(World());
    FreeSmoke(World());
    GlTest::TearDown();
  }

  GameWorld& World() { return game->GameWorld; }
  PlayerShip& Ship() { return World().PlayerShip; }
  GameContext Context() { return {graphics, sound, *state, *game, World()}; }

  // Holds exactly these keys (virtual-key codes) for the next frame.
  void Press(const std::vector<int>& keys) {
    for (auto& k : state->Keys.KeyState) k = 0;
    for (int k : keys) state->Keys.KeyState[k] = 0x80;
  }

  void Frame() {
    GameContext ctx = Context();
    SharedState& s = *state;
    if (s.GamePhase == 0) HandlePlayerKeys(ctx);
    if (s.GamePhase <= 1) {
      UpdateShots(ctx);
      UpdateMissiles(ctx);
      UpdateBomb(ctx);
      UpdateSmoke(ctx);
      if (s.GamePhase == 0) HitEnemies(ctx);
      UpdateSparks(ctx);
      UpdateExplosions(ctx);
      UpdateEmitters(ctx);
    }
    PoseAndDrawShip(ctx);
    DrawMissiles(ctx);
    DrawShipEffects(ctx);
    if (s.BombPhase == 2) DrawBlast(ctx);
    if (s.MissileCooldown > 0) --s.MissileCooldown;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }


  SoundPlayer sound;
  std::unique_ptr<SharedState> state;
  std::unique_ptr<Game> game;
};
