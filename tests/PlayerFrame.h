// The player's share of the game frame's updates, for tests of the ship and its weapons: the
// keys, the weapons' updates, the hit pass's end of the bomb pulse, the effects, the ship's pose
// and life cycle, the blast, and the missile cool-down, in the order the game frame runs them.
// The rules need no device: the graphics record is empty and the sound player silent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EnumPrinting.h"
#include "effects/EffectRoutines.h"
#include "game/EntityLists.h"
#include "game/FreeLists.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "player/PlayerGlobals.h"
#include "player/PlayerRoutines.h"
#include "sound/SoundPlayer.h"

class PlayerFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ThePlayerGlobals = {};
    state = std::make_unique<SharedState>();
    game = std::make_unique<Game>();
    ResetPlayerLists(World(), *state);
    state->StartLives = state->Lives = 3;
    state->StartBombs = state->BombStock = 3;
    state->ShipModel = 25;
    Ship().y = -18;
  }
  void TearDown() override { FreeEveryList(World()); }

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
    if (s.GamePhase == GamePhase::Play) HandlePlayerKeys(ctx);
    if (GameGoesOn(s.GamePhase)) {
      UpdateShots(ctx);
      UpdateMissiles(ctx);
      UpdateBomb(ctx);
      UpdateSmoke(ctx);
      if (s.GamePhase == GamePhase::Play) HitEnemies(ctx);
      UpdateSparks(ctx);
      UpdateExplosions(ctx);
      UpdateEmitters(ctx);
    }
    PoseShip(World());
    ReadyShipEffects(ctx);
    if (s.BombPhase == BombPhase::Blast) UpdateBlast(ctx);
    AdvanceShipLifeCycle(ctx);
    if (s.MissileCooldown > 0) --s.MissileCooldown;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }


  GraphicsDevice graphics{};
  SoundPlayer sound;
  std::unique_ptr<SharedState> state;
  std::unique_ptr<Game> game;
};
