// The nodes of the player's weapon lists. Each list is singly linked through next, in creation
// order, behind a head node whose only used field is next; the list order is the link, so the
// visits below leave next out.
#pragma once

#include <cstdint>

// A missile first drops back on its own side of the ship, then is launched up the screen.
enum class MissilePhase : std::int32_t { LeftDropping = 0, RightDropping = 1, Launched = 2 };

// The bomb's missile drops behind the ship, climbs towards the camera, levels out and dives.
enum class BombFlight : std::int32_t { Dropping = 0, Climbing = 2, Levelling = 3, Diving = 4 };

struct ShotNode {
  float x, y, z;
  ShotNode* next;
};

struct MissileNode {
  float x, y, z;
  float startX, startY, startZ;  // where it was launched; startZ is 1.5
  float spread;         // sideways drift before launch: +1.5 left missile, −1.5 right
  MissilePhase phase;
  MissileNode* next;
};

struct LaserNode {
  float x, y, z;
  float prevX, prevY;  // before this frame's step
  float startZ;        // z never changes after launch
  float targetX, targetY;
  std::int32_t turnStep;  // degrees turned per frame
  std::int32_t turned;    // 360 or more: no more turning
  std::int32_t heading;   // whole degrees, 0–359, counter-clockwise from +x
  std::int32_t wanted;    // heading towards the target, recomputed each frame
  std::int32_t locked;    // 1 once the target is set
  LaserNode* next;
};

struct LaserTrailNode {
  float x, y, z;
  float prevX, prevY, prevZ;
  std::int32_t age;
  LaserTrailNode* next;
};

struct BombNode {
  float x, y, z;
  float startX, startY, startZ;
  std::int32_t pitch;  // degrees about x
  std::int32_t yaw;    // degrees about y
  BombFlight phase;
  BombNode* next;
};

template <typename Visit>
void VisitShotNode(ShotNode& n, Visit&& visit) {
  visit("x", n.x);
  visit("y", n.y);
  visit("z", n.z);
}

template <typename Visit>
void VisitMissileNode(MissileNode& n, Visit&& visit) {
  visit("x", n.x);
  visit("y", n.y);
  visit("z", n.z);
  visit("startX", n.startX);
  visit("startY", n.startY);
  visit("startZ", n.startZ);
  visit("spread", n.spread);
  visit("phase", n.phase);
}

template <typename Visit>
void VisitLaserNode(LaserNode& n, Visit&& visit) {
  visit("x", n.x);
  visit("y", n.y);
  visit("z", n.z);
  visit("prevX", n.prevX);
  visit("prevY", n.prevY);
  visit("startZ", n.startZ);
  visit("targetX", n.targetX);
  visit("targetY", n.targetY);
  visit("turnStep", n.turnStep);
  visit("turned", n.turned);
  visit("heading", n.heading);
  visit("wanted", n.wanted);
  visit("locked", n.locked);
}

template <typename Visit>
void VisitLaserTrailNode(LaserTrailNode& n, Visit&& visit) {
  visit("x", n.x);
  visit("y", n.y);
  visit("z", n.z);
  visit("prevX", n.prevX);
  visit("prevY", n.prevY);
  visit("prevZ", n.prevZ);
  visit("age", n.age);
}

template <typename Visit>
void VisitBombNode(BombNode& n, Visit&& visit) {
  visit("x", n.x);
  visit("y", n.y);
  visit("z", n.z);
  visit("startX", n.startX);
  visit("startY", n.startY);
  visit("startZ", n.startZ);
  visit("pitch", n.pitch);
  visit("yaw", n.yaw);
  visit("phase", n.phase);
}
