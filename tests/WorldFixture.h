// Tests of the game's rules on the records alone: a shared state and a game of their own, a
// graphics device that is never drawn with and a silent sound player. Routines that would draw
// do so only for hit spheres, which these tests leave off.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "EnumPrinting.h"
#include "effects/EffectRoutines.h"
#include "enemy/EnemyRoutines.h"
#include "game/EntityLists.h"
#include "game/FreeLists.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "player/PlayerGlobals.h"
#include "player/PlayerRoutines.h"
#include "sound/SoundPlayer.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = std::make_unique<SharedState>();
    game = std::make_unique<Game>();
    ThePlayerGlobals = {};
    ResetPlayerLists(World(), *state);
    ResetEffectHeads(World());
    ResetEnemies(World());
    ResetEnemyShots(World());
    Ship().y = -18;
  }
  void TearDown() override { FreeEveryList(World()); }

  GameWorld& World() { return game->GameWorld; }
  PlayerShip& Ship() { return World().PlayerShip; }
  GameContext Context() { return {graphics, sound, *state, *game, World()}; }

  template <typename Node>
  static Node* At(Node& head, int index) {
    Node* node = head.next;
    for (int i = 0; i < index && node; ++i) node = node->next;
    return node;
  }

  // A unit of the given movement that does not fire, at (x, y), age 1, 100 HP.
  EnemyUnit* Unit(const EnemyUnit& move, MoveKind kind, float x, float y, int mesh = 54) {
    return SpawnEnemy(World(), {.mesh = mesh,
                                .hp = 100,
                                .age = 1,
                                .pos = {x, y, 0},
                                .move = move,
                                .moveKind = kind});
  }

  GraphicsDevice graphics{};
  SoundPlayer sound;
  std::unique_ptr<SharedState> state;
  std::unique_ptr<Game> game;
};
