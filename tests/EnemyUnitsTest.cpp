/*
 * Tests the enemy unit list. SpawnEnemy appends to World().enemyHead, the Make...Move builders
 * fill a template unit that is passed with a position to the fixture's Unit, and UpdateEnemies
 * moves units and drops those that leave the box. Further tests cover removal by id, the name
 * queries, lock-on picking and ResetEnemies. Movement tests advance through Frames and compare
 * positions and headings with worked numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "WorldFixture.h"

namespace {

class EnemyUnits : public WorldTest {
 protected:
  // Runs n UpdateEnemies passes on one context.
  void Frames(int n) {
    GameContext ctx = Context();
    for (int i = 0; i < n; ++i) UpdateEnemies(ctx);
  }
};

TEST_F(EnemyUnits, SpawnCopiesTheMovementAndTheShotTemplateAndAppendsInOrder) {
  EnemySpawn spawn{.mesh = 54,
                   .hp = 100,
                   .age = 1,
                   .pos = {-4.5f, 25, 0},
                   .fireStart = 1,
                   .fireEnd = 400,
                   .fireInterval = 10};
  spawn.moveKind = MakeMeanderMove(spawn.move, 0.15f, 30, 1, 5, 1, 2);
  spawn.move.rangeX = 12;
  spawn.move.refill = 2;
  spawn.fireMode = MakeRotatingFan(
      spawn.shot,
      {.count = 6, .spread = 8, .step = 21, .speed = 0.3f, .graphic = ShotGraphic::GreenBolt});
  EnemyUnit* first = SpawnEnemy(World(), spawn);
  // The second spawn copies the first and overrides name, mesh, hp, age, position, rotation, fire
  // end and interval. Both units must keep their own values, linked in spawn order with
  // consecutive ids.
  EnemySpawn boss = spawn;
  boss.name = "BOSS";
  boss.mesh = 55;
  boss.hp = 7000;
  boss.age = 7;
  boss.pos = {1, 2, 3};
  boss.rot = {10, 20, 30};
  boss.fireEnd = 100000;
  boss.fireInterval = 50;
  EnemyUnit* second = SpawnEnemy(World(), boss);
  ASSERT_EQ(World().enemyHead.next, first);
  ASSERT_EQ(first->next, second);
  EXPECT_EQ(second->id, first->id + 1);
  // A spawn without a name is given Enemy.
  EXPECT_STREQ(first->name, "Enemy");
  EXPECT_EQ(first->moveKind, MoveKind::Meander);
  EXPECT_EQ(first->fireMode, FireMode::RotatingFan);
  // The meander builder's values land in the unit's own fields: heading 270, turn rate 5, and the
  // 30 as paramD.
  EXPECT_FLOAT_EQ(first->heading, 270);
  EXPECT_FLOAT_EQ(first->turnRate, 5);
  EXPECT_FLOAT_EQ(first->paramD, 30);
  EXPECT_EQ(first->state, 1);
  EXPECT_EQ(first->rangeX, 12);
  EXPECT_EQ(first->refill, 2);
  EXPECT_FLOAT_EQ(first->shotTemplate.spread, 8);
  // A fan of 6 is stored as countMinus1 5.
  EXPECT_FLOAT_EQ(first->shotTemplate.countMinus1, 5);
  EXPECT_EQ(second->age, 7);
  // maxHp starts equal to hp; scale and alpha start at 1.
  EXPECT_EQ(second->maxHp, 7000);
  EXPECT_EQ(second->hp, 7000);
  EXPECT_EQ(second->pos, D3DXVECTOR3(1, 2, 3));
  EXPECT_EQ(second->rot, D3DXVECTOR3(10, 20, 30));
  EXPECT_EQ(second->scale, D3DXVECTOR3(1, 1, 1));
  EXPECT_EQ(second->alpha, 1.0f);
  EXPECT_STREQ(second->name, "BOSS");
  EXPECT_EQ(second->fireEnd, 100000);
}

// Speed 0.15 heading 270: 0.15 a frame down on the first 98 updates, 0.195 from age 100 on.
TEST_F(EnemyUnits, AStraightUnitSpeedsUpAtAgeOneHundred) {
  EnemyUnit move{};
  EnemyUnit* u = Unit(move, MakeStraightMove(move, 0.15f, 270), 0, 50);
  float y = 50;
  for (int update = 1; update <= 101; ++update) {
    Frames(1);
    // 0.195 is 0.15 × 1.3, and update 99 is the first faster one.
    const float step = update < 99 ? 0.15f : 0.195f;
    EXPECT_NEAR(y - u->pos.y, step, 1e-4f) << "update " << update;
    y = u->pos.y;
  }
  EXPECT_NEAR(u->pos.x, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(u->rot.z, 360);
  // Each update adds 3 to rot.y: 303 after 101 updates.
  EXPECT_FLOAT_EQ(u->rot.y, 3 * 101);
}

// Arrival is tested before the move: a unit spawned on its point arrives on its first update,
// faces the player for its wait, then retreats straight away from where the player was.
TEST_F(EnemyUnits, AWaypointUnitArrivesWaitsFacingThePlayerThenRetreats) {
  Ship().x = 0;
  Ship().y = -10;
  EnemyUnit move{};
  // The player is below at (0, −10), and the unit starts on its own point (0, 10) with wait 3.
  EnemyUnit* u = Unit(move, MakeWaypointMove(move, 0.35f, 0, 10, 3), 0, 10);
  Frames(1);
  EXPECT_EQ(u->state, 1);
  EXPECT_EQ(u->pos, D3DXVECTOR3(0, 10, 0));
  // Straight down, in the game's degrees: its pi is 3.14, so −90° reads as a little over.
  EXPECT_NEAR(u->heading, 360 - 90 * 3.14159265f / 3.14f, 1e-3f);
  // Two more updates leave it where it is.
  Frames(2);
  EXPECT_EQ(u->pos, D3DXVECTOR3(0, 10, 0));
  EXPECT_FLOAT_EQ(u->paramA, 3);
  // The next update moves it 0.35 up, directly away from the player.
  Frames(1);
  EXPECT_NEAR(u->pos.y, 10.35f, 1e-4f);  // straight up, away from the player below
  EXPECT_NEAR(u->pos.x, 0.0f, 1e-3f);
}

TEST_F(EnemyUnits, AWaypointUnitFliesToItsPointAndFacesThePlayerOnTheWay) {
  Ship().x = 0;
  Ship().y = -18;
  EnemyUnit move{};
  // The unit goes from (15, 25) towards (10, 10), about 15.8 away. At 0.35 a frame that is roughly
  // 45 frames, so arrival within 1 of the point must come well under 60.
  EnemyUnit* u = Unit(move, MakeWaypointMove(move, 0.35f, 10, 10, 100), 15, 25);
  Frames(1);
  const float a = std::atan2(10.0f - 25.0f, 10.0f - 15.0f);
  EXPECT_FLOAT_EQ(u->pos.x, 15 + std::cos(a) * 0.35f);
  EXPECT_FLOAT_EQ(u->pos.y, 25 + std::sin(a) * 0.35f);
  EXPECT_EQ(u->state, 0);
  int frames = 1;
  while (u->state == 0 && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(u->pos.x, 10, 1.0f);
  EXPECT_NEAR(u->pos.y, 10, 1.0f);
  EXPECT_LT(frames, 60);
}

struct MeanderStep {
  int frame;
  float heading, x, y;
};

// Turn 5 from 270 to 360 in 18 frames, the last of which already moves one step; a leg runs 30
// frames counting that one. Mirrored units turn the other way.
TEST_F(EnemyUnits, AMeanderTurnsInStepsAndRunsItsLegs) {
  for (int mirror : {0, 1}) {
    // Detaches any earlier unit so this loop's unit is the only one in the list.
    World().enemyHead.next = nullptr;
    EnemyUnit move{};
    EnemyUnit* u = Unit(move, MakeMeanderMove(move, 0.15f, 30, mirror, 5, 1, 2), 0, 10);
    const float side = mirror ? -1.0f : 1.0f;
    const float turned = mirror ? 180.0f : 360.0f;
    // Unmirrored, the heading is 275 at frame 1, 355 at 17, and 360 at 18 with the first 0.15 step
    // in x. Thirty moving frames reach x 4.5 at frame 47. The turn back begins at 48, and by 65
    // the heading is 270 and y is 9.7. Mirrored, headings run from 265 down to 180 and x goes
    // negative.
    const MeanderStep expected[] = {
        {1, mirror ? 265.0f : 275.0f, 0, 10},
        {17, mirror ? 185.0f : 355.0f, 0, 10},
        {18, turned, side * 0.15f, 10},
        {47, turned, side * 0.15f * 30, 10},
        {48, mirror ? 185.0f : 355.0f, side * 0.15f * 30, 10},  // the next turn, back down
        {65, 270, side * 4.5f, 10 - 0.3f},
    };
    int frame = 0;
    for (const MeanderStep& e : expected) {
      Frames(e.frame - frame);
      frame = e.frame;
      EXPECT_FLOAT_EQ(u->heading, e.heading) << "mirror " << mirror << " frame " << e.frame;
      EXPECT_NEAR(u->pos.x, e.x, 1e-4f) << "mirror " << mirror << " frame " << e.frame;
      EXPECT_NEAR(u->pos.y, e.y, 1e-4f) << "mirror " << mirror << " frame " << e.frame;
    }
    EXPECT_EQ(u->leg, 1);
    ClearEnemies(World());
  }
}

// A unit is dropped when it is strictly beyond 100 in x or y at the end of its update.
TEST_F(EnemyUnits, AUnitIsRemovedOnlyStrictlyBeyondTheBox) {
  const struct {
    float x, y, heading;
    bool stays;
  } cases[] = {{0, 99.85f, 90, true}, {0, 100.35f, 90, false}, {0, -99.85f, 270, true},
               {0, -100.35f, 270, false}, {99.85f, 0, 0, true}, {-100.35f, 0, 180, false}};
  for (const auto& c : cases) {
    EnemyUnit move{};
    Unit(move, MakeStraightMove(move, 0.15f, c.heading), c.x, c.y);
    Frames(1);
    EXPECT_EQ(CountAfter(World().enemyHead), c.stays ? 1 : 0) << c.x << ", " << c.y;
    ClearEnemies(World());
  }
}

TEST_F(EnemyUnits, RemovingByIdFreesOnlyThatUnitAndNeverTheHead) {
  EnemyUnit move{};
  EnemyUnit* a = Unit(move, MoveKind::Straight, 0, 0);
  EnemyUnit* b = Unit(move, MoveKind::Straight, 1, 0);
  const int bId = b->id;
  // RemoveEnemy returns the node before the removed one, or the head when nothing is removed; the
  // head is never freed, even when its id is asked for.
  EXPECT_EQ(RemoveEnemy(World(), 0), &World().enemyHead);  // the head's own id
  EXPECT_EQ(RemoveEnemy(World(), 99999), &World().enemyHead);
  EXPECT_EQ(CountAfter(World().enemyHead), 2);
  EXPECT_EQ(RemoveEnemy(World(), bId), a);
  EXPECT_EQ(CountAfter(World().enemyHead), 1);
  EXPECT_EQ(World().enemyHead.next, a);
  EXPECT_STREQ(World().enemyHead.name, "HEAD");
}

TEST_F(EnemyUnits, QueriesFindTheBossCountNamesAndTheLastBoss) {
  float x = 7, y = 7, z = 7;
  // With no unit named BOSS it returns false and leaves the outputs as they were.
  EXPECT_FALSE(FindBossPosition(World(), x, y, z));
  EXPECT_EQ(x, 7.0f);
  const EnemySpawn part{.name = "BOSS_BIT", .mesh = 53, .hp = 1, .age = 1, .pos = {1, 1, 1}};
  SpawnEnemy(World(), part);
  SpawnEnemy(World(), {.name = "BOSS", .mesh = 55, .hp = 1, .age = 1, .pos = {2, 3, 4}});
  SpawnEnemy(World(), part);
  // Only the exact name BOSS is found; the two BOSS_BIT units around it are passed over.
  EXPECT_TRUE(FindBossPosition(World(), x, y, z));
  EXPECT_EQ(D3DXVECTOR3(x, y, z), D3DXVECTOR3(2, 3, 4));
  EXPECT_EQ(CountEnemiesNamed(World(), "BOSS_BIT"), 2);
  // Names must match whole, so BOSSBIT finds nothing.
  EXPECT_EQ(CountEnemiesNamed(World(), "BOSSBIT"), 0);
  EXPECT_EQ(IsLastBossPresent(World()), 0);
  // A unit named LAST_BOSS makes the query return 1.
  SpawnEnemy(World(), {.name = "LAST_BOSS", .mesh = 51, .hp = 1, .age = 1});
  EXPECT_EQ(IsLastBossPresent(World()), 1);
}

TEST_F(EnemyUnits, TheLockOnTakesTheGreatestBearingOnScreen) {
  // The ship is at the origin, and (15, 5) and (0, −25) are off screen. Of (5, 5) at 45° and (−5,
  // 5) at 135°, the larger bearing wins. (8, 0) at exactly 0° is passed over, and (5, −0.5), just
  // under 360°, beats them all.
  Ship().x = 0;
  Ship().y = 0;
  EXPECT_EQ(PickLockOnTarget(World()), nullptr);
  EnemyUnit move{};
  Unit(move, MoveKind::Straight, 15, 5);   // off screen
  Unit(move, MoveKind::Straight, 0, -25);  // off screen
  EXPECT_EQ(PickLockOnTarget(World()), nullptr);
  Unit(move, MoveKind::Straight, 5, 5);
  EnemyUnit* left = Unit(move, MoveKind::Straight, -5, 5);
  EXPECT_EQ(PickLockOnTarget(World()), left);
  Unit(move, MoveKind::Straight, 8, 0);  // bearing exactly 0 is never chosen
  EXPECT_EQ(PickLockOnTarget(World()), left);
  EnemyUnit* belowRight = Unit(move, MoveKind::Straight, 5, -0.5f);  // bearing just under 360
  EXPECT_EQ(PickLockOnTarget(World()), belowRight);
}

TEST_F(EnemyUnits, ResetPutsTheHeadAndTheClocksBack) {
  // Both clocks, the head's id and the shot head's name are changed first. ResetEnemies must set
  // the clocks to −150 and −20, the id to 0, and both head names to HEAD.
  World().scriptClock0 = 500;
  World().scriptClock2 = 900;
  World().enemyHead.id = 4;
  std::strcpy(World().enemyShotHead.name, "x");
  ResetEnemies(World());
  EXPECT_EQ(World().scriptClock0, -150);
  EXPECT_EQ(World().scriptClock2, -20);
  EXPECT_EQ(World().enemyHead.id, 0);
  EXPECT_STREQ(World().enemyHead.name, "HEAD");
  EXPECT_STREQ(World().enemyShotHead.name, "HEAD");
}

}  // namespace
