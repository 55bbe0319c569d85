#include "stage/TownRun.h"

#include "game/DrawContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/DrawOrder.h"
#include "gfx/GraphicsDevice.h"
#include "stage/ScrollWindow.h"
#include "stage/Sky.h"
#include "stage/StageData.h"

TownRunGlobals TheTownRunGlobals;

namespace {

constexpr float kSeaLevel = 10.0f;  // world z of the sea plane, just under the ground at 0
constexpr float kSeaScrollStep = 0.001f;
// The near town fades into white haze from 300 to 1000 units away.
constexpr float kTownFogStart = 300.0f, kTownFogEnd = 1000.0f;
constexpr D3DCOLOR kTownFogColour = 0xFFFFFFFF;
// The far city plane: 7 columns by 9 rows round the camera's point, reaching further ahead
// (+y) than behind.
constexpr int kFarColumnsEachSide = 3;
constexpr int kFarRowsBehind = 3, kFarRowsAhead = 5;
// The near town window: the columns either side of MapColumn, one row behind TownRow and five
// ahead.
constexpr int kNearRowsBehind = 1, kNearRowsAhead = 5;
const D3DXCOLOR kSeaColour{1.0f, 1.0f, 1.0f, 1.0f};
const D3DXCOLOR kSeaGlintColour{1.0f, 1.0f, 1.0f, 0.8f};

void PlaceTile(GraphicsDevice& graphics, float x, float y, float z) {
  graphics.SetWorld(ComposeWorld({kTileScale, kTileScale, kTileScale}, {0, 0, 0}, {x, y, z}));
}

// Two copies of the sea, the second added on top and sliding the other way at half the speed,
// so the waves seem to move against each other.
void DrawSea(GraphicsDevice& graphics, float x, float y, float seaScroll) {
  PlaceTile(graphics, x, y, kSeaLevel);
  graphics.ShiftTexture(seaScroll, seaScroll);
  graphics.DrawMeshTinted(MeshSlot::Sea, kSeaColour);
  graphics.ShiftTexture(-0.5f * seaScroll, 0.0f);
  graphics.SetAdditiveBlend();
  graphics.DrawMeshTinted(MeshSlot::Sea, kSeaGlintColour);
  graphics.StopTextureShift();
  graphics.SetAlphaBlend();
}

// Values outside the mesh catalogue draw nothing rather than reading past it.
void DrawTownTile(GraphicsDevice& graphics, int cell) {
  if (cell < 0 || cell >= GraphicsDevice::kMeshSlots) return;
  graphics.DrawMesh(cell);
}

// The sea moves on with each sea cell, so every one shows it as it stands once that cell has
// moved it this frame.
void DrawTownCell(GraphicsDevice& graphics, int cell, float x, float y, int& seaCells) {
  PlaceTile(graphics, x, y, 0.0f);
  if (cell != kOpenSeaCell) DrawTownTile(graphics, cell);
  if (CellHasSea(cell)) DrawSea(graphics, x, y, SeaScrollAfter(TheTownRunGlobals.SeaScroll, ++seaCells));
}

// Every cell of the near town's window, column by column, with its place on the ground.
template <typename Visit>
void ForEachNearCell(const GameWorld& world, Visit&& visit) {
  for (int c = world.MapColumn - 1; c <= world.MapColumn + 1; ++c) {
    for (int r = world.TownRow - kNearRowsBehind; r <= world.TownRow + kNearRowsAhead; ++r) {
      const float x = float(c - world.MapColumn) * kCellSize + world.ScrollX;
      const float y = float(r - world.TownRow) * kCellSize + world.ScrollY;
      if (const auto cell = TownCell(world, r, c)) visit(*cell, x, y);
    }
  }
}

void DrawNearTown(GraphicsDevice& graphics, const GameWorld& world) {
  graphics.EnableFog(kTownFogStart, kTownFogEnd, kTownFogColour);
  graphics.SetLighting(true);
  int seaCells = 0;
  ForEachNearCell(world, [&](int cell, float x, float y) {
    DrawTownCell(graphics, cell, x, y, seaCells);
  });
}

// From high up the map is not read: one city tile repeated, still sliding with the scroll.
void DrawFarTown(GraphicsDevice& graphics, const GameWorld& world) {
  graphics.DisableFog();
  for (int i = -kFarColumnsEachSide; i <= kFarColumnsEachSide; ++i) {
    for (int j = -kFarRowsBehind; j <= kFarRowsAhead; ++j) {
      PlaceTile(graphics, float(i) * kCellSize + world.ScrollX,
                float(j) * kCellSize + world.ScrollY, 0.0f);
      graphics.DrawMesh(MeshSlot::City);
    }
  }
}

bool DrawsOpaque(const GraphicsDevice& graphics, int mesh) {
  return mesh < 0 || mesh >= GraphicsDevice::kMeshSlots || graphics.Meshes[mesh].DrawsOpaque();
}

// The town hides the sky behind it whichever comes first while all of the town is opaque: each
// cell's mesh, and the sea, whose first copy is drawn at full alpha (the second is added onto
// the first, and lands on nothing else).
bool TownHidesTheSkyInAnyOrder(const DrawContext& context) {
  const GraphicsDevice& graphics = context.graphics;
  const GameWorld& world = context.world;
  if (!graphics.DrawShortcuts()) return false;
  if (IsTownCameraFar(world)) return DrawsOpaque(graphics, MeshSlot::City);
  if (!graphics.Meshes[MeshSlot::Sea].TexturesOpaque()) return false;
  bool opaque = true;
  ForEachNearCell(world, [&](int cell, float, float) {
    if (cell != kOpenSeaCell) opaque = opaque && DrawsOpaque(graphics, cell);
  });
  return opaque;
}

void DrawTown(const DrawContext& context) {
  if (IsTownCameraFar(context.world)) {
    DrawFarTown(context.graphics, context.world);
  } else {
    DrawNearTown(context.graphics, context.world);
  }
}

// The town, then the sky behind it, so that the renderer skips the sky the town hides. The town
// starts with the lighting the sky leaves on, and the device is left as the town leaves it.
void DrawTownThenSky(const DrawContext& context) {
  GraphicsDevice& graphics = context.graphics;
  graphics.SetLighting(true);
  DrawTown(context);
  const DrawLeftovers town = DrawLeftovers::Take(graphics);
  {
    const DrawnBehind behindTheTown(graphics);
    DrawSky(context);
  }
  town.PutBack(graphics);
}

int SeaCellsInView(const GameWorld& world) {
  if (IsTownCameraFar(world)) return 0;
  int cells = 0;
  ForEachNearCell(world, [&](int cell, float, float) { cells += CellHasSea(cell); });
  return cells;
}

}  // namespace

bool CellHasSea(int cell) { return cell == kOpenSeaCell || cell == kBridgeCell; }

void AdvanceSeaScroll(float& seaScroll) {
  if (seaScroll < 1.0f) {
    seaScroll += kSeaScrollStep;
  } else {
    seaScroll = 0.0f;
  }
}

float SeaScrollAfter(float seaScroll, int seaCells) {
  for (int cell = 0; cell < seaCells; ++cell) AdvanceSeaScroll(seaScroll);
  return seaScroll;
}

void DrawSkyAndTown(const DrawContext& context) {
  context.graphics.SetView(context.state.ViewMatrix);
  if (TownHidesTheSkyInAnyOrder(context)) {
    DrawTownThenSky(context);
    return;
  }
  DrawSky(context);
  DrawTown(context);
}

void MoveTheSea(const GameWorld& world) {
  float& seaScroll = TheTownRunGlobals.SeaScroll;
  seaScroll = SeaScrollAfter(seaScroll, SeaCellsInView(world));
}
