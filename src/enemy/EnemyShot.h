// One enemy bullet, and the template a unit copies for every shot it fires. Several fields mean
// something else in a fan template than in a flying shot; the comments give both.
#pragma once

#include <cstdint>

#include "platform/math/D3DXMath.h"

// How a flying shot moves: straight along its angle, aimed at a point on its first update,
// trailing its leader, or homing on a point.
enum class ShotKind : std::int32_t { Straight = 1, Aimed = 2, Follower = 3, Homing = 6 };

// The picture a shot is drawn with, which also sets how big it is to hit; any other number is
// not drawn.
enum class ShotGraphic : std::int32_t {
  GreenBolt = 0,
  BlueGreenBolt = 1,
  Shell = 2,
  BlueRedBolt = 3,
  Crescent = 4,
  RedLance = 5,
};

struct EnemyShot {
  std::int32_t id;     // from a program-wide counter; the list head is 0
  std::int32_t age;
  ShotKind kind;
  std::int32_t delay;  // homing: frames before homing; rotating fan: 0 = next volley still aimed
  std::int32_t flag;   // homing: 1 once homing has ended; homing fan: reverse
  D3DXVECTOR3 pos;
  D3DXVECTOR3 prevPos;  // at the start of the current update
  float targetX, targetY;
  float angle;        // rotating fan: the current centre
  float turnRate;     // homing: degrees a frame; snake: lead direction; rotating fan: step
  float drawAngle;
  float speed;
  float spread;       // fans: degrees between neighbours
  float countMinus1;  // fans: shots per fan minus one
  std::int32_t followers;
  ShotGraphic graphic;
  std::int32_t turned;   // homing: turning budget used
  char name[12];         // "ENEMY", or "HEAD" for the list head
  EnemyShot* next;
  EnemyShot* leader;     // follower: the shot it trails; null once that shot has gone
  std::int32_t owner;    // id of the unit that fired it
  // The follower trailing this shot, so that its leader link can be cleared the moment this
  // shot goes: a follower finds its leader in constant time, however many shots fly.
  EnemyShot* trailer;
};

// next is left out: the list order is the link.
template <typename Visit>
void VisitEnemyShot(EnemyShot& s, Visit&& visit) {
  visit("id", s.id);
  visit("age", s.age);
  visit("kind", s.kind);
  visit("delay", s.delay);
  visit("flag", s.flag);
  visit("pos", s.pos);
  visit("prevPos", s.prevPos);
  visit("targetX", s.targetX);
  visit("targetY", s.targetY);
  visit("angle", s.angle);
  visit("turnRate", s.turnRate);
  visit("drawAngle", s.drawAngle);
  visit("speed", s.speed);
  visit("spread", s.spread);
  visit("countMinus1", s.countMinus1);
  visit("followers", s.followers);
  visit("graphic", s.graphic);
  visit("turned", s.turned);
  visit("name", s.name);
  visit("leader", s.leader);
  visit("owner", s.owner);
}
