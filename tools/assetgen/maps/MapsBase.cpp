// The base run: 50 rows, one every 51 frames, about 2550 frames in all. The middle column is the
// trench the ship follows: structure cells with their lamps, a door line every six rows, a turret
// hall every twelve, and the machinery pressing in from alternate sides. The side columns flank it
// with machinery on their outer sides, broken by dark floor cells so the lamps do not march in
// step. The last row is a plain corridor cell, the way out.
#include "maps/MapsLayout.h"

namespace {

constexpr std::int32_t kFloor = -3, kCorridor = 10, kStructure = 11, kTurretHall = 12,
                       kFlankedRight = 13, kFlankedLeft = 14;

std::int32_t MiddleColumn(int row) {
  if (row == kBaseRows - 1) return kCorridor;
  if (row % 12 == 0) return kTurretHall;
  switch (row % 6) {
    case 3: return kFloor;  // the doors close here
    case 2: return (row / 6) % 2 == 0 ? kFlankedRight : kFlankedLeft;
    default: return kStructure;
  }
}

std::int32_t LeftColumn(int row) {
  if (row % 4 == 2) return kFloor;
  return row % 8 == 5 ? kStructure : kFlankedLeft;
}

std::int32_t RightColumn(int row) {
  if (row % 4 == 0) return kFloor;
  return row % 8 == 1 ? kStructure : kFlankedRight;
}

}  // namespace

std::vector<std::int32_t> BaseMapCells() {
  std::vector<std::int32_t> cells;
  for (int row = 0; row < kBaseRows; ++row) {
    cells.push_back(LeftColumn(row));
    cells.push_back(MiddleColumn(row));
    cells.push_back(RightColumn(row));
  }
  return cells;
}
