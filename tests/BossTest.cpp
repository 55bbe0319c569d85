#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "WorldFixture.h"
#include "boss/BossRoutines.h"
#include "platform/system/Random.h"

namespace {

class Bosses : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    SeedRandom(3);
    Ship().x = 0;
  }
  void Frames(int n) {
    GameContext ctx = Context();
    for (int i = 0; i < n; ++i) UpdateEnemies(ctx);
  }
  EnemyUnit* MidBoss() {
    World().scriptClock2 = 1000;
    GameContext ctx = Context();
    RunStageScript2(ctx);
    return World().enemyHead.next;
  }
  EnemyUnit* LastBoss() {
    World().scriptClock2 = 8000;
    GameContext ctx = Context();
    RunStageScript2(ctx);
    return World().enemyHead.next;
  }
  std::vector<EnemyUnit*> Named(const char* name) {
    std::vector<EnemyUnit*> out;
    for (EnemyUnit* u = World().enemyHead.next; u; u = u->next) {
      if (std::strcmp(u->name, name) == 0) out.push_back(u);
    }
    return out;
  }
  // Brings a unit to this share of its hit points, as the hit pass would before the update.
  static void WearDown(EnemyUnit* u, int percent) { u->hp = u->maxHp * percent / 100; }
  // A warping part as the last boss releases it, with a homing-fan mode on an empty template.
  static EnemySpawn WarpingPart() {
    EnemySpawn part{.name = "BOSSBIT",
                    .mesh = 53,
                    .hp = 3000,
                    .pos = {25, 0, 0},
                    .fireMode = FireMode::HomingFan};
    part.moveKind = MakeWarpMove(part.move, 12, 20, 100);
    return part;
  }
};

// Spawned at age 1 and y 30, it dives 0.25 a frame to y 10.5 at age 79; at age 80 it neither
// dives nor tracks; from 81 on it follows the ship 0.1 a frame.
TEST_F(Bosses, TheMidBossDivesInThenFollowsTheShip) {
  EnemyUnit* boss = MidBoss();
  Ship().x = 10;
  Frames(78);
  EXPECT_EQ(boss->age, 79);
  EXPECT_FLOAT_EQ(boss->pos.y, 10.5f);
  EXPECT_EQ(boss->pos.x, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(boss->pos.y, 10.5f);
  EXPECT_EQ(boss->pos.x, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(boss->pos.x, 0.1f);
  Frames(10);
  EXPECT_NEAR(boss->pos.x, 1.1f, 1e-5f);
  Ship().x = 1.5f;  // within 1: it stays
  Frames(5);
  EXPECT_NEAR(boss->pos.x, 1.1f, 1e-5f);
}

TEST_F(Bosses, TheMidBossRegainsTenHitPointsEveryTenthAge) {
  EnemyUnit* boss = MidBoss();
  Frames(85);  // age 86
  boss->hp = 6990;
  std::vector<int> gains;
  for (int i = 0; i < 10; ++i) {
    const int before = boss->hp;
    Frames(1);
    if (boss->hp != before) gains.push_back(boss->age);
  }
  EXPECT_EQ(gains, std::vector<int>{90});
  EXPECT_EQ(boss->hp, 7000);  // capped at its maximum
}

// Damage that skips thresholds moves the boss one phase an update: the emitters come out at
// 80 %, it falls silent at 50 % (+300), and at 20 % all switch to heavy fire and it can no
// longer be hurt (+500).
TEST_F(Bosses, TheMidBossAdvancesOnePhaseAnUpdate) {
  EnemyUnit* boss = MidBoss();
  Frames(10);
  WearDown(boss, 15);
  Frames(1);
  EXPECT_EQ(boss->state, 2);
  ASSERT_EQ(Named("NULL").size(), 2u);
  EXPECT_EQ(boss->fireInterval, 100);
  EnemyUnit* a = FindEnemy(World(), boss->childA);
  EnemyUnit* b = FindEnemy(World(), boss->childB);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->age, boss->age + 1);  // spawned with the boss's age, then moved in the same pass
  EXPECT_EQ(a->pos.x, boss->pos.x);
  EXPECT_EQ(a->mesh, 666);
  EXPECT_EQ(a->hp, 1000000);
  EXPECT_EQ(a->fireInterval, 40);
  EXPECT_EQ(b->fireInterval, 100);
  EXPECT_FLOAT_EQ(b->shotTemplate.countMinus1, 19);
  EXPECT_EQ(state->Score, 0);

  Frames(1);
  EXPECT_EQ(boss->state, 3);
  EXPECT_EQ(boss->fireMode, FireMode::None);
  EXPECT_EQ(a->fireInterval, 50);
  EXPECT_FLOAT_EQ(a->shotTemplate.countMinus1, 10);
  EXPECT_EQ(a->shotTemplate.delay, 20);
  EXPECT_EQ(state->Score, 300);

  Frames(1);
  EXPECT_EQ(boss->state, 4);
  EXPECT_EQ(boss->fireMode, FireMode::HomingFan);
  EXPECT_EQ(boss->fireInterval, 120);
  EXPECT_EQ(a->fireMode, FireMode::RotatingFan);
  EXPECT_EQ(a->fireInterval, 8);
  EXPECT_FLOAT_EQ(b->shotTemplate.turnRate, -41);
  EXPECT_EQ(b->fireInterval, 10);
  EXPECT_EQ(state->Score, 800);
  EXPECT_EQ(boss->hp, boss->maxHp);
  boss->hp = 10;
  Frames(1);
  EXPECT_EQ(boss->hp, boss->maxHp);  // invulnerable from now on
}

TEST_F(Bosses, TheMidBossWritesItsProgressToTheGauge) {
  EnemyUnit* boss = MidBoss();
  boss->hp = 3500;
  Frames(1);
  // The emitters, later in the list, run the same routine and write last.
  EXPECT_FLOAT_EQ(state->BossGaugeTarget, 1.0f);
  ClearEnemies(World());
  boss = MidBoss();
  boss->hp = 6300;
  Frames(1);
  EXPECT_FLOAT_EQ(state->BossGaugeTarget, 0.9f);
}

// From age 2001 it climbs 1.5 a frame and leaves the field at age 2060; its emitters, one
// update older, leave a frame before it. A phase reached in its very last update finds them
// gone and leaves them alone.
TEST_F(Bosses, TheMidBossLeavesWithItsEmitters) {
  EnemyUnit* boss = MidBoss();
  WearDown(boss, 75);
  Frames(1);
  ASSERT_EQ(boss->state, 2);
  Frames(2000 - boss->age);
  EXPECT_EQ(boss->age, 2000);
  EXPECT_FLOAT_EQ(boss->pos.y, 10.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(boss->pos.y, 12.0f);
  Frames(2058 - boss->age);
  EXPECT_EQ(CountAfter(World().enemyHead), 3);
  Frames(1);
  EXPECT_EQ(CountAfter(World().enemyHead), 1);  // the emitters have just gone
  WearDown(boss, 40);
  Frames(1);
  EXPECT_EQ(CountAfter(World().enemyHead), 0);
  EXPECT_EQ(state->Score, 300);
}

// It rises for 168 updates to about (0, 12.4, 1.04), rests one, and on the update of age 171
// sends out seven parts, already on their spiral paths around it.
TEST_F(Bosses, TheLastBossRisesAndSendsOutSevenParts) {
  EnemyUnit* boss = LastBoss();
  Frames(168);
  EXPECT_EQ(boss->age, 169);
  EXPECT_NEAR(boss->pos.y, 12.4f, 1e-3f);
  EXPECT_NEAR(boss->pos.z, 1.04f, 1e-3f);
  Frames(1);
  EXPECT_NEAR(boss->pos.y, 12.4f, 1e-3f);
  EXPECT_EQ(boss->state, 0);
  Frames(1);
  EXPECT_EQ(boss->state, 1);
  EXPECT_EQ(boss->pos.z, 0.0f);
  const std::vector<EnemyUnit*> parts = Named("BOSS_BIT");
  ASSERT_EQ(parts.size(), 7u);
  const float angles[] = {0, 51, 100, 150, 200, 250, 300};
  const float radii[] = {9.5f, 6, 7.5f, 8.5f, 5.5f, 8.5f, 6.5f};
  for (int i = 0; i < 7; ++i) {
    const float a = angles[i] * 0.017453292f;
    EXPECT_NEAR(parts[i]->pos.x, boss->pos.x + std::cos(a) * 2 * radii[i], 1e-4f) << i;
    EXPECT_NEAR(parts[i]->pos.y, boss->pos.y + std::sin(a) * 2 * radii[i], 1e-4f) << i;
    EXPECT_EQ(parts[i]->moveKind, MoveKind::SpiralIn);
    EXPECT_EQ(parts[i]->hp, 2000);
  }
}

// Each part closes in by 0.1 a frame; in single precision the extra radius first drops below 0
// on its update 96, 61, 76, 86, 56, 86 and 66, and the part becomes an orbiting one. A part's
// first update comes in the pass that spawned it.
TEST_F(Bosses, EachSpiralPartTurnsIntoAnOrbitingPartOnItsUpdate) {
  EnemyUnit* boss = LastBoss();
  Frames(170);
  std::vector<int> ids;
  for (EnemyUnit* p : Named("BOSS_BIT")) ids.push_back(p->id);
  std::vector<int> handOver(7, 0);
  for (int update = 2; update <= 100; ++update) {
    Frames(1);
    for (int i = 0; i < 7; ++i) {
      if (!handOver[i] && !FindEnemy(World(), ids[i])) handOver[i] = update;
    }
  }
  EXPECT_EQ(handOver, (std::vector<int>{96, 61, 76, 86, 56, 86, 66}));
  const std::vector<EnemyUnit*> orbiting = Named("BOSS_BIT");
  ASSERT_EQ(orbiting.size(), 7u);
  for (const EnemyUnit* p : orbiting) {
    EXPECT_EQ(p->moveKind, MoveKind::Orbit);
    EXPECT_EQ(p->fireStart, 400);
    EXPECT_EQ(p->fireInterval, 150);
    EXPECT_NEAR(std::hypot(p->pos.x - boss->pos.x, p->pos.y - boss->pos.y), p->paramD, 1e-3f);
  }
}

TEST_F(Bosses, PartsWithoutTheirBossGo) {
  EnemyUnit* boss = LastBoss();
  Frames(170);
  Frames(40);
  RemoveEnemy(World(), boss->id);
  Frames(1);
  EXPECT_EQ(CountAfter(World().enemyHead), 0);
}

// The roll begins in the update that finds no part left and releases the warping parts on its
// 460th update; before its last phase the boss is whole after every update.
TEST_F(Bosses, WithoutItsPartsTheLastBossRollsAndReleasesFourWarpingParts) {
  EnemyUnit* boss = LastBoss();
  Frames(170);
  for (EnemyUnit* p : Named("BOSS_BIT")) RemoveEnemy(World(), p->id);
  boss->hp = 10;
  Frames(1);
  EXPECT_EQ(boss->state, 2);
  EXPECT_EQ(boss->rot.x, 0.5f);
  EXPECT_EQ(boss->hp, boss->maxHp);
  Frames(458);
  EXPECT_EQ(boss->state, 2);
  EXPECT_TRUE(Named("BOSSBIT").empty());
  Frames(1);
  EXPECT_EQ(boss->rot.x, 230.0f);
  EXPECT_EQ(boss->state, 3);
  EXPECT_EQ(boss->fireMode, FireMode::Snake);
  EXPECT_EQ(boss->fireInterval, 100);
  EXPECT_EQ(boss->fireEnd, 100000);
  const std::vector<EnemyUnit*> warping = Named("BOSSBIT");
  ASSERT_EQ(warping.size(), 4u);
  for (const EnemyUnit* w : warping) {
    EXPECT_EQ(w->hp, 3000);
    EXPECT_EQ(w->moveKind, MoveKind::Warp);
    EXPECT_EQ(w->fireStart, 0);
  }
}

// A warping part below half strength becomes a riser on its next update; the boss turns
// vulnerable only once four risers exist.
TEST_F(Bosses, FourRisersTurnTheLastBossVulnerable) {
  EnemyUnit* boss = LastBoss();
  Frames(170);
  for (EnemyUnit* p : Named("BOSS_BIT")) RemoveEnemy(World(), p->id);
  Frames(460);
  std::vector<EnemyUnit*> warping = Named("BOSSBIT");
  ASSERT_EQ(warping.size(), 4u);
  warping[0]->hp = 1600;
  warping[1]->hp = 1499;
  warping[2]->hp = 1499;
  warping[3]->hp = 1499;
  Frames(1);
  EXPECT_EQ(Named("BOSSBIT").size(), 1u);
  EXPECT_EQ(Named("BOSS_BIT").size(), 3u);
  EXPECT_EQ(boss->state, 3);
  for (const EnemyUnit* r : Named("BOSS_BIT")) {
    EXPECT_EQ(r->moveKind, MoveKind::Riser);
    EXPECT_EQ(r->hp, 100000);
    EXPECT_EQ(r->fireStart, 50);
    EXPECT_TRUE(r->fireInterval > 72 && r->fireInterval <= 80) << r->fireInterval;
  }
  Frames(5);
  EXPECT_EQ(boss->state, 3);
  Named("BOSSBIT")[0]->hp = 1400;
  Frames(2);
  EXPECT_EQ(boss->state, 4);
  EXPECT_EQ(boss->fireMode, FireMode::HomingFan);
  EXPECT_EQ(boss->fireInterval, 200);
  EXPECT_EQ(Named("BOSS_SHOT").size(), 2u);
  EXPECT_EQ(Named("BOSS_SHOT")[0]->mesh, 666);

  EXPECT_EQ(boss->refill, 0);  // it was whole when it turned: nothing to make good

  // Vulnerable now: damage stays, except what a running refill makes good, 20 a frame.
  boss->hp = 5000;
  Frames(3);
  EXPECT_EQ(boss->hp, 5000);
  boss->hp = 9960;
  boss->refill = 2;
  Frames(1);
  EXPECT_EQ(boss->hp, 9980);
  Frames(2);
  EXPECT_EQ(boss->hp, 10000);
  EXPECT_EQ(boss->refill, 0);
}

// A warping part sinks in from depth, invisible until halfway, rests on the play plane, shrinks
// from counter 151, fires once on the frame after counter 155 and warps at counter 160.
TEST_F(Bosses, AWarpingPartSinksInFiresOnceAndWarps) {
  EnemyUnit* part = SpawnEnemy(World(), WarpingPart());
  Frames(1);  // age 1: the first place
  EXPECT_EQ(part->paramA, 0);
  EXPECT_EQ(part->pos.z, 100);
  EXPECT_LE(std::fabs(part->pos.x), 11.0f);
  EXPECT_LE(std::fabs(part->pos.y), 19.0f);
  const D3DXVECTOR3 place = part->pos;
  Frames(49);
  EXPECT_EQ(part->alpha, 0.0f);
  Frames(1);
  EXPECT_EQ(part->alpha, 0.99f);
  Frames(50);
  EXPECT_EQ(part->pos.z, 0.0f);
  std::vector<int> fireFrames;
  for (int counter = 101; counter <= 170; ++counter) {
    Frames(1);
    if (part->fireNow) fireFrames.push_back(counter);
    if (part->paramA == 0) {
      EXPECT_EQ(counter, 160);
      break;
    }
  }
  EXPECT_EQ(fireFrames, std::vector<int>{155});
  EXPECT_NE(part->pos, place);
}

// A warping part does not take a place within 5 in both |x| and |y| of a unit before it.
TEST_F(Bosses, AWarpingPartKeepsClearOfTheUnitsBeforeIt) {
  for (float x : {0.0f, 6.0f}) {
    for (float y : {-15.0f, -5.0f, 5.0f, 15.0f}) {
      SpawnEnemy(World(), {.mesh = 54, .hp = 100, .age = 1, .pos = {x, y, 0}});
    }
  }
  for (int i = 0; i < 30; ++i) {
    EnemyUnit* part = SpawnEnemy(World(), WarpingPart());
    Frames(1);
    for (EnemyUnit* u = World().enemyHead.next; u != part; u = u->next) {
      const int dx = int(std::fabs(std::fabs(part->pos.x) - std::fabs(u->pos.x)));
      const int dy = int(std::fabs(std::fabs(part->pos.y) - std::fabs(u->pos.y)));
      EXPECT_FALSE(dx < 5 && dy < 5) << part->pos.x << "," << part->pos.y;
    }
    RemoveEnemy(World(), part->id);
  }
}

TEST_F(Bosses, RisersClimbToTheTopAndThenJitterAcrossIt) {
  EnemySpawn spawn{.name = "BOSS_BIT", .mesh = 53, .hp = 100000, .age = 1, .pos = {3, 23, 0}};
  spawn.moveKind = MakeRiserMove(spawn.move);
  EnemyUnit* riser = SpawnEnemy(World(), spawn);
  riser->hp = 5;
  Frames(7);
  EXPECT_EQ(riser->hp, 100000);
  EXPECT_FLOAT_EQ(riser->pos.y, 24.75f);
  EXPECT_EQ(riser->state, 0);
  EXPECT_EQ(riser->pos.x, 3.0f);
  EXPECT_EQ(riser->rot.z, 70.0f);
  Frames(1);
  EXPECT_EQ(riser->state, 1);
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_GE(riser->pos.x, -12.5f);
    EXPECT_LE(riser->pos.x, 11.5f);
    EXPECT_EQ(riser->pos.x - std::floor(riser->pos.x), 0.5f);
  }
}

}  // namespace
