/*
 * Tests enemy firing from timetable to flight. FiresNow decides from a unit's age and its start,
 * end and interval fields whether it fires. The Make builders fill a unit's EnemyShot template and
 * return its FireMode. FireEnemies turns each due unit's template into shots on
 * World().enemyShotHead, and UpdateEnemyShots moves, steers and removes them. Tests spawn
 * stationary gunners, fire, fly, and read the list back in spawn order, clearing both lists
 * between cases because they share one world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"
#include "enemy/Bearing.h"

namespace {

class EnemyFire : public WorldTest {
 protected:
  // A firing unit that does not move, at (x, y), with the pattern its builder made.
  EnemyUnit* Gunner(float x, float y, const EnemyShot& pattern, FireMode mode, int start = 1,
                    int end = 0, int interval = 1000) {
    // Age is set equal to the start age, so the first FireEnemies finds the unit at its start and
    // fires. The default interval of 1000 keeps any further volley far off.
    return SpawnEnemy(World(), {.mesh = 54,
                                .hp = 100,
                                .age = start,
                                .pos = {x, y, 0},
                                .shot = pattern,
                                .fireMode = mode,
                                .fireStart = start,
                                .fireEnd = end,
                                .fireInterval = interval});
  }
  // Walks from the head's next, so the head itself is never collected; the order is list order.
  std::vector<EnemyShot*> Shots() {
    std::vector<EnemyShot*> out;
    for (EnemyShot* s = World().enemyShotHead.next; s; s = s->next) out.push_back(s);
    return out;
  }
  // Only fires; neither units nor shots are updated.
  void Fire() {
    GameContext ctx = Context();
    FireEnemies(ctx);
  }
  // Moves shots only; the gunners are not updated.
  void Fly(int frames) {
    GameContext ctx = Context();
    for (int i = 0; i < frames; ++i) UpdateEnemyShots(ctx);
  }
};

struct TimetableCase {
  int start, end, interval;
  std::vector<int> ages;  // the ages, from 1 to 300, at which the unit fires
};

// FiresNow is called directly on a bare unit for each age from 1 to 300. In the expected lists,
// each age after the start is one where age plus start is a multiple of the interval (40 + 10 =
// 50, 89 + 1 = 90, 70 + 30 = 100), and firing stops once the end is passed.
TEST_F(EnemyFire, TheTimetableFiresAtTheStartAgeAndEveryIntervalUntilTheEnd) {
  const TimetableCase cases[] = {
      {10, 250, 50, {10, 40, 90, 140, 190, 240}},
      {1, 100, 90, {1, 89}},
      {30, 200, 50, {30, 70, 120, 170}},
      {50, 0, 80, {50, 110, 190, 270}},  // no end
      {0, 100, 10, {}},                  // no start: never
      {5, 0, 0, {5}},                    // no interval: only at the start age
  };
  for (const TimetableCase& c : cases) {
    EnemyUnit unit{};
    unit.fireStart = c.start;
    unit.fireEnd = c.end;
    unit.fireInterval = c.interval;
    std::vector<int> fired;
    for (unit.age = 1; unit.age <= 300; ++unit.age) {
      if (FiresNow(unit)) fired.push_back(unit.age);
    }
    EXPECT_EQ(fired, c.ages) << c.start << "/" << c.end << "/" << c.interval;
  }
  EnemyUnit onDemand{};
  // fireNow makes an otherwise empty unit fire, with no start age at all.
  onDemand.fireNow = 1;
  EXPECT_TRUE(FiresNow(onDemand));
}

// Spawned at age 1 and moved in the frame of its spawn, a unit is first seen by the firing pass
// at age 2: with 1/100/90 it fires once, at age 89.
TEST_F(EnemyFire, AUnitSpawnedAtAgeOneFirstFiresByTheFramesOrder) {
  EnemyShot pattern{};
  const FireMode mode = MakeAimedShot(pattern, {.speed = 0.3f, .graphic = ShotGraphic::Crescent});
  EnemyUnit* unit = Gunner(0, 10, pattern, mode, 1, 100, 90);
  GameContext ctx = Context();
  UpdateEnemies(ctx);  // the frame of the spawn
  std::vector<int> fired;
  // Each frame fires before it updates. A volley is detected by the shot count growing.
  for (int frame = 0; frame < 200; ++frame) {
    const int before = CountAfter(World().enemyShotHead);
    FireEnemies(ctx);
    if (CountAfter(World().enemyShotHead) > before) fired.push_back(unit->age);
    UpdateEnemies(ctx);
  }
  EXPECT_EQ(fired, std::vector<int>{89});
}

struct Volley {
  float angle;
  ShotKind kind;
  ShotGraphic graphic;
};

// The player straight to the right: the bearing to the player is exactly 0.
TEST_F(EnemyFire, EachFireModeBuildsItsVolley) {
  using enum ShotKind;
  using enum ShotGraphic;
  Ship().x = 10;
  Ship().y = 5;
  struct Case {
    const char* name;
    EnemyShot pattern;
    FireMode mode;
    std::vector<Volley> shots;  // in spawn order; followers listed by their count
  };
  std::vector<Case> cases;
  {
    // Fan shots are spread evenly around the bearing, from the largest angle down: four at spread
    // 10 give 15, 5, −5, −15, and three at spread 20 give 20, 0, −20.
    Case c{"aimed fan of 4, spread 10", {}, FireMode::None, {}};
    c.mode = MakeAimedFan(c.pattern,
                          {.count = 4, .spread = 10, .speed = 0.25f, .graphic = BlueGreenBolt});
    c.shots = {{15, Straight, BlueGreenBolt},
               {5, Straight, BlueGreenBolt},
               {-5, Straight, BlueGreenBolt},
               {-15, Straight, BlueGreenBolt}};
    cases.push_back(c);
  }
  {
    Case c{"aimed fan of 3, spread 20", {}, FireMode::None, {}};
    c.mode =
        MakeAimedFan(c.pattern, {.count = 3, .spread = 20, .speed = 0.25f, .graphic = Crescent});
    c.shots = {{20, Straight, Crescent}, {0, Straight, Crescent}, {-20, Straight, Crescent}};
    cases.push_back(c);
  }
  {
    // A snake ignores the player: a Straight lead at its own direction, then the followers, each
    // spawned right after the shot it follows.
    Case c{"snake of 3 followers heading 270", {}, FireMode::None, {}};
    c.mode = MakeSnake(c.pattern, {.followers = 3, .direction = 270, .speed = 0.6f});
    c.shots = {{270, Straight, BlueGreenBolt},
               {270, Follower, GreenBolt},
               {270, Follower, GreenBolt},
               {270, Follower, GreenBolt}};
    cases.push_back(c);
  }
  {
    // Reversed, the fan centres on 180, opposite the player, so ±20 gives 200 and 160. Each homing
    // shot is spawned with its one follower right after it.
    Case c{"homing fan of 2, spread 40, one follower each, reversed", {}, FireMode::None, {}};
    c.mode = MakeHomingFan(c.pattern, {.count = 2,
                                       .spread = 40,
                                       .followers = 1,
                                       .turnRate = 5,
                                       .reverse = 1,
                                       .speed = 0.6f,
                                       .graphic = RedLance});
    c.shots = {{200, Homing, RedLance},
               {200, Follower, GreenBolt},
               {160, Homing, RedLance},
               {160, Follower, GreenBolt}};
    cases.push_back(c);
  }
  {
    // The centre is the bearing turned by one step before the first volley: 0 + 21 = 21, and
    // spread 8 gives 29, 21, 13.
    Case c{"rotating fan of 3, spread 8, step 21", {}, FireMode::None, {}};
    c.mode = MakeRotatingFan(
        c.pattern, {.count = 3, .spread = 8, .step = 21, .speed = 0.3f, .graphic = GreenBolt});
    c.shots = {{29, Straight, GreenBolt}, {21, Straight, GreenBolt}, {13, Straight, GreenBolt}};
    cases.push_back(c);
  }
  {
    // A mode with no builder fires the template once, with its angle, speed and graphic as set.
    Case c{"any other mode: the template as it stands", {}, FireMode::Straight, {}};
    c.pattern.angle = 123;
    c.pattern.speed = 0.2f;
    c.pattern.graphic = Shell;
    c.shots = {{123, Straight, Shell}};
    cases.push_back(c);
  }
  // Every shot starts at the gunner's (0, 5) and carries its owner's id and the name ENEMY.
  // Followers point at the previous shot, and homing shots aim at the player's (10, 5).
  for (const Case& c : cases) {
    EnemyUnit* unit = Gunner(0, 5, c.pattern, c.mode);
    Fire();
    const std::vector<EnemyShot*> shots = Shots();
    ASSERT_EQ(shots.size(), c.shots.size()) << c.name;
    for (std::size_t i = 0; i < shots.size(); ++i) {
      EXPECT_FLOAT_EQ(shots[i]->angle, c.shots[i].angle) << c.name << " #" << i;
      EXPECT_EQ(shots[i]->kind, c.shots[i].kind) << c.name << " #" << i;
      EXPECT_EQ(shots[i]->graphic, c.shots[i].graphic) << c.name << " #" << i;
      EXPECT_EQ(shots[i]->owner, unit->id) << c.name;
      EXPECT_EQ(shots[i]->pos, D3DXVECTOR3(0, 5, 0)) << c.name;
      EXPECT_STREQ(shots[i]->name, "ENEMY");
      if (c.shots[i].kind == Follower) {
        EXPECT_EQ(shots[i]->leader, shots[i - 1]) << c.name;
      }
      if (c.shots[i].kind == Homing) {
        EXPECT_EQ(shots[i]->targetX, 10.0f);
        EXPECT_EQ(shots[i]->targetY, 5.0f);
      }
    }
    // Both lists are cleared so the next case counts only its own shots.
    ClearEnemyShots(World());
    ClearEnemies(World());
  }
}

// The centre is kept in the unit's own template: aimed once, then turned by its step every
// volley; above 360 it wraps to 0, below 0 it runs on.
TEST_F(EnemyFire, ARotatingFanTurnsItsCentreVolleyByVolley) {
  Ship().x = 10;
  Ship().y = 5;
  const struct {
    float step;
    std::vector<float> centres;
  } cases[] = {{150, {150, 300, 0, 150}}, {-41, {-41, -82, -123, -164}}};
  for (const auto& c : cases) {
    EnemyShot pattern{};
    const FireMode mode = MakeRotatingFan(pattern, {.count = 1,
                                                    .spread = 8,
                                                    .step = c.step,
                                                    .speed = 0.3f,
                                                    .graphic = ShotGraphic::Shell});
    EnemyUnit* unit = Gunner(0, 5, pattern, mode);
    // Makes every Fire call in the loop a volley, whatever the timetable says.
    unit->fireNow = 1;
    for (float centre : c.centres) {
      Fire();
      // The turned centre is written back into the unit's template, which is how the rotation
      // carries from one volley to the next.
      EXPECT_FLOAT_EQ(unit->shotTemplate.angle, centre) << "step " << c.step;
      EXPECT_FLOAT_EQ(Shots().back()->angle, centre) << "step " << c.step;
    }
    ClearEnemies(World());
    ClearEnemyShots(World());
  }
}

TEST_F(EnemyFire, FollowersTrailTheirLeaderAFrameBehindAndVanishWithIt) {
  EnemyShot pattern{};
  // A lead at speed 0.5 heading 270 from y −40, and 20 followers, each taking the position its
  // predecessor had a frame earlier. After three updates the lead is at −41.5, the next two shots
  // are at −41 and −40.5, and shot 5 is still at −40.
  const FireMode mode = MakeSnake(pattern, {.followers = 20, .direction = 270, .speed = 0.5f});
  Gunner(0, -40, pattern, mode);
  Fire();
  ASSERT_EQ(CountAfter(World().enemyShotHead), 21);
  Fly(3);
  const std::vector<EnemyShot*> shots = Shots();
  EXPECT_FLOAT_EQ(shots[0]->pos.y, -41.5f);
  EXPECT_FLOAT_EQ(shots[1]->pos.y, -41.0f);  // where the lead was at the start of the frame
  EXPECT_FLOAT_EQ(shots[2]->pos.y, -40.5f);
  EXPECT_FLOAT_EQ(shots[5]->pos.y, -40.0f);
  // The lead leaves the area at y −50: the whole chain goes in the same pass.
  int frames = 3;
  // The lead is at −40 − 0.5n after n updates. At n = 20 it is at −50 and stays; at n = 21 it is
  // at −50.5 and beyond, and the count drops from 21 to 0 in that one update.
  while (CountAfter(World().enemyShotHead) == 21 && frames < 100) {
    Fly(1);
    ++frames;
  }
  EXPECT_EQ(CountAfter(World().enemyShotHead), 0);
  EXPECT_EQ(frames, 21);
}

TEST_F(EnemyFire, AFollowerWhoseLeaderWasRemovedByIdGoesOnItsNextUpdate) {
  EnemyShot pattern{};
  Gunner(0, 0, pattern, MakeSnake(pattern, {.followers = 2, .direction = 90, .speed = 0.5f}));
  Fire();
  const std::vector<EnemyShot*> shots = Shots();
  // Removing the middle shot by id cuts both links to it: the last shot loses its leader and the
  // lead loses its trailer.
  RemoveEnemyShot(World(), shots[1]->id);
  EXPECT_EQ(shots[2]->leader, nullptr);
  EXPECT_EQ(shots[0]->trailer, nullptr);
  // A follower without a leader is dropped on its next update, leaving the lead alone.
  Fly(1);
  ASSERT_EQ(CountAfter(World().enemyShotHead), 1);
  EXPECT_EQ(World().enemyShotHead.next, shots[0]);
}

// An aimed shot whose target is (0, 0) takes the player's position, and fixes its direction on
// its first update, even when the player stands exactly at (0, 0).
TEST_F(EnemyFire, AnAimedShotFixesItsDirectionOnItsFirstUpdate) {
  Ship().x = 0;
  Ship().y = 0;
  EnemyShot pattern{};
  Gunner(0, 10, pattern,
         MakeAimedShot(pattern, {.speed = 0.5f, .graphic = ShotGraphic::Crescent}));
  Fire();
  Fly(1);
  EnemyShot& shot = *World().enemyShotHead.next;
  const float angle = BearingDeg(0, 10, 0, 0);
  // The expected angle is the bearing from the gunner at (0, 10) to the player's (0, 0).
  EXPECT_FLOAT_EQ(shot.angle, angle);
  Ship().x = 10;
  Fly(5);
  EXPECT_FLOAT_EQ(shot.angle, angle);
  EXPECT_FLOAT_EQ(shot.drawAngle, angle);
}

// Turn rate 5 spends its 360 degrees in 73 updates (73 × 5 > 360) and flies straight from then
// on; a rate below 1 spends nothing and homes until it is within 2 of the point.
TEST_F(EnemyFire, AHomingShotTurnsUntilItsBudgetIsSpentOrItArrives) {
  Ship().x = 0;
  Ship().y = -20;
  EnemyShot pattern{};
  // The shot starts at (0, 20) with its point 40 below, at speed 0.01 so it barely moves. Its
  // angle is then forced to 90 so it must turn: 72 updates use exactly 360 of turn with flag still
  // 0, and the 73rd sets flag 1 and freezes the angle.
  Gunner(0, 20, pattern,
         MakeHomingFan(pattern, {.count = 1,
                                 .turnRate = 5,
                                 .speed = 0.01f,
                                 .graphic = ShotGraphic::BlueGreenBolt}));
  Fire();
  EnemyShot& slow = *World().enemyShotHead.next;
  slow.angle = 90;  // fired away from its point
  Fly(72);
  EXPECT_EQ(slow.flag, 0);
  EXPECT_EQ(slow.turned, 360);
  Fly(1);
  EXPECT_EQ(slow.flag, 1);
  const float angle = slow.angle;
  Fly(10);
  EXPECT_EQ(slow.angle, angle);
  ClearEnemyShots(World());
  ClearEnemies(World());

  // With rate 0.3 nothing is counted against the budget. At speed 0.25 the shot closes on (0, −20)
  // and sets its flag within about 2 of it, and the −30 bound stops the loop if it never does.
  Gunner(0, 20, pattern,
         MakeHomingFan(pattern, {.count = 1,
                                 .turnRate = 0.3f,
                                 .speed = 0.25f,
                                 .graphic = ShotGraphic::BlueGreenBolt}));
  Fire();
  EnemyShot& gentle = *World().enemyShotHead.next;
  Fly(100);
  EXPECT_EQ(gentle.turned, 0);
  EXPECT_EQ(gentle.flag, 0);
  while (gentle.flag == 0 && gentle.pos.y > -30) Fly(1);
  EXPECT_EQ(gentle.flag, 1);
  EXPECT_NEAR(gentle.pos.y, -20, 2.3f);
}

TEST_F(EnemyFire, ShotsLeaveOnlyStrictlyBeyondFifty) {
  EnemyShot pattern{};
  // Speed 0.5 straight up: 49.4 ends at 49.9 and stays, while 49.6 ends at 50.1, beyond 50, and is
  // removed in that same update.
  pattern.speed = 0.5f;
  for (const auto& [startY, stays] : {std::pair{49.4f, true}, {49.6f, false}}) {
    pattern.angle = 90;
    SpawnEnemyShot(World(), pattern, 0, 0, startY, 0, ShotKind::Straight,
                   ShotGraphic::BlueGreenBolt);
    Fly(1);
    EXPECT_EQ(CountAfter(World().enemyShotHead), stays ? 1 : 0) << startY;
    ClearEnemyShots(World());
  }
}

}  // namespace
