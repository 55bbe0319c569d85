// The town run, 150 rows of 10 columns, one row every 51 frames while the director moves forward.
// The window starts on columns 3–5 (MapColumn 4), and drifts right in step 6 and left in step 9,
// so columns 1–8 are all seen. The avenue of every town tile runs along column 4's line of
// tiles; the two sea crossings carry it on a bridge in column 4:
//
//   rows   0– 27  downtown, then houses and parks toward the shore
//   row      28   the shore (sea ahead), a harbour bridgehead in column 4
//   rows  29– 44  the bay, crossed by the bridge, an island in columns 6–8 (seen in the drift right)
//   row      45   the far shore, and the market by the harbour
//   rows  46– 95  market, apartments, houses and a park belt
//   rows  96–104  a second, narrower bay with its bridge
//   rows 105–149  the new town's towers, seen last and then from above
#include "maps/MapsLayout.h"

#include <array>

namespace {

constexpr std::int32_t kSea = -1, kDowntown = 0, kHouses = 1, kPark = 2, kApartments = 3,
                       kMarket = 4, kBeachAhead = 5, kBeachBehind = 6, kHarbourAhead = 7,
                       kHarbourBehind = 8, kBridge = 9;
constexpr int kBridgeColumn = 4;

// A fixed, well-mixed choice among a district's tiles for each cell.
std::int32_t Pick(int row, int column, const std::array<std::int32_t, 4>& tiles) {
  std::uint32_t h = std::uint32_t(row) * 2654435761u ^ std::uint32_t(column) * 40503u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return tiles[h % tiles.size()];
}

std::int32_t Town(int row, int column) {
  if (row < 13) return Pick(row, column, {kDowntown, kDowntown, kApartments, kDowntown});
  if (row < 28) return Pick(row, column, {kHouses, kPark, kApartments, kHouses});
  if (row < 51) return Pick(row, column, {kMarket, kMarket, kApartments, kHouses});
  if (row < 71) return Pick(row, column, {kApartments, kHouses, kApartments, kMarket});
  if (row < 96) return Pick(row, column, {kPark, kHouses, kPark, kHouses});
  return Pick(row, column, {kDowntown, kApartments, kDowntown, kDowntown});
}

std::int32_t Bay(int row, int column, int shoreBehind, int shoreAhead) {
  if (row == shoreBehind) return column == kBridgeColumn ? kHarbourAhead : kBeachAhead;
  if (row == shoreAhead) return column == kBridgeColumn ? kHarbourBehind : kBeachBehind;
  if (column == kBridgeColumn) return kBridge;
  return kSea;
}

std::int32_t Cell(int row, int column) {
  if (row >= 28 && row <= 45) {
    // The island: a shore facing back over the bay, then one facing ahead.
    if (column >= 6 && column <= 8 && row == 36) return kBeachBehind;
    if (column >= 6 && column <= 8 && row == 37) return kBeachAhead;
    return Bay(row, column, 28, 45);
  }
  if (row >= 96 && row <= 104) return Bay(row, column, 96, 104);
  return Town(row, column);
}

}  // namespace

std::vector<std::int32_t> TownMapCells() {
  std::vector<std::int32_t> cells;
  for (int row = 0; row < kTownRows; ++row) {
    for (int column = 0; column < kTownColumns; ++column) cells.push_back(Cell(row, column));
  }
  return cells;
}
