// What a drawing routine works on: the device it draws with, and the game it shows, which it
// only reads. Every change to the game is made by the updates; a frame's draws come between
// them, each seeing the game as the updates before it have left it.
#pragma once

struct GraphicsDevice;
struct SharedState;
struct Game;
struct GameWorld;

struct DrawContext {
  GraphicsDevice& graphics;
  const SharedState& state;
  const Game& game;
  const GameWorld& world;
};
