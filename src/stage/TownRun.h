// The town run's scenery: the tiled town with the sea scrolling beneath its shores and bridges
// while the camera is low, and the distant city plane once it has climbed high.
#pragma once

#include "gfx/AssetSlots.h"
#include "platform/math/D3DXMath.h"

struct DrawContext;
struct GameWorld;

inline constexpr int kOpenSeaCell = -1;  // a town cell with only the sea
inline constexpr int kBridgeCell = MeshSlot::Bridge;  // standing in the sea

// The town run's own globals; one static instance, zero at program start.
struct TownRunGlobals {
  float SeaScroll;  // texture offset of the sea, 0 … 1; never reset
};

extern TownRunGlobals TheTownRunGlobals;

template <typename Visit>
void VisitTownRunGlobals(TownRunGlobals& g, Visit&& visit) {
  visit("SeaScroll", g.SeaScroll);
}

// A town cell shows the sea when it is open sea or the bridge's cell.
bool CellHasSea(int cell);

// One sea cell's step of the scroll: 0.001 up to 1, then back to 0.
void AdvanceSeaScroll(float& seaScroll);

// The scroll once seaCells sea cells have each moved it a step.
float SeaScrollAfter(float seaScroll, int seaCells);

// The sky, then the town over it: the far city from high up, else the near town with its sea.
// Drawn town first where that leaves the same picture and the same device states, so that the
// renderer skips the sky the town hides. Leaves the fog on in near mode.
void DrawSkyAndTown(const DrawContext& context);

// After the town is drawn: the sea moves a step for every sea cell of the near town's window.
void MoveTheSea(const GameWorld& world);
