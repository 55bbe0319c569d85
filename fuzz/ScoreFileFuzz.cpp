// The ranking from whatever Score.dat holds: what is kept can be a real game's entry, the places
// past the file's whole entries are empty, and a new score still finds its place.
#include <algorithm>
#include <span>

#include "FuzzCheck.h"
#include "gfx/AssetSlots.h"
#include "scenes/ScoreFile.h"

namespace {

bool CanBeKept(const RankEntry& entry) {
  const bool ship = entry.shipModel == 0 || entry.shipModel == MeshSlot::FirstShip ||
                    entry.shipModel == MeshSlot::SecondShip;
  return ship && entry.points >= 0 && entry.isNew == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RankEntry table[kRankCount];
  for (RankEntry& entry : table) entry = {MeshSlot::SecondShip, 1, 1};
  ReadScoreBytes(std::span(data, size), table);

  const std::size_t wholeEntries = std::min<std::size_t>(size, kScoreFileBytes) / kRankEntryBytes;
  for (std::size_t i = 0; i < kRankCount; ++i) {
    Require(CanBeKept(table[i]), "every entry read can be a real one");
    if (i >= wholeEntries) Require(table[i] == RankEntry{}, "places past the file are empty");
  }

  const std::int32_t points = PointsOfScore(size > 0 ? data[0] * 1000 : 1);
  const int place = InsertScore(table, MeshSlot::FirstShip, points);
  Require(place >= -1 && place < kRankCount, "a new score goes in at a place or nowhere");
  if (place >= 0) {
    Require(table[place] == RankEntry{MeshSlot::FirstShip, points, 1}, "the new entry is marked");
  }
  return 0;
}
