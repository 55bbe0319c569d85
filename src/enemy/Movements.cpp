// The ordinary enemies' three ways of flying: straight on (a third faster once a unit is 100
// frames old), to a waypoint where it faces the player for a while before retreating, and a
// meander that turns on the spot in steps until it faces a whole quarter, then runs a leg.
#include <cmath>

#include "enemy/Bearing.h"
#include "enemy/EnemyRoutines.h"
#include "gfx/Placement.h"

namespace {

constexpr float kSpeedUpAge = 100, kSpeedUp = 1.3f;
constexpr float kArrivalBox = 1.0f;  // arrived when within this of the point on both axes

// The turn of each leg: +1 counter-clockwise, −1 clockwise; mirrored units turn the other way.
int LegTurn(int leg, int mirror) {
  const int turn = (leg == 0 || leg == 3) ? +1 : -1;
  return mirror != 0 ? -turn : turn;
}

bool FacesAQuarter(float heading) { return static_cast<int>(heading) % 90 == 0; }

}  // namespace

MoveKind MakeStraightMove(EnemyUnit& move, float speed, float heading) {
  move = EnemyUnit{};
  move.speed = speed;
  move.heading = heading;
  return MoveKind::Straight;
}

// paramB, paramC: the point; paramD: frames to wait there; paramA counts them.
MoveKind MakeWaypointMove(EnemyUnit& move, float speed, float targetX, float targetY,
                          int waitFrames) {
  move = EnemyUnit{};
  move.speed = speed;
  move.paramB = targetX;
  move.paramC = targetY;
  move.paramD = static_cast<float>(waitFrames);
  return MoveKind::Waypoint;
}

// state: mirror; paramD: leg length in frames, paramA counts a leg down; paramB, paramC: the
// step factors in x and y.
MoveKind MakeMeanderMove(EnemyUnit& move, float speed, int legFrames, int mirror, float turnRate,
                         float stepX, float stepY) {
  move = EnemyUnit{};
  move.speed = speed;
  move.paramD = static_cast<float>(legFrames);
  move.state = mirror;
  move.turnRate = turnRate;
  move.paramB = stepX;
  move.paramC = stepY;
  move.heading = 270;
  return MoveKind::Meander;
}

void MoveStraight(EnemyUnit& u) {
  const float step = u.age >= kSpeedUpAge ? u.speed * kSpeedUp : u.speed;
  u.pos.x += CosDeg(u.heading) * step;
  u.pos.y += SinDeg(u.heading) * step;
  u.rot.y += 3;
  u.rot.z = u.heading + 90;
}

// Arrival is tested before the move; the arrived flag (state) stays set.
void MoveToWaypoint(EnemyUnit& u, float playerX, float playerY) {
  const float targetX = u.paramB, targetY = u.paramC;
  const float a = std::atan2(targetY - u.pos.y, targetX - u.pos.x);
  if (targetY < u.pos.y + kArrivalBox && targetY > u.pos.y - kArrivalBox &&
      targetX < u.pos.x + kArrivalBox && targetX > u.pos.x - kArrivalBox) {
    u.state = 1;
  }
  if (u.state == 0) {
    u.pos.x += std::cos(a) * u.speed;
    u.pos.y += std::sin(a) * u.speed;
    u.heading = BearingDeg(u.pos.x, u.pos.y, playerX, playerY);
  } else if (u.paramD > u.paramA) {
    u.heading = BearingDeg(u.pos.x, u.pos.y, playerX, playerY);
    u.paramA += 1;
  } else {
    u.pos.x += CosDeg(u.heading + 180) * u.speed;
    u.pos.y += SinDeg(u.heading + 180) * u.speed;
  }
  u.rot.z = u.heading + 90;
}

void Meander(EnemyUnit& u) {
  if (u.paramA == 0) {
    u.heading += LegTurn(u.leg, u.state) * u.turnRate;
    if (u.leg == 3 && FacesAQuarter(u.heading)) u.leg = -1;
    if (FacesAQuarter(u.heading)) u.paramA = u.paramD;
  }
  if (FacesAQuarter(u.heading)) {
    u.paramA -= 1;
    u.pos.x += CosDeg(u.heading) * u.speed * u.paramB;
    u.pos.y += SinDeg(u.heading) * u.speed * u.paramC;
    if (u.paramA == 0) u.leg += 1;
  }
  u.rot.z = u.heading + 90;
}
