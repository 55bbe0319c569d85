// Enemy shots: each flies by its kind (straight, aimed, follower, homing) until it leaves the
// area. A follower sits where its leader was at the start of the frame and goes with it.
#include <cmath>
#include <cstring>
#include <iterator>

#include "enemy/Bearing.h"
#include "enemy/EnemyGlobals.h"
#include "enemy/EnemyRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "gfx/AssetSlots.h"
#include "gfx/Drawing.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"

namespace {

constexpr float kBoxEdge = 50.0f;  // a shot beyond this in x or y is dropped
constexpr float kGone = 1000.0f;   // where a follower without a leader is sent
constexpr float kHomingArrival = 2.0f;
constexpr int kHomingBudget = 360;

// How each graphic is drawn: the picture's rectangle within its texture, the scale of the
// quad and its blending.
struct ShotLook {
  int texture;
  float left, top, right, bottom, textureWidth, textureHeight;
  float scaleX, scaleY;
  bool additive;
};

constexpr ShotLook kLooks[] = {
    {TextureSlot::GreenBolt, 0, 0, 32, 64, 32, 64, 0.3f, 1.2f, true},
    {TextureSlot::BlueGreenBolt, 0, 0, 128, 256, 128, 256, 0.9f, 1.6f, true},
    {TextureSlot::Shell, 0, 0, 128, 256, 128, 256, 0.9f, 1.6f, false},
    {TextureSlot::BlueRedBolt, 0, 0, 128, 256, 128, 256, 0.9f, 1.6f, true},
    {TextureSlot::Crescent, 0, 0, 256, 512, 256, 512, 1.2f, 1.2f, true},
    {TextureSlot::RedLance, 0, 0, 125, 256, 125, 256, 1.6f, 1.6f, true},
};

// The look of a shot's graphic; none for a number that is not a graphic.
const ShotLook* LookOf(ShotGraphic graphic) {
  const int index = static_cast<int>(graphic);
  if (index < 0 || index >= static_cast<int>(std::size(kLooks))) return nullptr;
  return &kLooks[index];
}

void FlyStraight(EnemyShot& s) {
  s.pos.x += CosDeg(s.angle) * s.speed;
  s.pos.y += SinDeg(s.angle) * s.speed;
  s.drawAngle = s.angle;
}

// Targets of (0, 0) mean the player; the direction is fixed on the first update.
void FlyAimed(EnemyShot& s, const PlayerShip& ship) {
  if (s.targetX == 0 && s.targetY == 0) {
    s.targetX = ship.x;
    s.targetY = ship.y;
  }
  if (s.age == 1) s.angle = BearingDeg(s.pos.x, s.pos.y, s.targetX, s.targetY);
  FlyStraight(s);
}

void Follow(EnemyShot& s) {
  const EnemyShot* leader = s.leader;
  if (!leader) {
    s.pos.y = kGone;
    return;
  }
  s.drawAngle = BearingDeg(s.pos.x, s.pos.y, leader->prevPos.x, leader->prevPos.y);
  if (s.drawAngle == 0) s.drawAngle = leader->drawAngle;
  s.pos.x = leader->prevPos.x;
  s.pos.y = leader->prevPos.y;
}

// Turns towards the point the player was at when the volley was fired, until it is within 2 of
// it or has used its turning budget; a turn rate below 1 spends nothing of the budget.
void Home(EnemyShot& s) {
  const float bearing = BearingDeg(s.pos.x, s.pos.y, s.targetX, s.targetY);
  float d = bearing - s.angle;
  if (s.age > s.delay && s.flag == 0) {
    s.turned += static_cast<int>(s.turnRate);
    if (d < 0) d += 360;
    if (-s.turnRate < d && d < s.turnRate) {
      s.angle = bearing;
    } else if (d < 180) {
      s.angle += s.turnRate;
    } else {
      s.angle -= s.turnRate;
    }
    if (s.angle >= 360) s.angle -= 360;
    if (s.angle < 0) s.angle += 360;
  }
  const bool near = s.pos.x + kHomingArrival > s.targetX && s.targetX + kHomingArrival > s.pos.x &&
                    s.pos.y + kHomingArrival > s.targetY && s.targetY + kHomingArrival > s.pos.y;
  if (near || s.turned > kHomingBudget) s.flag = 1;
  FlyStraight(s);
}

void Fly(EnemyShot& s, const PlayerShip& ship) {
  switch (s.kind) {
    case ShotKind::Straight:
      FlyStraight(s);
      break;
    case ShotKind::Aimed:
      FlyAimed(s, ship);
      break;
    case ShotKind::Follower:
      Follow(s);
      break;
    case ShotKind::Homing:
      Home(s);
      break;
    default:
      break;
  }
}

bool OutOfTheBox(const D3DXVECTOR3& p) {
  return p.y > kBoxEdge || p.y < -kBoxEdge || p.x > kBoxEdge || p.x < -kBoxEdge;
}

// A picture cut from its texture, drawn as a quad turned by rotationDeg at (x, y) on the play
// plane, stretched to the rectangle's shape and scaled, in the blending already set.
void DrawWorldQuad(GraphicsDevice& graphics, const ShotLook& look, float rotationDeg, float x,
                   float y) {
  const float aspect = (look.right - look.left) / (look.bottom - look.top);
  graphics.SetWorld(Scaling(aspect * look.scaleX, look.scaleY, 1) *
                    RotationZ(rotationDeg * kRadiansPerDegree) * Translation(x, y, 0));
  Quad& quad = graphics.Quads[look.texture];
  BuildQuad(quad, 1, 0xFFFFFFFFu, look.left / look.textureWidth, look.top / look.textureHeight,
            (look.right - look.left) / look.textureWidth,
            (look.bottom - look.top) / look.textureHeight);
  graphics.DrawQuad(look.texture, look.texture);
}

// Additive shots switch to adding and back to alpha blending, but a run of them switches once:
// each switch ends the device's batch of quads, and the fans hold hundreds of shots.
class ShotBlending {
 public:
  explicit ShotBlending(GraphicsDevice& graphics) : graphics_(graphics) {}
  ~ShotBlending() {
    if (adding_) graphics_.SetAlphaBlend();
  }
  void For(const ShotLook& look) {
    if (look.additive == adding_) return;
    if (look.additive) {
      graphics_.SetAdditiveBlend();
    } else {
      graphics_.SetAlphaBlend();
    }
    adding_ = look.additive;
  }

 private:
  GraphicsDevice& graphics_;
  bool adding_ = false;
};

}  // namespace

void DetachEnemyShot(EnemyShot& s) {
  if (s.trailer) s.trailer->leader = nullptr;
  if (s.leader && s.leader->trailer == &s) s.leader->trailer = nullptr;
}

EnemyShot* SpawnEnemyShot(GameWorld& world, const EnemyShot& shotTemplate, int owner, float x,
                          float y, float z, ShotKind kind, ShotGraphic graphic) {
  auto* shot = new EnemyShot(shotTemplate);
  std::strcpy(shot->name, "ENEMY");
  shot->owner = owner;
  shot->id = ++TheEnemyGlobals.LastShotId;
  shot->age = 0;
  shot->pos = {x, y, z};
  shot->kind = kind;
  shot->graphic = graphic;
  shot->trailer = nullptr;
  if (shot->leader) shot->leader->trailer = shot;
  return Append(world.enemyShotHead, shot);
}

EnemyShot* RemoveEnemyShot(GameWorld& world, int id) {
  EnemyShot* before = &world.enemyShotHead;
  for (EnemyShot* shot = before->next; shot; before = shot, shot = shot->next) {
    if (shot->id == id) {
      DetachEnemyShot(*shot);
      before->next = shot->next;
      delete shot;
      return before;
    }
  }
  return &world.enemyShotHead;
}

void UpdateEnemyShots(GameContext& ctx) {
  const PlayerShip& ship = ctx.world.PlayerShip;
  WalkAndRemove(ctx.world.enemyShotHead, [&](EnemyShot& s) {
    ++s.age;
    s.prevPos = s.pos;
    Fly(s, ship);
    if (!OutOfTheBox(s.pos)) return false;
    DetachEnemyShot(s);
    return true;
  });
}

void DrawEnemyShots(const DrawContext& ctx) {
  GraphicsDevice& graphics = ctx.graphics;
  graphics.DepthOff();
  {
    ShotBlending blending(graphics);
    for (const EnemyShot* s = ctx.world.enemyShotHead.next; s; s = s->next) {
      const ShotLook* look = LookOf(s->graphic);
      if (!look) continue;
      blending.For(*look);
      DrawWorldQuad(graphics, *look, s->drawAngle - 90, s->pos.x, s->pos.y);
    }
  }
  graphics.DepthOn();
}

void ResetEnemyShots(GameWorld& world) {
  EnemyShot& head = world.enemyShotHead;
  head.id = 0;
  head.pos = D3DXVECTOR3(0, 0, head.pos.z);
  std::strcpy(head.name, "HEAD");
  head.next = nullptr;
}

void ClearEnemyShots(GameWorld& world) { FreeAfter(world.enemyShotHead); }
