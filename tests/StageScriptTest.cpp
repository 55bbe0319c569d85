/*
 * Tests for the two stage scripts, driven through the WorldTest fixture: a test sets scriptClock0
 * or scriptClock2, calls RunStageScript0 or RunStageScript2 once, and then reads what the call
 * left in the world's enemy list or explosion list. RunAt clears the enemies first, so each check
 * sees only the units of one event. The event table records each unit's place, mesh, movement,
 * fire mode and fire timetable in spawn order, and later tests check the fields that differ
 * between bosses, between clocks and within a row. The clock test shows that repeated calls
 * advance the stage-0 clock by one per call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "WorldFixture.h"

namespace {

// The move kind and the fire mode by their numbers, as the state dump writes them.
struct Spawned {
  // Compared exactly against the unit's pos.x and pos.y, so these must be the exact float values
  // the script assigns.
  float x, y;
  // start, end and interval are checked against fireStart, fireEnd and fireInterval; moveKind and
  // fireMode are compared after casting the unit's enums to int.
  int mesh, moveKind, fireMode, start, end, interval;
};

// One script event: which script runs (0, or anything else for script 2), the clock value it runs
// at, and the units it is expected to spawn.
struct EventCase {
  int stage, clock;
  std::vector<Spawned> units;  // in spawn order
};

// Reuses the fixture's world and context; each RunAt overwrites the chosen script clock, so tests
// need not restore it.
class StageScripts : public WorldTest {
 protected:
  // Runs the stage's script once with its clock at `clock`: the event of that clock.
  std::vector<EnemyUnit*> RunAt(int stage, int clock) {
    // Without this, units from an earlier RunAt would still be on the list and would shift every
    // index in the comparison.
    ClearEnemies(World());
    GameContext ctx = Context();
    // Only stage 0 selects script 0; every other value, here only 2, runs script 2 and sets its
    // clock.
    if (stage == 0) {
      World().scriptClock0 = clock;
      RunStageScript0(ctx);
    } else {
      World().scriptClock2 = clock;
      RunStageScript2(ctx);
    }
    std::vector<EnemyUnit*> units;
    // enemyHead is only the list's anchor; the spawned units start at its next link and are
    // collected in list order, which the cases treat as spawn order.
    for (EnemyUnit* u = World().enemyHead.next; u; u = u->next) units.push_back(u);
    return units;
  }
};

// Each event's units, in the order they are spawned, with their places, meshes, movements,
// fire modes and timetables.
TEST_F(StageScripts, EventsSpawnTheirUnitsInOrder) {
  // Each unit row follows the field order of Spawned: x, y, mesh, moveKind, fireMode, fireStart,
  // fireEnd, fireInterval.
  const EventCase cases[] = {
      {0, 20, {{-10, 25, 58, 1, 2, 10, 250, 50}, {-10, 35, 58, 1, 2, 10, 250, 50},
               {-10, 45, 58, 1, 2, 10, 250, 50}, {-10, 55, 58, 1, 2, 10, 250, 50}}},
      {0, 420, {{5, 25, 58, 1, 3, 30, 200, 50}, {5, 35, 54, 1, 0, 30, 200, 50},
                {5, 45, 58, 1, 3, 30, 200, 50}, {5, 55, 54, 1, 0, 30, 200, 50}}},
      {0, 720, {{15, 25, 56, 5, 4, 21, 100, 80}, {35, 25, 54, 5, 5, 101, 200, 90},
                {55, 45, 56, 5, 4, 51, 200, 80}}},
      {0, 921, {{-15, 25, 56, 5, 4, 1, 100, 80}, {-35, 25, 54, 5, 5, 1, 100, 90},
                {-55, 45, 56, 5, 4, 120, 250, 80}}},
      {0, 1021, {{-15, 25, 56, 5, 4, 21, 100, 80}, {15, 25, 56, 5, 4, 21, 100, 80}}},
      {2, 20, {{15, 18, 57, 1, 4, 25, 100, 180}, {-15, 20.5f, 57, 1, 4, 25, 100, 180}}},
      {2, 60, {{15, -3, 57, 1, 0, 0, 0, 0}, {-15, 0.5f, 57, 1, 0, 0, 0, 0}}},
      {2, 90, {{-4.5f, 25, 54, 8, 6, 1, 400, 10}, {4.5f, 25, 54, 8, 6, 1, 400, 10}}},
      {2, 710, {{-15, 25, 57, 1, 3, 30, 150, 170}, {-20, 22, 57, 1, 3, 20, 150, 170},
                {-25, 19, 57, 1, 3, 10, 150, 170}, {15, 25, 57, 1, 3, 30, 150, 170},
                {20, 22, 57, 1, 3, 20, 150, 170}, {25, 19, 57, 1, 3, 10, 150, 170}}},
      {2, 1000, {{0, 30, 55, 6, 5, 1, 100000, 50}}},
      {2, 3420, {{-5, 25, 56, 8, 0, 0, 0, 0}, {5, 25, 56, 8, 0, 0, 0, 0}}},
      {2, 4100, {{15, 12, 57, 1, 5, 1, 100, 100}, {-15, 15.5f, 57, 1, 5, 1, 100, 100}}},
      {2, 4500, {{-15, -5.5f, 57, 1, 5, 1, 100, 100}}},
      {2, 5000, {{55, -45, 58, 5, 3, 50, 200, 50}}},
      {2, 5520, {{-20, -35, 56, 5, 5, 1, 100, 100}}},
      {2, 5540, {{20, 0, 58, 5, 5, 1, 100, 100}}},
      {2, 6100, {{20, 0, 56, 5, 5, 1, 100, 100}, {20, 0, 56, 5, 5, 1, 100, 100},
                 {20, 0, 56, 5, 5, 1, 100, 100}, {20, 0, 56, 5, 5, 1, 100, 100},
                 {20, 0, 56, 5, 5, 1, 100, 100}, {20, 0, 56, 5, 5, 1, 100, 100}}},
      {2, 8000, {{0, -80, 51, 9, 0, 1, 0, 100}}},
  };
  for (const EventCase& c : cases) {
    const std::vector<EnemyUnit*> units = RunAt(c.stage, c.clock);
    // ASSERT rather than EXPECT, so a count mismatch stops the case before the loop below indexes
    // past the shorter vector.
    ASSERT_EQ(units.size(), c.units.size()) << "stage " << c.stage << " clock " << c.clock;
    for (std::size_t i = 0; i < units.size(); ++i) {
      const EnemyUnit& u = *units[i];
      const Spawned& e = c.units[i];
      // Tags every failure below with its stage, clock and unit index, because the same fields
      // repeat for dozens of units.
      SCOPED_TRACE("stage " + std::to_string(c.stage) + " clock " + std::to_string(c.clock) +
                   " unit " + std::to_string(i));
      EXPECT_EQ(u.pos.x, e.x);
      EXPECT_EQ(u.pos.y, e.y);
      EXPECT_EQ(u.mesh, e.mesh);
      EXPECT_EQ(static_cast<int>(u.moveKind), e.moveKind);
      EXPECT_EQ(static_cast<int>(u.fireMode), e.fireMode);
      EXPECT_EQ(u.fireStart, e.start);
      EXPECT_EQ(u.fireEnd, e.end);
      EXPECT_EQ(u.fireInterval, e.interval);
    }
  }
}

TEST_F(StageScripts, UnitsAreOrdinaryUnlessTheyAreBosses) {
  // Each pair is a stage and a clock whose units are all expected to have the ordinary defaults
  // checked below.
  for (const auto& [stage, clock] : {std::pair{0, 150}, {2, 4600}, {2, 6650}}) {
    for (const EnemyUnit* u : RunAt(stage, clock)) {
      EXPECT_STREQ(u->name, "Enemy");
      EXPECT_EQ(u->age, 1);
      EXPECT_EQ(u->hp, 100);
      EXPECT_EQ(u->pos.z, 0.0f);
      EXPECT_EQ(u->rot, D3DXVECTOR3());
    }
  }
  // Taking [0] relies on this event spawning exactly one unit, which the event table above
  // confirms for stage 2, clock 1000.
  const EnemyUnit& mid = *RunAt(2, 1000)[0];
  EXPECT_STREQ(mid.name, "BOSS");
  EXPECT_EQ(mid.hp, 7000);
  EXPECT_FLOAT_EQ(mid.shotTemplate.countMinus1, 14);
  EXPECT_FLOAT_EQ(mid.shotTemplate.spread, 20);
  EXPECT_EQ(mid.shotTemplate.followers, 1);
  const EnemyUnit& last = *RunAt(2, 8000)[0];
  EXPECT_STREQ(last.name, "LAST_BOSS");
  EXPECT_EQ(last.hp, 10000);
  EXPECT_EQ(last.pos.z, 80.0f);
}

// The rows whose units differ from one clock to the next, or within a row.
TEST_F(StageScripts, PerClockVariantsOfThePatterns) {
  // Clock 90 spawns two units of one row; they differ in state, turnRate and countMinus1 even
  // though the table shows them alike.
  std::vector<EnemyUnit*> u = RunAt(2, 90);
  EXPECT_EQ(u[0]->state, 1);  // the left one mirrored
  EXPECT_EQ(u[1]->state, 0);
  EXPECT_FLOAT_EQ(u[0]->shotTemplate.turnRate, 21);
  EXPECT_FLOAT_EQ(u[1]->shotTemplate.turnRate, 41);
  EXPECT_FLOAT_EQ(u[0]->shotTemplate.countMinus1, 5);
  u = RunAt(2, 120);
  EXPECT_FLOAT_EQ(u[1]->shotTemplate.turnRate, 21);
  EXPECT_FLOAT_EQ(u[1]->shotTemplate.countMinus1, 3);

  // Six units, where only index 3 fires one extra shot.
  u = RunAt(2, 6300);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(u[i]->shotTemplate.countMinus1, i == 3 ? 4 : 3) << i;
    EXPECT_EQ(u[i]->mesh, 57);
  }
  // Six units at one place, where only index 4 has the wider spread.
  u = RunAt(2, 7300);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(u[i]->shotTemplate.spread, i == 4 ? 50 : 40) << i;
    EXPECT_FLOAT_EQ(u[i]->shotTemplate.countMinus1, 0);
    EXPECT_EQ(u[i]->mesh, 53);
    EXPECT_EQ(u[i]->pos, D3DXVECTOR3(0, 25, 0));
  }
  EXPECT_EQ(RunAt(2, 4000)[0]->fireInterval, 90);
  EXPECT_EQ(RunAt(2, 4400)[0]->fireInterval, 100);
  EXPECT_EQ(RunAt(2, 30)[0]->fireStart, 55);
  EXPECT_EQ(RunAt(2, 40)[0]->fireMode, FireMode::None);

  u = RunAt(2, 6600);
  EXPECT_EQ(u[0]->shotTemplate.graphic, ShotGraphic::Crescent);
  EXPECT_EQ(u[0]->pos.x, -10);
  EXPECT_EQ(u[4]->shotTemplate.graphic, ShotGraphic::BlueRedBolt);
  EXPECT_EQ(u[4]->pos.x, 10);

  // Clocks 720 and 721 give the first unit different shot speeds.
  u = RunAt(0, 720);
  EXPECT_FLOAT_EQ(u[0]->shotTemplate.speed, 0.6f);
  EXPECT_FLOAT_EQ(u[1]->shotTemplate.countMinus1, 7);
  EXPECT_FLOAT_EQ(u[1]->shotTemplate.spread, 40);
  EXPECT_EQ(u[1]->shotTemplate.followers, 20);
  EXPECT_EQ(u[1]->shotTemplate.flag, 10);
  EXPECT_FLOAT_EQ(u[1]->paramB, 3);
  EXPECT_FLOAT_EQ(u[1]->paramC, 7);
  EXPECT_FLOAT_EQ(RunAt(0, 721)[0]->shotTemplate.speed, 0.5f);
}

// The first wave of the base run comes on the 171st call, 130 calls later the next; each call
// advances the clock once and runs at most the event of the value it had.
TEST_F(StageScripts, TheClocksRunOneEventACall) {
  // The clocks keep whatever values the fixture gave them; the loop below relies on those starting
  // values.
  GameContext ctx = Context();
  int call = 0;
  std::vector<int> callsWithUnits;
  int units = 0;
  while (call < 310) {
    RunStageScript0(ctx);
    ++call;
    const int now = CountAfter(World().enemyHead);
    // Nothing clears the list inside this loop, so a change in the count marks a call that spawned
    // units.
    if (now != units) callsWithUnits.push_back(call);
    units = now;
  }
  // The 310 calls leave scriptClock0 at 160, so it started at −150. Call 171 then runs clock 20,
  // the first event in the table, and call 301 runs clock 150.
  EXPECT_EQ(callsWithUnits, (std::vector<int>{171, 301}));
  EXPECT_EQ(World().scriptClock0, 160);
  EXPECT_EQ(World().scriptClock2, -20);  // the town run's clock waits for the town run
  // Clearing the list and setting clock 720 isolates two single calls.
  ClearEnemies(World());
  World().scriptClock0 = 720;
  RunStageScript0(ctx);
  EXPECT_EQ(CountAfter(World().enemyHead), 3);  // 720's squad, not 721's yet
  RunStageScript0(ctx);
  // The second call runs clock 721 and adds three more units, giving 3 + 3 = 6.
  EXPECT_EQ(CountAfter(World().enemyHead), 6);
}

// Twenty explosions anywhere in the field, in front of and behind the play plane.
TEST_F(StageScripts, ABurstScattersTwentyExplosions) {
  // Each of these clocks is expected to produce the same burst.
  for (int clock : {1900, 1950, 2000, 2150, 2200}) {
    World().scriptClock0 = clock;
    GameContext ctx = Context();
    RunStageScript0(ctx);
    ASSERT_EQ(CountAfter(World().ExplosionList), 20) << clock;
    for (const EffectNode* e = World().ExplosionList.next; e; e = e->next) {
      // The bounds are inclusive, so x is allowed anywhere from −12 to 11.
      EXPECT_TRUE(e->x >= -12 && e->x <= 11) << e->x;
      EXPECT_TRUE(e->y >= -20 && e->y <= 19) << e->y;
      EXPECT_TRUE(e->z >= -10 && e->z <= 9) << e->z;
      EXPECT_TRUE(e->size >= 5 && e->size <= 9) << e->size;
      EXPECT_EQ(e->period, 1);
      EXPECT_EQ(e->texture, 58);
    }
    EXPECT_EQ(CountAfter(World().enemyHead), 0);
    // Emptying the explosion list lets the next clock's count of 20 include only its own burst.
    FreeExplosions(World());
  }
}

}  // namespace
