#include "enemy/EnemyRoutines.h"
#include "game/GameContext.h"

// The two fighting stages' timetables of waves, counted on their own clocks.
void RunStageScript0(GameContext&) {}
void RunStageScript2(GameContext&) {}
