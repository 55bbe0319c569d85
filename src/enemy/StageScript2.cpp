// The town run's timetable, counted on its own clock from −20: crossing pairs, meandering
// pairs with rotating fans, the mid boss at clock 1000, long waves of waypoint gunners, and the
// last boss at clock 8000.
#include <initializer_list>

#include "boss/BossRoutines.h"
#include "enemy/ScriptSpawns.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "gfx/AssetSlots.h"

namespace {

// The drones of the town run; the last boss's part flies with them too.
using MeshSlot::BossPart, MeshSlot::Morun, MeshSlot::Toretto, MeshSlot::Ususu, MeshSlot::Vianku;

// The crossing pairs of clocks 20–60 and 4000–4400: the right one flies left at yRight, the
// left one right at yLeft; the right-hand unit comes first.
constexpr float kCrossRight[] = {18, 12, 7, 2, -3};
constexpr float kCrossLeft[] = {20.5f, 15.5f, 10.5f, 5.5f, 0.5f};

void CrossingPair(GameWorld& w, int step, const Fire& fire, const Timetable& t) {
  SpawnWaveUnit(w, Straight(0.15f, 180), fire, 15, kCrossRight[step], t, Toretto);
  SpawnWaveUnit(w, Straight(0.15f, 0), fire, -15, kCrossLeft[step], t, Toretto);
}

void EarlyCrossing(GameWorld& w, int step) {
  const Fire snake = SnakeDown(0.3f);
  if (step == 0) {
    CrossingPair(w, step, snake, {25, 100, 180});
  } else if (step == 1) {
    CrossingPair(w, step, snake, {55, 100, 80});
  } else {
    CrossingPair(w, step, NoFire(), {});
  }
}

void LateCrossing(GameWorld& w, int step) {
  CrossingPair(w, step, BackwardHomingFan(2), {1, 100, step == 0 ? 90 : 100});
}

// Two units meandering down from the top, the left one mirrored.
void MeanderingPair(GameWorld& w, int count, float rightStep) {
  const auto fan = [count](float step) {
    return RotatingFan({.count = count,
                        .spread = 8,
                        .step = step,
                        .speed = 0.3f,
                        .graphic = ShotGraphic::GreenBolt});
  };
  SpawnWaveUnit(w, MeanderMove(0.15f, 30, 1, 5, 1, 2), fan(21), -4.5f, 25, {1, 400, 10}, Vianku);
  SpawnWaveUnit(w, MeanderMove(0.15f, 30, 0, 5, 1, 2), fan(rightStep), 4.5f, 25, {1, 400, 10},
                Vianku);
}

// Two trios diving in from the top corners, each trio at three speeds and three start ages.
void Trios(GameWorld& w, const int (&starts)[3], int mesh) {
  const float speeds[] = {0.15f, 0.25f, 0.35f};
  const float leftX[] = {-15, -20, -25}, rightX[] = {15, 20, 25}, ys[] = {25, 22, 19};
  const Fire fan =
      AimedFan({.count = 4, .spread = 20, .speed = 0.35f, .graphic = ShotGraphic::BlueGreenBolt});
  for (int i = 0; i < 3; ++i) {
    SpawnWaveUnit(w, Straight(speeds[i], 310), fan, leftX[i], ys[i], {starts[i], 150, 170}, mesh);
  }
  for (int i = 0; i < 3; ++i) {
    SpawnWaveUnit(w, Straight(speeds[i], 230), fan, rightX[i], ys[i], {starts[i], 150, 170}, mesh);
  }
}

void MidBoss(GameWorld& w) {
  EnemySpawn boss{.name = "BOSS",
                  .mesh = MeshSlot::MidBoss,
                  .hp = 7000,
                  .age = 1,
                  .pos = {0, 30, 0},
                  .fireStart = 1,
                  .fireEnd = 100000,
                  .fireInterval = 50};
  boss.moveKind = MakeMidBossMove(boss.move);
  boss.fireMode = MakeHomingFan(boss.shot, {.count = 15,
                                            .spread = 20,
                                            .followers = 1,
                                            .speed = 0.15f,
                                            .graphic = ShotGraphic::BlueGreenBolt});
  SpawnEnemy(w, boss);
}

// The last boss fires by a timetable from age 1, at first with no fire mode; its phases give it
// its snakes every 100 frames, then its homing fans every 200. It starts with the snakes'
// interval so that its timetable always has one.
void LastBoss(GameWorld& w) {
  EnemySpawn boss{.name = "LAST_BOSS",
                  .mesh = MeshSlot::LastBoss,
                  .hp = 10000,
                  .age = 1,
                  .pos = {0, -80, 80},
                  .fireStart = 1,
                  .fireInterval = 100};
  boss.moveKind = MakeLastBossMove(boss.move);
  SpawnEnemy(w, boss);
}

// Two silent units meandering down; the left one turns first.
void SilentPair(GameWorld& w, int mesh) {
  SpawnWaveUnit(w, MeanderMove(0.15f, 20, 0, 2, 4, 3), NoFire(), -5, 25, {}, mesh);
  SpawnWaveUnit(w, MeanderMove(0.15f, 20, 1, 2, 4, 3), NoFire(), 5, 25, {}, mesh);
}

// Two columns of four flying straight along heading, from the rows given.
void TwoColumns(GameWorld& w, float x, float firstRow, float rowStep, float heading,
                const Fire& leftFire, const Fire& rightFire, const Timetable& t, int mesh) {
  for (int i = 0; i < 4; ++i) {
    SpawnWaveUnit(w, Straight(0.15f, heading), leftFire, -x, firstRow + i * rowStep, t, mesh);
  }
  for (int i = 0; i < 4; ++i) {
    SpawnWaveUnit(w, Straight(0.15f, heading), rightFire, x, firstRow + i * rowStep, t, mesh);
  }
}

// In each column the first and third drones fan, the other two only fly.
void FanColumns(GameWorld& w) {
  const ShotGraphic bolt = ShotGraphic::BlueGreenBolt;
  const Fire fires[] = {AimedFan({.count = 2, .spread = 20, .speed = 0.25f, .graphic = bolt}),
                        NoFire(),
                        AimedFan({.count = 3, .spread = 20, .speed = 0.25f, .graphic = bolt}),
                        NoFire()};
  for (float x : {-5.0f, 5.0f}) {
    for (int i = 0; i < 4; ++i) {
      SpawnWaveUnit(w, Straight(0.15f, 270), fires[i], x, 25 + i * 10.0f, {30, 200, 100}, Morun);
    }
  }
}

void Gunner(GameWorld& w, float x, float y, float toX, float toY, int wait, int count) {
  const Fire fan = AimedFan(
      {.count = count, .spread = 20, .speed = 0.35f, .graphic = ShotGraphic::BlueGreenBolt});
  SpawnWaveUnit(w, Waypoint(0.35f, toX, toY, wait), fan, x, y, {50, 200, 50}, Morun);
}

// One unit a clock from eight places, each to its own waypoint.
struct Sortie {
  float x, y, toX, toY;
};
constexpr Sortie kSorties[] = {{15, 25, 10, 10},  {-15, 25, -10, 10}, {20, -35, 8, -15},
                               {-20, -35, -8, -15}, {20, 0, 10, 0},    {-20, 0, -10, 0},
                               {15, 25, 10, 8},   {-15, 25, -10, 8}};

void SortieUnit(GameWorld& w, int step) {
  const Sortie& s = kSorties[step];
  const Fire homing = HomingFan({.count = 1,
                                 .spread = 10,
                                 .followers = 3,
                                 .turnRate = 0.3f,
                                 .speed = 0.25f,
                                 .graphic = ShotGraphic::BlueGreenBolt});
  SpawnWaveUnit(w, Waypoint(0.35f, s.toX, s.toY, 100), homing, s.x, s.y, {1, 100, 100},
                step < 4 ? Ususu : Morun);
}

// Six units from one point, spreading to six waypoints, each with a slow homing fan.
struct Flock {
  float x, y;
  int count;
  int mesh;
  int fourthCount;   // the fourth unit's shots
  float fifthSpread;  // the fifth unit's spread
};

void SixFromOnePoint(GameWorld& w, const Flock& f) {
  const float toX[] = {10, -10, 8, -8, 10, -10}, toY[] = {10, 10, -15, -15, 0, 0};
  for (int i = 0; i < 6; ++i) {
    const Fire homing = HomingFan({.count = i == 3 ? f.fourthCount : f.count,
                                   .spread = i == 4 ? f.fifthSpread : 40.0f,
                                   .followers = 4,
                                   .turnRate = 0.3f,
                                   .speed = 0.25f,
                                   .graphic = ShotGraphic::BlueGreenBolt});
    SpawnWaveUnit(w, Waypoint(0.45f, toX[i], toY[i], 100), homing, f.x, f.y, {1, 100, 100},
                  f.mesh);
  }
}

}  // namespace

void RunStageScript2(GameContext& ctx) {
  GameWorld& w = ctx.world;
  const int c = w.scriptClock2++;
  switch (c) {
    case 20: case 30: case 40: case 50: case 60:
      EarlyCrossing(w, (c - 20) / 10);
      break;
    case 90:
      MeanderingPair(w, 6, 41);
      break;
    case 120: case 180:
      MeanderingPair(w, 4, 21);
      break;
    case 150:
      MeanderingPair(w, 6, 21);
      break;
    case 510:
      Trios(w, {10, 20, 30}, Ususu);
      break;
    case 710:
      Trios(w, {30, 20, 10}, Toretto);
      break;
    case 1000:
      MidBoss(w);
      break;
    case 3320: case 3520: case 3740:
      SilentPair(w, Vianku);
      break;
    case 3420: case 3620: case 3850:
      SilentPair(w, Ususu);
      break;
    case 4000: case 4100: case 4200: case 4300: case 4400:
      LateCrossing(w, (c - 4000) / 100);
      break;
    case 4500:
      SpawnWaveUnit(w, Straight(0.15f, 0), BackwardHomingFan(2), -15, -5.5f, {1, 100, 100},
                    Toretto);
      break;
    case 4600:
      TwoColumns(w, 10, -25, -10, 90, NoFire(), NoFire(), {}, Vianku);
      break;
    case 4700:
      TwoColumns(w, 5, 25, 10, 270, NoFire(), NoFire(), {}, Toretto);
      break;
    case 4800:
      Gunner(w, 15, 25, 10, 10, 150, 4);
      break;
    case 4900:
      Gunner(w, 35, 25, 3, 10, 100, 5);
      break;
    case 5000:
      Gunner(w, 55, -45, 8, -15, 100, 4);
      break;
    case 5100:
      Gunner(w, -55, -45, -8, -15, 100, 4);
      break;
    case 5400: case 5450: case 5470: case 5520: case 5540: case 5590: case 5620: case 5650: {
      constexpr int kClocks[] = {5400, 5450, 5470, 5520, 5540, 5590, 5620, 5650};
      int step = 0;
      while (kClocks[step] != c) ++step;
      SortieUnit(w, step);
      break;
    }
    case 5900: case 6500:
      SixFromOnePoint(w, {0, -25, 4, Toretto, 4, 40});
      break;
    case 6100:
      SixFromOnePoint(w, {20, 0, 1, Ususu, 1, 40});
      break;
    case 6300:
      SixFromOnePoint(w, {-20, 0, 4, Toretto, 5, 40});
      break;
    case 7100: case 7300:
      SixFromOnePoint(w, {0, 25, 1, BossPart, 1, 50});
      break;
    case 6600:
      TwoColumns(w, 10, 25, 10, 270, Aimed({.speed = 0.25f, .graphic = ShotGraphic::Crescent}),
                 Aimed({.speed = 0.25f, .graphic = ShotGraphic::BlueRedBolt}), {10, 250, 70},
                 Morun);
      break;
    case 6650:
      FanColumns(w);
      break;
    case 8000:
      LastBoss(w);
      break;
    default:
      break;
  }
}
