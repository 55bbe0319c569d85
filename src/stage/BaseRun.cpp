#include "stage/BaseRun.h"

#include <cstdint>
#include <optional>

#include "game/DrawContext.h"
#include "game/FreeLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/DrawOrder.h"
#include "gfx/Drawing.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"
#include "stage/ScrollWindow.h"
#include "stage/StageData.h"

namespace {

// Cells are 200 units apart; the window's first row sits 400 units ahead of the scroll offset.
constexpr float kCellSpacing = 200.0f;
constexpr float kWindowLead = 400.0f;

// The sky dome sits round the far end of the run, its zenith straight ahead.
constexpr float kBackdropScale = 500.0f;
constexpr float kBackdropDepth = -500.0f;
// The shell round the whole base, turned over so its seams run the other way.
constexpr float kShellScale = 50.0f;
constexpr float kShellDepth = -900.0f;
constexpr float kShellGrey = 0.2f;

// Black fog swallows the base within 1000 units, so the far tiles melt into the shell.
constexpr float kBaseFogStart = 0.0f;
constexpr float kBaseFogEnd = 1000.0f;
constexpr D3DCOLOR kBaseFogColour = 0x00000000;

// The exit light appears once the window has stopped at the end of the map, 500 units ahead of the
// camera.
constexpr float kExitLightShownPast = 1000.0f;
constexpr float kExitLightDistance = -500.0f;

// The door pieces: the side pieces hang 10 units further along the run than the top and bottom.
constexpr float kSideDoorSetBack = 10.0f;
constexpr int kDoorColumn = 1;

// The turrets of the turret hall stand on the walls, 50 units to either side, nose inward.
constexpr float kTurretScale = 7.0f;
constexpr float kTurretSideOffset = 50.0f;
constexpr float kTurretSetBack = 20.0f;

// Four lamps a cell, at the corners of the trench.
constexpr float kLampSideOffset = 40.0f;
constexpr float kLampHeight = 70.0f;
constexpr float kLampScale = 10.0f;

struct WindowCell {
  int row, column;
  float x, z;
  int value;
};

// A cell of the 3 × 7 window with its place in the world; nothing for cells outside the map.
std::optional<WindowCell> CellInView(const GameWorld& world, int row, int column) {
  const std::optional<std::int32_t> value = BaseCell(world, row, column);
  if (!value) return std::nullopt;
  const float x = float(column - world.MapColumn) * kCellSpacing + world.ScrollX;
  const float z = float(row - world.BaseRow) * -kCellSpacing + world.ScrollZ - kWindowLead;
  return WindowCell{row, column, x, z, *value};
}

// Every cell of the window, column by column.
template <typename Visit>
void ForEachCellInView(const GameWorld& world, Visit&& visit) {
  for (int c = world.MapColumn - 1; c <= world.MapColumn + 1; ++c) {
    for (int r = world.BaseRow - 1; r <= world.BaseRow + 5; ++r) {
      if (const auto cell = CellInView(world, r, c)) visit(*cell);
    }
  }
}

bool IsMeshSlot(int value) { return value >= 0 && value < GraphicsDevice::kMeshSlots; }

void DrawMesh(const DrawContext& context, int mesh, const D3DXMATRIX& world) {
  context.graphics.SetWorld(world);
  context.graphics.DrawMesh(mesh);
}

void DrawBackdrop(const DrawContext& context) {
  DrawMesh(context, MeshSlot::SkyDome,
           ComposeWorld({kBackdropScale, kBackdropScale, kBackdropScale},
                        {-D3DX_PI / 2, 0.0f, 0.0f}, {0.0f, 0.0f, kBackdropDepth}));
}

void GrowExitLight(GameWorld& world, const SharedState& state) {
  if (world.ScrollZ <= kExitLightShownPast) return;
  float& size = world.ExitLightSize;
  if (size < kExitLightMaxSize && state.GamePhase == GamePhase::Play) size += kExitLightGrowth;
}

// The light is carried by the view itself, so it hangs straight ahead of the scenery camera.
void DrawExitLight(const DrawContext& context) {
  if (context.world.ScrollZ <= kExitLightShownPast) return;
  GraphicsDevice& graphics = context.graphics;
  const float s = context.world.ExitLightSize;
  D3DXMATRIX scale, ahead;
  D3DXMatrixScaling(&scale, s, s, s);
  D3DXMatrixTranslation(&ahead, 0.0f, 0.0f, kExitLightDistance);
  graphics.SetAdditiveBlend();
  graphics.SetWorld(scale * context.state.ViewMatrix * ahead);
  graphics.DrawQuad(QuadSlot::LargeWhite, TextureSlot::CyanLight);
  graphics.SetAlphaBlend();
}

// As the run ends the shell turns blue and clear and the sky shows through.
void DrawShell(const DrawContext& context) {
  const float fade = context.world.BackdropFade;
  context.graphics.SetWorld(ComposeWorld({kShellScale, kShellScale, kShellScale},
                                         {D3DX_PI, 0.0f, 0.0f}, {0.0f, 0.0f, kShellDepth}));
  context.graphics.DrawMeshTinted(
      MeshSlot::BaseShell, D3DXCOLOR(kShellGrey, kShellGrey, fade + kShellGrey, 1.0f - fade));
}

// The toon effect shades with its own copies of the world, view and projection.
void PlaceToonTile(const DrawContext& context, const D3DXMATRIX& world) {
  context.graphics.SetWorld(world);
  context.graphics.PlaceToonMesh(world, context.state.ViewMatrix, context.state.ProjectionMatrix);
}

// Each door line in the window closes the doors a step, once shut they spring back part of the
// way for the next line; they stand still while the game is not on.
float DoorsAfter(float offset, int doorLines, const SharedState& state) {
  if (state.GamePhase != GamePhase::Play) return offset;
  for (int line = 0; line < doorLines; ++line) {
    if (offset > 0.0f) offset -= kDoorClosingStep;
    if (offset <= 0.0f) offset = kDoorReopenOffset;
  }
  return offset;
}

bool IsDoorLine(const WindowCell& cell) {
  return cell.value == kFloorCell && cell.column == kDoorColumn;
}

void DrawDoorPiece(const DrawContext& context, int mesh, float x, float y, float z) {
  DrawMesh(context, mesh, ComposeWorld({kTileScale, kTileScale, kTileScale}, {}, {x, y, z}));
}

// The doors carry their own glow, so they are drawn unlit. Each line's pieces stand where the
// doors are once that line has closed them this frame.
void DrawDoors(const DrawContext& context, float x, float z, int lineInWindow) {
  const float d = DoorsAfter(context.world.DoorOffset, lineInWindow + 1, context.state);
  context.graphics.SetLighting(false);
  DrawDoorPiece(context, MeshSlot::DoorUp, x, d, z);
  DrawDoorPiece(context, MeshSlot::DoorDown, x, -d, z);
  DrawDoorPiece(context, MeshSlot::DoorLeft, x - d, 0.0f, z - kSideDoorSetBack);
  DrawDoorPiece(context, MeshSlot::DoorRight, x + d, 0.0f, z - kSideDoorSetBack);
  context.graphics.SetLighting(true);
}

void DrawTurrets(const DrawContext& context, float x, float z) {
  const D3DXVECTOR3 scale{kTurretScale, kTurretScale, kTurretScale};
  DrawMesh(context, MeshSlot::BaseTurret,
           ComposeWorld(scale, {0.0f, D3DX_PI, -D3DX_PI / 2},
                        {x + kTurretSideOffset, 0.0f, z - kTurretSetBack}));
  DrawMesh(context, MeshSlot::BaseTurret,
           ComposeWorld(scale, {0.0f, D3DX_PI, D3DX_PI / 2},
                        {x - kTurretSideOffset, 0.0f, z - kTurretSetBack}));
}

void DrawTile(const DrawContext& context, const WindowCell& cell, int& doorLines) {
  PlaceToonTile(context,
                ComposeWorld({kTileScale, kTileScale, kTileScale}, {}, {cell.x, 0.0f, cell.z}));
  if (cell.value == kFloorCell) {
    context.graphics.DrawMeshToon(MeshSlot::BaseCorridor);
    if (IsDoorLine(cell)) DrawDoors(context, cell.x, cell.z, doorLines++);
    return;
  }
  if (!IsMeshSlot(cell.value)) return;
  context.graphics.DrawMeshToon(cell.value);
  if (cell.value == kTurretHallCell) DrawTurrets(context, cell.x, cell.z);
}

void DrawTiles(const DrawContext& context) {
  int doorLines = 0;
  ForEachCellInView(context.world, [&](const WindowCell& cell) { DrawTile(context, cell, doorLines); });
}

void DrawLamp(const DrawContext& context, const D3DXMATRIX& billboard, float x, float y, float z) {
  D3DXMATRIX scale;
  D3DXMatrixScaling(&scale, kLampScale, kLampScale, kLampScale);
  D3DXMATRIX world = billboard * scale;
  world._41 = x;
  world._42 = y;
  world._43 = z;
  context.graphics.SetWorld(world);
  context.graphics.DrawQuad(QuadSlot::White, TextureSlot::CyanLight);
}

// Every structure cell has a lamp in each corner of the trench; bare floor has none.
void DrawLamps(const DrawContext& context, const D3DXMATRIX& billboard) {
  ForEachCellInView(context.world, [&](const WindowCell& cell) {
    if (cell.value == kFloorCell) return;
    DrawLamp(context, billboard, cell.x + kLampSideOffset, kLampHeight, cell.z);
    DrawLamp(context, billboard, cell.x - kLampSideOffset, kLampHeight, cell.z);
    DrawLamp(context, billboard, cell.x + kLampSideOffset, -kLampHeight, cell.z);
    DrawLamp(context, billboard, cell.x - kLampSideOffset, -kLampHeight, cell.z);
  });
}

void DrawLampPass(const DrawContext& context) {
  GraphicsDevice& graphics = context.graphics;
  const D3DXMATRIX billboard = CameraRotation(context.state.CameraMatrix);
  graphics.DisableFog();
  graphics.SetLighting(false);
  graphics.SetAdditiveBlend();
  DrawLamps(context, billboard);
  graphics.SetAlphaBlend();
  graphics.SetLighting(true);
  graphics.EnableFog(kBaseFogStart, kBaseFogEnd, kBaseFogColour);
}

int DoorLinesInView(const GameWorld& world) {
  int lines = 0;
  ForEachCellInView(world, [&](const WindowCell& cell) { lines += IsDoorLine(cell); });
  return lines;
}

// The sky and the exit light unlit and without fog; the shell and the tiles lit, in black fog.
void UseSkyStates(GraphicsDevice& graphics) {
  graphics.SetLighting(false);
  graphics.DisableFog();
}

void UseBaseStates(GraphicsDevice& graphics) {
  graphics.SetLighting(true);
  graphics.EnableFog(kBaseFogStart, kBaseFogEnd, kBaseFogColour);
}

void DrawBaseFarFirst(const DrawContext& context) {
  UseSkyStates(context.graphics);
  DrawBackdrop(context);
  DrawExitLight(context);
  UseBaseStates(context.graphics);
  DrawShell(context);
  DrawTiles(context);
}

// The mesh whose plain draw comes last in the far-first order, whose texture and material the
// draws after the base find on the device: the last door or turret of the window, else the shell.
int LastPlainMeshFarFirst(const GameWorld& world) {
  int mesh = MeshSlot::BaseShell;
  ForEachCellInView(world, [&](const WindowCell& cell) {
    if (IsDoorLine(cell)) mesh = MeshSlot::DoorRight;
    if (cell.value == kTurretHallCell) mesh = MeshSlot::BaseTurret;
  });
  return mesh;
}

// The same picture with the tiles first and the shell and the backdrop behind them, so that the
// renderer skips what the tiles hide. The device is left as the far-first order leaves it.
void DrawBaseTilesFirst(const DrawContext& context) {
  GraphicsDevice& graphics = context.graphics;
  UseBaseStates(graphics);
  DrawTiles(context);
  DrawLeftovers left = DrawLeftovers::Take(graphics);
  left.AsAfterDrawOf(graphics.Meshes[LastPlainMeshFarFirst(context.world)]);
  {
    const DrawnBehind behindTheTiles(graphics);
    DrawShell(context);
    UseSkyStates(graphics);
    DrawBackdrop(context);
  }
  UseBaseStates(graphics);
  left.PutBack(graphics);
}

bool DrawsOpaque(const GraphicsDevice& graphics, int mesh) {
  return graphics.Meshes[mesh].DrawsOpaque();
}

// The tiles first leave the picture as the far things first draw it while everything drawn is
// opaque, so that each pixel shows the nearest surface whichever came first, and while the exit
// light is not shown (it is added over the backdrop and writes depth in front of the shell).
// The tiles must go through the toon effect, which leaves the device's texture and material
// alone, and the meshes whose plain draws come last must have something to leave.
bool CanDrawTilesFirst(const DrawContext& context) {
  const GraphicsDevice& graphics = context.graphics;
  const GameWorld& world = context.world;
  if (!graphics.DrawShortcuts() || !graphics.ToonEffect() || world.BackdropFade > 0.0f ||
      world.ScrollZ > kExitLightShownPast) {
    return false;
  }
  if (!graphics.Meshes[MeshSlot::BaseShell].TexturesOpaque()) return false;
  for (int mesh : {MeshSlot::BaseShell, MeshSlot::DoorRight, MeshSlot::BaseTurret}) {
    if (graphics.Meshes[mesh].MaterialCount == 0) return false;
  }
  for (int mesh : {MeshSlot::SkyDome, MeshSlot::BaseCorridor, MeshSlot::DoorUp, MeshSlot::DoorDown,
                   MeshSlot::DoorLeft, MeshSlot::DoorRight, MeshSlot::BaseTurret}) {
    if (!DrawsOpaque(graphics, mesh)) return false;
  }
  bool opaque = true;
  ForEachCellInView(world, [&](const WindowCell& cell) {
    if (IsMeshSlot(cell.value)) opaque = opaque && DrawsOpaque(graphics, cell.value);
  });
  return opaque;
}

}  // namespace

void AdvanceBaseWindow(GameWorld& world, const SharedState& state) {
  CheckBaseScrollWindow(world);
  GrowExitLight(world, state);
}

void DrawBase(const DrawContext& context) {
  context.graphics.SetView(context.state.ViewMatrix);
  if (CanDrawTilesFirst(context)) {
    DrawBaseTilesFirst(context);
  } else {
    DrawBaseFarFirst(context);
  }
  DrawLampPass(context);
}

void CloseDoorsAndTestForTheEnd(GameContext& context) {
  GameWorld& world = context.world;
  world.DoorOffset = DoorsAfter(world.DoorOffset, DoorLinesInView(world), context.state);
  if (CheckBaseRunEnd(context)) FreePlayerAndEffectLists(world);
}
