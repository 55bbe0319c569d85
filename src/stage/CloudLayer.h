// The cloud layer of the town run: billboard puffs that appear once the scenery camera has
// climbed high, sinking one unit a frame toward −y and coming back in at the far edge.
#pragma once

struct CloudPuff;
struct DrawContext;
struct GameWorld;


// Places every puff at random in the square ±500 with scales 100–149 and no drift, drawing x,
// y and the three scales from the game's generator in that order, puff after puff. Runs once
// at program start, right after the generator is seeded.
void ScatterClouds(GameWorld& world);

// True once the scenery camera is high enough (camera z below −400) to look down on the clouds.
bool CloudsInView(const GameWorld& world);

// One frame's sinking of a puff: down by one unit, or back to y = 500 with no drift once it has
// sunk below −500.
void DriftCloud(CloudPuff& puff);

// Draws the cloud layer under the scenery camera: two layers of GSmoke puffs (the lower one at
// z −500, a thin haze at −850 just under the climbing camera), or in the last closing command,
// above which the sky turns into one layer of sunlit clouds, a single layer of GSmoke2 puffs.
void DrawClouds(const DrawContext& context);
// After they are drawn, every puff in view drifts by one frame.
void DriftClouds(GameWorld& world);
