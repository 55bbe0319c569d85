// The stage's own globals outside the game record: the clock of the interlude, which counts
// down while the ship rises out of the base and is put back to 0 when the town run begins.
#pragma once

struct StageGlobals {
  float InterludeTimer;  // 0 down to −140
};

extern StageGlobals TheStageGlobals;

// Hands every member to visit(name, member) under its own name, for the state dump.
template <typename Visit>
void VisitStageGlobals(StageGlobals& g, Visit&& visit) {
  visit("InterludeTimer", g.InterludeTimer);
}
