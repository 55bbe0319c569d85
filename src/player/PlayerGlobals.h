// The player's plain globals beside the ship's record: the flames' flicker, the side of the next
// missile, the smoke rhythms of missiles and bomb, the bomb blast's sheet and sound, and the
// homing lasers' fan slot and trail rhythm. All zero at program start.
#pragma once

#include <cstdint>

struct PlayerGlobals {
  float JetJitter;                   // this frame's extra flame length, 0–0.4
  std::int32_t MissileSide;          // 1 = the next missile is the right one
  std::int32_t MissileSmokeCounter;  // launched missiles puff when it is a multiple of 3
  std::int32_t BombSmokeCounter;
  std::int32_t BlastFrame;           // 0–47, the cell of the blast's 8 × 8 sheet
  float BlastScale;                  // grows 2 with every cell
  std::int32_t BlastTicker;          // 0–90; every third tick the blast holds its cell
  std::int32_t BlastSoundPlayed;     // 1 once this blast has been heard
  std::int32_t LaserFanIndex;        // 0–5, the fan slot of the next laser
  std::int32_t LaserTrailCounter;    // lasers lay trail when it is even
};

extern PlayerGlobals ThePlayerGlobals;

template <typename Visit>
void VisitPlayerGlobals(PlayerGlobals& g, Visit&& visit) {
  visit("JetJitter", g.JetJitter);
  visit("MissileSide", g.MissileSide);
  visit("MissileSmokeCounter", g.MissileSmokeCounter);
  visit("BombSmokeCounter", g.BombSmokeCounter);
  visit("BlastFrame", g.BlastFrame);
  visit("BlastScale", g.BlastScale);
  visit("BlastTicker", g.BlastTicker);
  visit("BlastSoundPlayed", g.BlastSoundPlayed);
  visit("LaserFanIndex", g.LaserFanIndex);
  visit("LaserTrailCounter", g.LaserTrailCounter);
}
