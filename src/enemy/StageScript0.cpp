// The base run's timetable, counted on its own clock from −150: columns of drones, waypoint
// squads with snakes and homing fans, and the bursts of the base's own defences near its end.
#include "effects/EffectRoutines.h"
#include "enemy/ScriptSpawns.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "gfx/AssetSlots.h"
#include "platform/system/Random.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"

namespace {

constexpr int kBurstCueRepeats = 5, kBurstExplosions = 20;

// The drones of the base run.
using MeshSlot::Morun, MeshSlot::Ususu, MeshSlot::Vianku;

constexpr float kColumnRows[] = {25, 35, 45, 55};

// Four drones one above the other, flying straight down the screen.
void Column(GameWorld& w, float x, const Fire (&fire)[4], const Timetable& t,
            const int (&mesh)[4]) {
  for (int i = 0; i < 4; ++i) {
    SpawnWaveUnit(w, Straight(0.15f, 270), fire[i], x, kColumnRows[i], t, mesh[i]);
  }
}

void AimedColumn(GameWorld& w, float x) {
  const Fire aimed = Aimed({.speed = 0.3f, .graphic = ShotGraphic::Crescent});
  Column(w, x, {aimed, aimed, aimed, aimed}, {10, 250, 50}, {Morun, Morun, Morun, Morun});
}

// The first and third drones fan, the other two only fly.
void FanColumn(GameWorld& w, float x, const int (&mesh)[4]) {
  const ShotGraphic bolt = ShotGraphic::BlueGreenBolt;
  const Fire four = AimedFan({.count = 4, .spread = 10, .speed = 0.25f, .graphic = bolt});
  const Fire three = AimedFan({.count = 3, .spread = 20, .speed = 0.25f, .graphic = bolt});
  Column(w, x, {four, NoFire(), three, NoFire()}, {30, 200, 50}, mesh);
}

Fire WideHomingFan() {
  return HomingFan({.count = 8,
                    .spread = 40,
                    .followers = 20,
                    .turnRate = 5,
                    .reverse = 10,
                    .speed = 0.6f,
                    .graphic = ShotGraphic::RedLance});
}

Fire NarrowHomingFan() {
  return HomingFan({.count = 3,
                    .spread = 30,
                    .followers = 20,
                    .turnRate = 1,
                    .speed = 0.3f,
                    .graphic = ShotGraphic::RedLance});
}

// Three units flying in to their waypoints; side +1 is the squad from the right, −1 its mirror
// from the left.
void FirstSquad(GameWorld& w, float side, float snakeSpeed) {
  SpawnWaveUnit(w, Waypoint(0.35f, 10 * side, 10, 100), SnakeDown(snakeSpeed), 15 * side, 25,
                {21, 100, 80}, Ususu);
  SpawnWaveUnit(w, Waypoint(0.35f, 3 * side, 7, 100), WideHomingFan(), 35 * side, 25,
                {101, 200, 90}, Vianku);
  SpawnWaveUnit(w, Waypoint(0.35f, 8 * side, 15, 100), SnakeDown(0.4f), 55 * side, 45,
                {51, 200, 80}, Ususu);
}

void SecondSquad(GameWorld& w, float side, int firstEnd) {
  SpawnWaveUnit(w, Waypoint(0.35f, 5 * side, 17, 100), SnakeDown(0.4f), 15 * side, 25,
                {1, firstEnd, 80}, Ususu);
  SpawnWaveUnit(w, Waypoint(0.35f, 2 * side, 12, 100), NarrowHomingFan(), 35 * side, 25,
                {1, 100, 90}, Vianku);
  SpawnWaveUnit(w, Waypoint(0.35f, 11 * side, 2, 100), SnakeDown(0.5f), 55 * side, 45,
                {120, 250, 80}, Ususu);
}

// The base's defences go off: five bursts of the sound and twenty explosions anywhere in the
// field, in front of and behind the play plane.
void Burst(GameContext& ctx) {
  for (int i = 0; i < kBurstCueRepeats; ++i) ctx.sound.PlaySound(CueSlot::Burst);
  for (int i = 0; i < kBurstExplosions; ++i) {
    const int r1 = Random(), r2 = Random(), r3 = Random(), r4 = Random();
    AddExplosion(ctx.world, float(r4 % 24 - 12), float(r3 % 40 - 20), float(r2 % 20 - 10),
                 float(r1 % 5 + 5), 1, TextureSlot::Explode2);
  }
}

}  // namespace

void RunStageScript0(GameContext& ctx) {
  GameWorld& w = ctx.world;
  const int c = w.scriptClock0++;
  switch (c) {
    case 20:
      AimedColumn(w, -10);
      break;
    case 150:
      AimedColumn(w, 10);
      break;
    case 280:
      FanColumn(w, -5, {Morun, Morun, Morun, Morun});
      break;
    case 420:
      FanColumn(w, 5, {Morun, Vianku, Morun, Vianku});
      break;
    case 550:
      FanColumn(w, 0, {Morun, Vianku, Morun, Vianku});
      break;
    case 720:
      FirstSquad(w, +1, 0.6f);
      break;
    case 721:
      FirstSquad(w, -1, 0.5f);
      break;
    case 920:
      SecondSquad(w, +1, 150);
      break;
    case 921:
      SecondSquad(w, -1, 100);
      break;
    case 1020:
      SpawnWaveUnit(w, Waypoint(0.35f, 0, 13, 50), BackwardHomingFan(40), 15, 25, {1, 100, 90},
                    Vianku);
      break;
    case 1021:
      SpawnWaveUnit(w, Waypoint(0.35f, 9, 10, 100), SnakeDown(0.3f), -15, 25, {21, 100, 80}, Ususu);
      SpawnWaveUnit(w, Waypoint(0.35f, -9, 10, 100), SnakeDown(0.3f), 15, 25, {21, 100, 80}, Ususu);
      break;
    case 1900:
    case 1950:
    case 2000:
    case 2150:
    case 2200:
      Burst(ctx);
      break;
    default:
      break;
  }
}
