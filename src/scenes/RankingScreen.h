// The ranking: one entry per place, which is also the record of the score file, and the
// ranking scene's own three counters.
#pragma once

#include <cstdint>

// Written to the score file as it is in memory: three little-endian int32, 12 bytes.
struct RankEntry {
  std::int32_t shipModel;  // 25 or 27; 0 in a fresh table
  std::int32_t points;     // Score × 100
  std::int32_t isNew;      // 1 for the entry the latest submission inserted

  bool operator==(const RankEntry&) const = default;
};
static_assert(sizeof(RankEntry) == 12, "the score file holds 12-byte records");

inline constexpr int kRankCount = 10;

struct RankingScreen {
  std::int32_t slide;    // row offset, 0–500 in steps of 2
  std::int32_t fade;     // fade-out alpha, 0–255 in steps of 3
  std::int32_t leaving;  // 1 once Enter has been accepted
};

template <typename Visit>
void VisitRankEntry(RankEntry& e, Visit&& visit) {
  visit("shipModel", e.shipModel);
  visit("points", e.points);
  visit("isNew", e.isNew);
}

template <typename Visit>
void VisitRankingScreen(RankingScreen& r, Visit&& visit) {
  visit("slide", r.slide);
  visit("fade", r.fade);
  visit("leaving", r.leaving);
}
