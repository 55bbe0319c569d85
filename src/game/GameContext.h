// What a game-frame routine works on: the device, the sound player, the shared state and the
// game with its world. The game frame hands one to every routine it calls.
#pragma once

#include "game/DrawContext.h"

struct GraphicsDevice;
struct SharedState;
struct Game;
struct GameWorld;
class SoundPlayer;
class Window;

struct GameContext {
  GraphicsDevice& graphics;
  SoundPlayer& sound;
  SharedState& state;
  Game& game;
  GameWorld& world;
  const Window* window = nullptr;  // whose keyboard the frame reads; none in some tests

  // The same game, for the draws between the updates.
  DrawContext Drawing() const { return {graphics, state, game, world}; }
};
