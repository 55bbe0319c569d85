// The nodes of the effect lists: sparks and explosions share one record, emitters drop
// explosions along a line, smoke puffs trail missiles and the bomb. Lists are singly linked
// through next in creation order; the visits leave next out, the list order being the link.
#pragma once

#include <cstdint>

// What a smoke puff trails: a missile, or the bomb climbing and levelling out, or diving.
enum class SmokeKind : std::int32_t { Missile = 0, ClimbingBomb = 1, DivingBomb = 2 };

// Sparks and explosions: an animated sheet drawn camera-facing.
struct EffectNode {
  float x, y, z;
  float size;             // the quad is 2 × size across
  std::int32_t period;    // frames per sheet frame
  std::int32_t texture;   // catalogue slot
  std::int32_t tick;      // frames since the sheet frame changed
  std::int32_t frame;
  EffectNode* next;
};

struct EmitterNode {
  float x, y, z;
  float dx, dy, dz;      // unit direction
  float speed;           // per step; negative moves against the direction
  float size;            // of the explosions it drops
  std::int32_t period;   // frames per step
  std::int32_t texture;  // of the explosions it drops
  std::int32_t tick;
  std::int32_t frame;    // lifetime, +3 per step
  EmitterNode* next;
};

struct SmokePuff {
  float x, y, z;
  float scale;         // horizontal, 0.6 at birth
  std::int32_t age;
  SmokeKind kind;
  SmokePuff* next;
};

template <typename Visit>
void VisitEffectNode(EffectNode& n, Visit&& visit) {
  visit("x", n.x);
  visit("y", n.y);
  visit("z", n.z);
  visit("size", n.size);
  visit("period", n.period);
  visit("texture", n.texture);
  visit("tick", n.tick);
  visit("frame", n.frame);
}

template <typename Visit>
void VisitEmitterNode(EmitterNode& n, Visit&& visit) {
  visit("x", n.x);
  visit("y", n.y);
  visit("z", n.z);
  visit("dx", n.dx);
  visit("dy", n.dy);
  visit("dz", n.dz);
  visit("speed", n.speed);
  visit("size", n.size);
  visit("period", n.period);
  visit("texture", n.texture);
  visit("tick", n.tick);
  visit("frame", n.frame);
}

template <typename Visit>
void VisitSmokePuff(SmokePuff& n, Visit&& visit) {
  visit("x", n.x);
  visit("y", n.y);
  visit("z", n.z);
  visit("scale", n.scale);
  visit("age", n.age);
  visit("kind", n.kind);
}
