// The enemies' plain globals: the counters that give every unit and every shot its id. Ids start
// at 1 and are never reused or reset, so an id names one unit or shot for the whole run.
#pragma once

#include <cstdint>

struct EnemyGlobals {
  std::int32_t LastUnitId;  // the id of the unit spawned last; 0 before the first
  std::int32_t LastShotId;
};

extern EnemyGlobals TheEnemyGlobals;

template <typename Visit>
void VisitEnemyGlobals(EnemyGlobals& g, Visit&& visit) {
  visit("LastUnitId", g.LastUnitId);
  visit("LastShotId", g.LastShotId);
}
