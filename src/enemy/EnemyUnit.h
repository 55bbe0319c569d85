// One enemy, boss or boss part. The param fields are read differently by each movement kind;
// the comments list what each kind keeps there.
#pragma once

#include <cstdint>

#include "enemy/EnemyShot.h"
#include "platform/math/D3DXMath.h"

// How a unit moves. The ordinary enemies fly straight, to a waypoint or meander; the other kinds
// are the bosses' and their parts'. Any other number stands still.
enum class MoveKind : std::int32_t {
  None = 0,
  Straight = 1,
  Orbit = 2,
  Warp = 3,
  SpiralIn = 4,
  Waypoint = 5,
  MidBoss = 6,
  Meander = 8,
  LastBoss = 9,
  Riser = 10,
};

// What a unit fires from its shot template: nothing, the template itself flying straight or
// aimed at the player, or a volley of many shots.
enum class FireMode : std::int32_t {
  None = 0,
  Straight = 1,
  Aimed = 2,
  AimedFan = 3,
  Snake = 4,
  HomingFan = 5,
  RotatingFan = 6,
};

struct EnemyUnit {
  std::int32_t id;  // from a program-wide counter starting at 1; the list head is 0
  std::int32_t age;
  MoveKind moveKind;
  FireMode fireMode;
  std::int32_t mesh;      // catalogue slot, also the kind for kills; 666 = no model
  std::int32_t state;     // arrived, mirror, boss phase or at-top flag, by kind
  std::int32_t refill;    // last boss: 2 while its HP refill runs
  D3DXVECTOR3 scale;      // the warp movement uses y as a shrink timer
  float alpha;
  D3DXVECTOR3 pos;
  D3DXVECTOR3 prevPos;  // at the start of the current update
  float paramA;         // waypoint wait; meander leg counter; orbit/spiral angle; warp counter
  float paramB, paramC;  // waypoint target x, y; meander x, y step factors
  D3DXVECTOR3 rot;       // degrees about x, y, z; the last boss times phase 2 with x
  float heading;
  float turnRate;        // meander, degrees a frame
  float speed;           // orbiting and spiralling bits: angle step a frame
  float paramD;          // waypoint wait length; meander leg length; radius; warp period
  float paramE;          // spiral extra radius
  std::int32_t fireStart, fireEnd, fireInterval;
  char name[12];         // role: "HEAD", "Enemy", "BOSS", "LAST_BOSS", "BOSS_BIT", ...
  std::int32_t rangeX, rangeY;  // warp placement ranges
  std::int32_t leg;             // meander leg number
  std::int32_t maxHp, hp;
  std::int32_t fireNow;  // 1 = fire in the next pass whatever the timetable says
  EnemyUnit* next;
  // Bosses: the ids of units they spawned and later change, looked up when needed, so that a
  // child that has already left is simply not found.
  std::int32_t childA;
  std::int32_t childB;
  EnemyShot shotTemplate;  // copied for every shot this unit fires
};

// next is left out: the list order is the link.
template <typename Visit>
void VisitEnemyUnit(EnemyUnit& u, Visit&& visit) {
  visit("id", u.id);
  visit("age", u.age);
  visit("moveKind", u.moveKind);
  visit("fireMode", u.fireMode);
  visit("mesh", u.mesh);
  visit("state", u.state);
  visit("refill", u.refill);
  visit("scale", u.scale);
  visit("alpha", u.alpha);
  visit("pos", u.pos);
  visit("prevPos", u.prevPos);
  visit("paramA", u.paramA);
  visit("paramB", u.paramB);
  visit("paramC", u.paramC);
  visit("rot", u.rot);
  visit("heading", u.heading);
  visit("turnRate", u.turnRate);
  visit("speed", u.speed);
  visit("paramD", u.paramD);
  visit("paramE", u.paramE);
  visit("fireStart", u.fireStart);
  visit("fireEnd", u.fireEnd);
  visit("fireInterval", u.fireInterval);
  visit("name", u.name);
  visit("rangeX", u.rangeX);
  visit("rangeY", u.rangeY);
  visit("leg", u.leg);
  visit("maxHp", u.maxHp);
  visit("hp", u.hp);
  visit("fireNow", u.fireNow);
  visit("childA", u.childA);
  visit("childB", u.childB);
  visit("shotTemplate", u.shotTemplate);
}
