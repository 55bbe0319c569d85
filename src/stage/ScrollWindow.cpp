#include "stage/ScrollWindow.h"

#include "game/GameWorld.h"

namespace {

constexpr float kFarCameraZ = -600.0f;  // scenery camera z below which the town is far
constexpr float kCameraDepthToZ = -80.0f;

bool BeforeCell(float offset) { return offset < -kCellSize; }
bool BeyondCell(float offset) { return offset > kCellSize; }

void FoldToZero(float& offset) {
  if (BeforeCell(offset) || BeyondCell(offset)) offset = 0.0f;
}

// The window spans rows row − 1 … row + 5: it moves on only while its last row stays in the map,
// and back only while its first row does.
bool RowCanAdvance(int row, int rowCount) { return row + 6 < rowCount; }
bool RowCanRetreat(int row) { return row - 2 >= 0; }

// The window spans columns column − 1 … column + 1.
void ShiftColumns(GameWorld& world, int columnCount) {
  if (BeforeCell(world.ScrollX) && world.MapColumn + 1 < columnCount - 1) {
    world.MapColumn += 1;
    world.ScrollX = 0.0f;
  }
  if (BeyondCell(world.ScrollX) && world.MapColumn - 1 > 0) {
    world.MapColumn -= 1;
    world.ScrollX = 0.0f;
  }
}

// The base scrolls forward with growing ScrollZ.
void ShiftBaseRows(GameWorld& world) {
  if (BeforeCell(world.ScrollZ)) {
    if (RowCanRetreat(world.BaseRow)) {
      world.BaseRow -= 1;
      world.ScrollZ = 0.0f;
    }
  } else if (BeyondCell(world.ScrollZ) && RowCanAdvance(world.BaseRow, kBaseRows)) {
    world.BaseRow += 1;
    world.ScrollZ = 0.0f;
  }
}

// The town scrolls forward with falling ScrollY.
void ShiftTownRows(GameWorld& world) {
  if (BeforeCell(world.ScrollY)) {
    if (RowCanAdvance(world.TownRow, kTownRows)) {
      world.TownRow += 1;
      world.ScrollY = 0.0f;
    }
  } else if (BeyondCell(world.ScrollY) && RowCanRetreat(world.TownRow)) {
    world.TownRow -= 1;
    world.ScrollY = 0.0f;
  }
}

}  // namespace

void CheckBaseScrollWindow(GameWorld& world) {
  ShiftColumns(world, kBaseColumns);
  FoldToZero(world.ScrollY);
  ShiftBaseRows(world);
}

void CheckTownScrollWindow(GameWorld& world) {
  if (IsTownCameraFar(world)) {
    FoldToZero(world.ScrollX);
    FoldToZero(world.ScrollY);
    FoldToZero(world.ScrollZ);
    return;
  }
  ShiftColumns(world, kTownColumns);
  ShiftTownRows(world);
  FoldToZero(world.ScrollZ);
}

bool IsTownCameraFar(const GameWorld& world) {
  return world.CameraDepth + kCameraDepthToZ < kFarCameraZ;
}
