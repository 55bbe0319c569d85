#include "stage/BaseRun.h"

#include <cstdint>
#include <numbers>
#include <optional>

#include "effects/EffectRoutines.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/Drawing.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"
#include "player/PlayerRoutines.h"
#include "stage/ScrollWindow.h"
#include "stage/StageData.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Cells are 200 units apart; the window's first row sits 400 units ahead of the scroll offset.
constexpr float kCellSpacing = 200.0f;
constexpr float kWindowLead = 400.0f;
constexpr float kTileScale = 10.0f;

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

// Every cell of the window, the nearest row first and in each row the middle column before the
// sides. The cells of one column still come in the order of their rows, as the doors need.
template <typename Visit>
void ForEachCellNearFirst(const GameWorld& world, Visit&& visit) {
  for (int r = world.BaseRow - 1; r <= world.BaseRow + 5; ++r) {
    for (int c : {world.MapColumn, world.MapColumn - 1, world.MapColumn + 1}) {
      if (const auto cell = CellInView(world, r, c)) visit(*cell);
    }
  }
}

bool IsMeshSlot(int value) { return value >= 0 && value < GraphicsDevice::kMeshSlots; }

void DrawMesh(GameContext& context, int mesh, const D3DXMATRIX& world) {
  Device& device = *context.graphics.Device;
  device.SetTransform(D3DTS_WORLD, world);
  context.graphics.Meshes[mesh].Draw(device);
}

void DrawBackdrop(GameContext& context) {
  DrawMesh(context, kBaseBackdropMesh,
           ComposeWorld({kBackdropScale, kBackdropScale, kBackdropScale}, {-kPi / 2, 0.0f, 0.0f},
                        {0.0f, 0.0f, kBackdropDepth}));
}

void GrowExitLight(GameContext& context) {
  float& size = context.world.ExitLightSize;
  if (size < kExitLightMaxSize && context.state.GamePhase == 0) size += kExitLightGrowth;
}

// The light is carried by the view itself, so it hangs straight ahead of the scenery camera.
void DrawExitLight(GameContext& context) {
  if (context.world.ScrollZ <= kExitLightShownPast) return;
  GrowExitLight(context);
  GraphicsDevice& graphics = context.graphics;
  const float s = context.world.ExitLightSize;
  D3DXMATRIX scale, ahead;
  D3DXMatrixScaling(&scale, s, s, s);
  D3DXMatrixTranslation(&ahead, 0.0f, 0.0f, kExitLightDistance);
  graphics.SetAdditiveBlend();
  graphics.Device->SetTransform(D3DTS_WORLD, scale * context.state.ViewMatrix * ahead);
  DrawQuad(graphics.Quads[kExitLightQuad], *graphics.Device,
           graphics.Textures[kBaseLightTexture].object.get());
  graphics.SetAlphaBlend();
}

// As the run ends the shell turns blue and clear and the sky shows through.
void DrawShell(GameContext& context) {
  const float fade = context.world.BackdropFade;
  Device& device = *context.graphics.Device;
  device.SetTransform(D3DTS_WORLD, ComposeWorld({kShellScale, kShellScale, kShellScale},
                                                {kPi, 0.0f, 0.0f}, {0.0f, 0.0f, kShellDepth}));
  context.graphics.Meshes[kBaseShellMesh].DrawTinted(
      device, D3DXCOLOR(kShellGrey, kShellGrey, fade + kShellGrey, 1.0f - fade));
}

// The toon effect shades with its own copies of the world, view and projection.
void PlaceToonTile(GameContext& context, const D3DXMATRIX& world) {
  context.graphics.Device->SetTransform(D3DTS_WORLD, world);
  Effect* toon = context.graphics.ToonEffect();
  if (!toon) return;
  const D3DXMATRIX worldView = world * context.state.ViewMatrix;
  toon->SetMatrix("World", world);
  toon->SetMatrix("WView", worldView);
  toon->SetMatrix("WVProj", worldView * context.state.ProjectionMatrix);
}

void DrawToonMesh(GameContext& context, int mesh) {
  GraphicsDevice& graphics = context.graphics;
  graphics.Meshes[mesh].DrawToon(*graphics.Device, graphics.ToonEffect());
}

// Each door cell drawn moves the doors, so two in view close them twice as fast. Once shut they
// spring back part of the way for the next line.
void SlideDoors(GameContext& context) {
  if (context.state.GamePhase != 0) return;
  float& offset = context.world.DoorOffset;
  if (offset > 0.0f) offset -= kDoorClosingStep;
  if (offset <= 0.0f) offset = kDoorReopenOffset;
}

void DrawDoorPiece(GameContext& context, int mesh, float x, float y, float z) {
  DrawMesh(context, mesh, ComposeWorld({kTileScale, kTileScale, kTileScale}, {}, {x, y, z}));
}

// The doors carry their own glow, so they are drawn unlit.
void DrawDoors(GameContext& context, float x, float z) {
  SlideDoors(context);
  const float d = context.world.DoorOffset;
  context.graphics.SetLighting(false);
  DrawDoorPiece(context, kDoorUpMesh, x, d, z);
  DrawDoorPiece(context, kDoorDownMesh, x, -d, z);
  DrawDoorPiece(context, kDoorLeftMesh, x - d, 0.0f, z - kSideDoorSetBack);
  DrawDoorPiece(context, kDoorRightMesh, x + d, 0.0f, z - kSideDoorSetBack);
  context.graphics.SetLighting(true);
}

void DrawTurrets(GameContext& context, float x, float z) {
  const D3DXVECTOR3 scale{kTurretScale, kTurretScale, kTurretScale};
  DrawMesh(context, kBaseTurretMesh,
           ComposeWorld(scale, {0.0f, kPi, -kPi / 2},
                        {x + kTurretSideOffset, 0.0f, z - kTurretSetBack}));
  DrawMesh(
      context, kBaseTurretMesh,
      ComposeWorld(scale, {0.0f, kPi, kPi / 2}, {x - kTurretSideOffset, 0.0f, z - kTurretSetBack}));
}

void DrawTile(GameContext& context, const WindowCell& cell) {
  PlaceToonTile(context,
                ComposeWorld({kTileScale, kTileScale, kTileScale}, {}, {cell.x, 0.0f, cell.z}));
  if (cell.value == kFloorCell) {
    DrawToonMesh(context, kBaseFloorMesh);
    if (cell.column == kDoorColumn) DrawDoors(context, cell.x, cell.z);
    return;
  }
  if (!IsMeshSlot(cell.value)) return;
  DrawToonMesh(context, cell.value);
  if (cell.value == kTurretHallCell) DrawTurrets(context, cell.x, cell.z);
}

void DrawTiles(GameContext& context) {
  ForEachCellInView(context.world, [&](const WindowCell& cell) { DrawTile(context, cell); });
}

void DrawTilesNearFirst(GameContext& context) {
  ForEachCellNearFirst(context.world, [&](const WindowCell& cell) { DrawTile(context, cell); });
}

void DrawLamp(GameContext& context, const D3DXMATRIX& billboard, float x, float y, float z) {
  GraphicsDevice& graphics = context.graphics;
  D3DXMATRIX scale;
  D3DXMatrixScaling(&scale, kLampScale, kLampScale, kLampScale);
  D3DXMATRIX world = billboard * scale;
  world._41 = x;
  world._42 = y;
  world._43 = z;
  graphics.Device->SetTransform(D3DTS_WORLD, world);
  DrawQuad(graphics.Quads[kLampQuad], *graphics.Device,
           graphics.Textures[kBaseLightTexture].object.get());
}

// Every structure cell has a lamp in each corner of the trench; bare floor has none.
void DrawLamps(GameContext& context, const D3DXMATRIX& billboard) {
  ForEachCellInView(context.world, [&](const WindowCell& cell) {
    if (cell.value == kFloorCell) return;
    DrawLamp(context, billboard, cell.x + kLampSideOffset, kLampHeight, cell.z);
    DrawLamp(context, billboard, cell.x - kLampSideOffset, kLampHeight, cell.z);
    DrawLamp(context, billboard, cell.x + kLampSideOffset, -kLampHeight, cell.z);
    DrawLamp(context, billboard, cell.x - kLampSideOffset, -kLampHeight, cell.z);
  });
}

void DrawLampPass(GameContext& context) {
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

// Weapons and effects do not follow the ship out of the base.
void EmptyPlayerAndEffectLists(GameWorld& world) {
  FreeShots(world);
  FreeMissiles(world);
  FreeLasers(world);
  FreeBombs(world);
  FreeSmoke(world);
  FreeLaserTrail(world);
  FreeSparks(world);
  FreeExplosions(world);
  FreeEmitters(world);
}

// Past the end of the map the shell fades first; only once it is gone does the base give way to the
// interlude.
void TestForEndOfBaseRun(GameContext& context) {
  if (CheckBaseRunEnd(context)) EmptyPlayerAndEffectLists(context.world);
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

void DrawBaseFarFirst(GameContext& context) {
  UseSkyStates(context.graphics);
  DrawBackdrop(context);
  DrawExitLight(context);
  UseBaseStates(context.graphics);
  DrawShell(context);
  DrawTiles(context);
}

// The same picture with the nearest things first, so that the renderer skips what they hide:
// the tiles hide most of the shell, and the shell the backdrop.
void DrawBaseNearFirst(GameContext& context) {
  UseBaseStates(context.graphics);
  DrawTilesNearFirst(context);
  DrawShell(context);
  UseSkyStates(context.graphics);
  DrawBackdrop(context);
  DrawExitLight(context);
  UseBaseStates(context.graphics);
}

bool DrawsOpaque(const GraphicsDevice& graphics, int mesh) {
  return graphics.Meshes[mesh].DrawsOpaque();
}

// Near things first leave the picture as far things first draw it while everything drawn is
// opaque, so that each pixel shows the nearest surface whichever came first, and while the exit
// light is not shown (it is added over the backdrop and writes depth in front of the shell).
bool CanDrawNearFirst(GameContext& context) {
  const GraphicsDevice& graphics = context.graphics;
  const GameWorld& world = context.world;
  if (!graphics.DrawShortcuts() || world.BackdropFade > 0.0f ||
      world.ScrollZ > kExitLightShownPast) {
    return false;
  }
  if (!graphics.Meshes[kBaseShellMesh].TexturesOpaque()) return false;
  for (int mesh : {kBaseBackdropMesh, kBaseFloorMesh, kDoorUpMesh, kDoorDownMesh, kDoorLeftMesh,
                   kDoorRightMesh, kBaseTurretMesh}) {
    if (!DrawsOpaque(graphics, mesh)) return false;
  }
  bool opaque = true;
  ForEachCellInView(world, [&](const WindowCell& cell) {
    if (IsMeshSlot(cell.value)) opaque = opaque && DrawsOpaque(graphics, cell.value);
  });
  return opaque;
}

}  // namespace

void DrawBase(GameContext& context) {
  CheckBaseScrollWindow(context.world);
  if (CanDrawNearFirst(context)) {
    DrawBaseNearFirst(context);
  } else {
    DrawBaseFarFirst(context);
  }
  DrawLampPass(context);
  TestForEndOfBaseRun(context);
}
