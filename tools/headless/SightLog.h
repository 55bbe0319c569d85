// What a player sees of a frame, for sweeps through a stage: how bright the play area is, how much
// of it the scenery covers from nearer than the ship, and how much of the ship shows.
#pragma once

#include <cstdint>
#include <vector>

struct GameWorld;
struct SharedState;

struct Sight {
  double playAreaBrightness;  // mean luma of the play area, 0 … 255
  double nearCover;  // share of the play area behind scenery well in front of the ship; −1 out of play
  int shipPixels;    // pixels round the ship's place at the ship's depth; −1: not in plain view
};

// The back buffer's colour (RGBA) and depth, rows from the top, and the state the frame left,
// with the play camera in the view matrix.
Sight LookAtFrame(const std::vector<std::uint8_t>& rgba, const std::vector<float>& depth,
                  const SharedState& state, const GameWorld& world);
