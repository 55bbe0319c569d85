/*
 * Tests for the hit pass. The fixture puts a flying ship at (0, −18) with three lives, and small
 * helpers add enemies, shots, missiles and lasers to the world's lists. HitPass runs HitEnemies
 * and then HitShip on one context, as a frame does. The tests check the results in damage, score,
 * explosions, sparks, emitters, lives, bomb phase and game phase.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"

namespace {

class HitTests : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Several tests put a unit or enemy shot at y −19, one unit from the ship, so that it touches
    // the ship.
    state->Lives = 3;
    Ship().state = ShipState::Flying;
    Ship().x = 0;
    Ship().y = -18;
  }
  // By default a target is mesh 54 with 100 HP, aged one frame, at z 0.
  EnemyUnit* Target(float x, float y, int mesh = 54, int hp = 100, const char* name = "Enemy") {
    return SpawnEnemy(World(), {.name = name, .mesh = mesh, .hp = hp, .age = 1, .pos = {x, y, 0}});
  }
  void Shot(float x, float y) { Append(World().ShotList, new ShotNode{x, y, 0, nullptr}); }
  void Missile(float x, float y) {
    auto* m = new MissileNode{};
    m->x = x;
    m->y = y;
    m->phase = MissilePhase::Launched;
    Append(World().MissileList, m);
  }
  void Laser(float x, float y) {
    auto* l = new LaserNode{};
    l->x = x;
    l->y = y;
    Append(World().LaserList, l);
  }
  // HitEnemies runs before HitShip, so a kill that ends the stage is seen before the ship's
  // collisions in the same pass.
  void HitPass() {
    GameContext ctx = Context();
    HitEnemies(ctx);
    HitShip(ctx);
  }
};

// A stream of shots at a drone of 100 HP straight above the ship: each shot leaves the nose at
// y −9, climbs a unit a frame and touches the drone's sphere (radius 1, the shot's 1) at y −2,
// seven frames after it was fired; a shot every fourth frame, the tenth kills.
TEST_F(HitTests, AStreamOfShotsBringsDownADroneOnItsFrames) {
  Ship().y = -10;
  EnemyUnit* drone = Target(0, 0, 58, 100);
  const int droneId = drone->id;
  GameContext ctx = Context();
  std::vector<int> hits;
  int killedAt = 0;
  // The loop stops on the first frame the drone is gone, or after 60 frames.
  for (int frame = 1; frame <= 60 && !killedAt; ++frame) {
    // The fire key is set to 0x80 on every frame, so it reads as held and the ship fires every
    // fourth frame.
    state->Keys.KeyState['Z'] = 0x80;
    // HP is read before the frame so that a change marks that frame as a hit; the killing hit
    // removes the drone and is recorded as killedAt instead.
    const int hp = drone->hp;
    HandlePlayerKeys(ctx);
    UpdateShots(ctx);
    HitEnemies(ctx);
    if (!FindEnemy(World(), droneId)) {
      killedAt = frame;
    } else if (drone->hp != hp) {
      hits.push_back(frame);
    }
  }
  // Hits land at 7 + 4k. The nine listed hits of 10 HP each leave 10 HP, so the tenth shot, on
  // frame 43, kills.
  EXPECT_EQ(hits, (std::vector<int>{7, 11, 15, 19, 23, 27, 31, 35, 39}));
  EXPECT_EQ(killedAt, 43);
  EXPECT_EQ(state->Score, 30);
  ASSERT_EQ(CountAfter(World().ExplosionList), 1);
  EXPECT_EQ(World().ExplosionList.next->texture, 1);
  // One spark for each of the ten hits.
  EXPECT_EQ(CountAfter(World().SparkList), 10);
}

TEST_F(HitTests, SpheresTouchUpToTheSumOfTheirRadii) {
  const struct {
    D3DXVECTOR3 a, b;
    float ra, rb;
    bool touch;
  } cases[] = {{{0, 0, 0}, {3, 0, 0}, 1, 2, true},   {{0, 0, 0}, {3, 4, 0}, 2, 3, true},
               {{0, 0, 0}, {3, 4, 0}, 2, 2.99f, false}, {{1, 1, 1}, {1, 1, 1}, 0, 0, true},
               {{0, 0, 0}, {0, 0, 2.5f}, 1, 1.5f, true}, {{0, 0, 0}, {0, 0, 2.51f}, 1, 1.5f, false}};
  // Spheres touch when their centres are no farther apart than ra + rb. For example, (3,4,0) is 5
  // from the origin: 2 + 3 reaches it, 2 + 2.99 does not.
  for (const auto& c : cases) {
    EXPECT_EQ(SpheresTouch(c.a, c.ra, c.b, c.rb), c.touch)
        << c.b.x << "," << c.b.y << "," << c.b.z << " r " << c.ra << "+" << c.rb;
  }
}

struct KillCase {
  int mesh;
  int score;
  float radius;
  int emitters;
  int texture;
  float size;
};

// Each kind's score, hit radius, spark emitters and explosion; unknown meshes count as the last
// row. The radius shows as the farthest a shot may be and still hit.
TEST_F(HitTests, KillsScoreAndExplodeByTheUnitsKind) {
  // Fields in order are mesh, score, radius, emitters, texture and size. Mesh 666 gets the same
  // row as 59.
  const KillCase cases[] = {{50, 25, 2.5f, 15, 59, 8}, {51, 1500, 4.5f, 50, 59, 12},
                            {52, 10, 1.5f, 0, 58, 6},  {53, 20, 1.5f, 10, 58, 6},
                            {54, 10, 1.5f, 0, 58, 5},  {55, 250, 3.5f, 10, 59, 8},
                            {56, 15, 2.0f, 0, 58, 5},  {57, 20, 1.5f, 0, 58, 5},
                            {58, 30, 1.0f, 0, 1, 5},   {59, 10, 1.5f, 0, 58, 6},
                            {666, 10, 1.5f, 0, 58, 6}};
  for (const KillCase& c : cases) {
    state->Score = 0;
    // 10 HP, so one 10-damage shot kills.
    EnemyUnit* u = Target(0, 0, c.mesh, 10);
    // The shot's own radius of 1 is added. For mesh 58 (radius 1), a shot at x 2.01 misses and one
    // at 1.99 hits.
    Shot(c.radius + 1.0f + 0.01f, 0);  // just out of reach: used up by nothing
    HitPass();
    EXPECT_EQ(u->hp, 10) << c.mesh;
    FreeShots(World());
    Shot(c.radius + 1.0f - 0.01f, 0);
    HitPass();
    EXPECT_EQ(CountAfter(World().enemyHead), 0) << c.mesh;
    EXPECT_EQ(state->Score, c.score) << c.mesh;
    ASSERT_EQ(CountAfter(World().ExplosionList), 1) << c.mesh;
    EXPECT_EQ(World().ExplosionList.next->texture, c.texture) << c.mesh;
    EXPECT_EQ(World().ExplosionList.next->size, c.size) << c.mesh;
    EXPECT_EQ(CountAfter(World().EmitterList), c.emitters) << c.mesh;
    EXPECT_EQ(CountAfter(World().SparkList), 1) << c.mesh;
    // Clearing every list lets the next case count from zero.
    FreeExplosions(World());
    FreeEmitters(World());
    FreeSparks(World());
    FreeShots(World());
  }
}

// One projectile's damage a frame, tested shot, missile, laser; the projectile that hits is
// used up, the others fly on.
TEST_F(HitTests, AUnitTakesOneProjectileAFrameShotFirst) {
  // All three projectiles overlap the unit. Only the shot hits in the first pass, for 10 damage.
  // The missile takes 35 in the second pass and the laser 25 in the third.
  EnemyUnit* u = Target(0, 0);
  Shot(0.5f, 0);
  Missile(0, 0.5f);
  Laser(0, -0.5f);
  HitPass();
  EXPECT_EQ(u->hp, 90);
  EXPECT_EQ(CountAfter(World().ShotList), 0);
  EXPECT_EQ(CountAfter(World().MissileList), 1);
  HitPass();
  EXPECT_EQ(u->hp, 55);
  // The missile's hit spark follows the shot's spark in the list.
  EXPECT_EQ(World().SparkList.next->next->texture, 60);
  HitPass();
  EXPECT_EQ(u->hp, 30);
  EXPECT_EQ(World().SparkList.next->next->next->texture, 62);
  EXPECT_EQ(CountAfter(World().LaserList), 0);
}

TEST_F(HitTests, MissilesAndLasersHitOnlyOnScreenShotsAnywhere) {
  // At x 13, missiles and lasers do not count, but a shot does.
  EnemyUnit* u = Target(13, 0);
  Missile(13, 0);
  Laser(13, 0);
  HitPass();
  EXPECT_EQ(u->hp, 100);
  EXPECT_EQ(CountAfter(World().MissileList), 1);
  Shot(13, 0);
  HitPass();
  EXPECT_EQ(u->hp, 90);
  u->pos = {0, 20, 0};  // on the top edge: not strictly inside
  for (MissileNode* m = World().MissileList.next; m; m = m->next) m->y = 20;
  HitPass();
  EXPECT_EQ(u->hp, 90);
}

TEST_F(HitTests, TouchingAUnitCostsALifeOnlyInStateZeroAndLeavesTheUnitWhole) {
  EnemyUnit* u = Target(0, -19);
  HitPass();
  EXPECT_EQ(state->Lives, 2);
  EXPECT_EQ(Ship().state, ShipState::Exploding);
  EXPECT_EQ(u->hp, 100);
  // In each of the other ship states, the touching unit costs nothing.
  for (ShipState shipState : {ShipState::Exploding, ShipState::ShrinkingFlash,
                              ShipState::GrowingFlash, ShipState::Shielded}) {
    Ship().state = shipState;
    HitPass();
    EXPECT_EQ(state->Lives, 2) << static_cast<int>(shipState);
  }
}

TEST_F(HitTests, AnEnemyShotHitsTheShipAndFliesOn) {
  EnemyShot shot{};
  SpawnEnemyShot(World(), shot, 0, 0.5f, -19, 0, ShotKind::Straight,
                 ShotGraphic::Crescent);  // radius 0.9
  HitPass();
  EXPECT_EQ(state->Lives, 2);
  EXPECT_EQ(Ship().state, ShipState::Exploding);
  EXPECT_EQ(CountAfter(World().enemyShotHead), 1);
}

TEST_F(HitTests, EnemyShotRadiiByGraphic) {
  const struct {
    ShotGraphic graphic;
    float radius;
  } cases[] = {{ShotGraphic::GreenBolt, 0.3f},  {ShotGraphic::BlueGreenBolt, 0.6f},
               {ShotGraphic::Shell, 0.7f},      {ShotGraphic::BlueRedBolt, 0.6f},
               {ShotGraphic::Crescent, 0.9f},   {ShotGraphic::RedLance, 0.6f},
               {static_cast<ShotGraphic>(9), 1.5f}};  // a number that is no graphic
  for (const auto& c : cases) {
    // Gaps of −0.01 and +0.01 either side of the expected radius pin each graphic's radius to
    // within 0.01.
    for (float gap : {-0.01f, 0.01f}) {
      Ship().state = ShipState::Flying;
      state->Lives = 3;
      EnemyShot shot{};
      SpawnEnemyShot(World(), shot, 0, 0.5f + c.radius + gap, -19, 0, ShotKind::Straight,
                     c.graphic);
      HitPass();
      EXPECT_EQ(state->Lives, gap < 0 ? 2 : 3) << static_cast<int>(c.graphic) << " " << gap;
      ClearEnemyShots(World());
    }
  }
}

TEST_F(HitTests, TheBombClearsEnemyShotsWhileItsBlastRunsAndPulsesOnceAfter) {
  EnemyShot shot{};
  for (int i = 0; i < 5; ++i) {
    SpawnEnemyShot(World(), shot, 0, float(i), 10, 0, ShotKind::Straight,
                   ShotGraphic::BlueGreenBolt);
  }
  // During the blast, every enemy shot is removed and each one leaves a spark.
  state->BombPhase = BombPhase::Blast;
  HitPass();
  EXPECT_EQ(CountAfter(World().enemyShotHead), 0);
  EXPECT_EQ(CountAfter(World().SparkList), 5);

  EnemyUnit* tough = Target(-5, 5, 54, 250);
  Target(5, 5, 54, 100);
  // The pulse takes 100 HP from each unit: 250 drops to 150 and the 100-HP unit dies. The phase
  // then returns to None, so a second pass does no damage.
  state->BombPhase = BombPhase::PulseDue;
  HitPass();
  EXPECT_EQ(tough->hp, 150);
  EXPECT_EQ(CountAfter(World().enemyHead), 1);
  EXPECT_EQ(state->BombPhase, BombPhase::None);
  HitPass();
  EXPECT_EQ(tough->hp, 150);
}

TEST_F(HitTests, WithNoUnitsThePulseStillEnds) {
  state->BombPhase = BombPhase::PulseDue;
  HitPass();
  EXPECT_EQ(state->BombPhase, BombPhase::None);
}

TEST_F(HitTests, KillingTheLastBossClearsTheStageByWeaponOrPulse) {
  for (bool byPulse : {false, true}) {
    state->GamePhase = GamePhase::Play;
    Target(0, 5, 51, byPulse ? 100 : 10, "LAST_BOSS");
    if (byPulse) {
      state->BombPhase = BombPhase::PulseDue;
    } else {
      Shot(0, 5);
    }
    HitPass();
    EXPECT_EQ(state->GamePhase, GamePhase::Cleared) << byPulse;
    EXPECT_EQ(CountAfter(World().enemyHead), 0);
    // Score is not reset between the two rounds, so 3000 is the 1500 of each boss kill added
    // together.
    EXPECT_EQ(state->Score, byPulse ? 3000 : 1500);
  }
}

// Once the game has left play in the hit pass nothing more collides in that frame: a cleared
// stage is not lost to a unit further down the list, and a lost game is not cleared by the
// pulse.
TEST_F(HitTests, NothingCollidesOnceTheGameHasLeftPlay) {
  // With no lives left, a touch from the second unit would end the game. The boss kill comes first
  // and leaves the stage cleared.
  state->Lives = 0;
  Target(0, 5, 51, 10, "LAST_BOSS");
  Target(0, -19);  // touching the ship
  Shot(0, 5);
  HitPass();
  EXPECT_EQ(state->GamePhase, GamePhase::Cleared);
  EXPECT_EQ(state->Lives, 0);
  EXPECT_EQ(Ship().state, ShipState::Flying);
  ClearEnemies(World());

  state->GamePhase = GamePhase::Play;
  // This unit comes first in the list. Its touch drops lives from 0 to −1 and ends the game before
  // the pulse reaches the boss, yet the pulse phase still ends.
  Target(0, -19);
  EnemyUnit* boss = Target(0, 5, 51, 100, "LAST_BOSS");
  state->BombPhase = BombPhase::PulseDue;
  HitPass();
  EXPECT_EQ(state->GamePhase, GamePhase::GameOver);
  EXPECT_EQ(state->Lives, -1);
  EXPECT_EQ(boss->hp, 100);
  EXPECT_EQ(state->BombPhase, BombPhase::None);

  EnemyShot shot{};
  SpawnEnemyShot(World(), shot, 0, 0, -19, 0, ShotKind::Straight, ShotGraphic::Crescent);
  Ship().state = ShipState::Flying;
  state->Lives = 5;
  GameContext ctx = Context();
  // With the game over, HitShip on its own still takes no life from the overlapping shot.
  HitShip(ctx);
  EXPECT_EQ(state->Lives, 5);
}

}  // namespace
