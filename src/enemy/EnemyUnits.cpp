// The enemy list: every enemy, boss and boss part, spawned from two templates, moved once a
// frame by its kind, dropped once it strays far outside the field, and drawn fogged.
#include <cstring>

#include "boss/BossRoutines.h"
#include "enemy/EnemyGlobals.h"
#include "enemy/EnemyRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"

// Holds the id counters shared across files: each SpawnEnemy raises LastUnitId by one before using
// it, so the first unit gets id 1 and the head keeps 0.
EnemyGlobals TheEnemyGlobals;

namespace {

// UpdateEnemies checks this after the move. The test is strict, so a unit at exactly 100 stays.
constexpr float kUnitBoxEdge = 100.0f;  // a unit beyond this in x or y is dropped
// Fog runs black from depth 50 to 500, so far units fade into the background.
constexpr float kFogStart = 50.0f, kFogEnd = 500.0f;
constexpr D3DCOLOR kFogBlack = 0xFF000000u;
// The clocks start below 0: the base's first wave waits 150 frames, the town's 20.
constexpr std::int32_t kScript0Start = -150, kScript2Start = -20;

void ResetScriptClocks(GameWorld& world) {
  world.scriptClock0 = kScript0Start;
  world.scriptClock2 = kScript2Start;
}

// Only the movement fields leave the template. The unit's id, age, kind, position, name and HP
// come from the spawn itself, so the rest of a builder's zeroed template cannot overwrite them.
void CopyMovement(EnemyUnit& unit, const EnemyUnit& move) {
  unit.state = move.state;
  unit.refill = move.refill;
  unit.paramA = move.paramA;
  unit.paramB = move.paramB;
  unit.paramC = move.paramC;
  unit.paramD = move.paramD;
  unit.paramE = move.paramE;
  unit.heading = move.heading;
  unit.turnRate = move.turnRate;
  unit.speed = move.speed;
  unit.leg = move.leg;
  unit.rangeX = move.rangeX;
  unit.rangeY = move.rangeY;
}

// Every kind other than Straight, Waypoint and Meander goes to MoveBoss, None included.
void Move(GameContext& ctx, EnemyUnit& unit) {
  const PlayerShip& ship = ctx.world.PlayerShip;
  switch (unit.moveKind) {
    case MoveKind::Straight:
      MoveStraight(unit);
      break;
    case MoveKind::Waypoint:
      MoveToWaypoint(unit, ship.x, ship.y);
      break;
    case MoveKind::Meander:
      Meander(unit);
      break;
    default:
      MoveBoss(ctx, unit);
      break;
  }
}

bool UnitOutOfTheBox(const D3DXVECTOR3& p) {
  return p.y > kUnitBoxEdge || p.y < -kUnitBoxEdge || p.x > kUnitBoxEdge || p.x < -kUnitBoxEdge;
}

// The order is scale, then the turns about x (negated), y and z, then the translation, with the
// matrices multiplied left to right.
D3DXMATRIX UnitWorld(const EnemyUnit& u) {
  return Scaling(u.scale.x, u.scale.y, u.scale.z) * RotationX(-u.rot.x * kRadiansPerDegree) *
         RotationY(u.rot.y * kRadiansPerDegree) * RotationZ(u.rot.z * kRadiansPerDegree) *
         Translation(u.pos.x, u.pos.y, u.pos.z);
}

}  // namespace

// The unit is value-initialised, so its name buffer starts zeroed. Because strncpy copies at most
// 11 bytes, the last byte stays zero and the name is always terminated. For example, a
// 15-character name is cut to 11.
EnemyUnit* SpawnEnemy(GameWorld& world, const EnemySpawn& spawn) {
  auto* unit = new EnemyUnit{};
  CopyMovement(*unit, spawn.move);
  unit->shotTemplate = spawn.shot;
  unit->id = ++TheEnemyGlobals.LastUnitId;
  unit->age = spawn.age;
  unit->moveKind = spawn.moveKind;
  unit->fireMode = spawn.fireMode;
  unit->mesh = spawn.mesh;
  unit->scale = {1, 1, 1};
  unit->alpha = 1;
  unit->pos = spawn.pos;
  unit->rot = spawn.rot;
  unit->fireStart = spawn.fireStart;
  unit->fireEnd = spawn.fireEnd;
  unit->fireInterval = spawn.fireInterval;
  std::strncpy(unit->name, spawn.name, sizeof unit->name - 1);
  unit->maxHp = unit->hp = spawn.hp;
  return Append(world.enemyHead, unit);
}

// It returns the predecessor so that a caller walking the list can carry on from there after the
// unit is freed.
EnemyUnit* RemoveEnemy(GameWorld& world, int id) {
  EnemyUnit* before = &world.enemyHead;
  for (EnemyUnit* unit = before->next; unit; before = unit, unit = unit->next) {
    if (unit->id == id) {
      before->next = unit->next;
      delete unit;
      return before;
    }
  }
  return &world.enemyHead;
}

// The age goes up and prevPos is saved before the move. Movers therefore see this frame's age
// (MoveStraight speeds up at 100), and prevPos holds the start-of-frame position. A true result
// drops the unit.
void UpdateEnemies(GameContext& ctx) {
  WalkAndRemove(ctx.world.enemyHead, [&](EnemyUnit& unit) {
    ++unit.age;
    unit.prevPos = unit.pos;
    Move(ctx, unit);
    return UnitOutOfTheBox(unit.pos);
  });
}

// Lighting is switched on for each mesh and off after it. A unit whose mesh is outside the
// device's slots still sets the world matrix but draws nothing. Fog is left enabled.
void DrawEnemies(const DrawContext& ctx) {
  GraphicsDevice& graphics = ctx.graphics;
  graphics.EnableFog(kFogStart, kFogEnd, kFogBlack);
  for (const EnemyUnit* u = ctx.world.enemyHead.next; u; u = u->next) {
    if (IsHead(*u)) continue;
    graphics.SetLighting(true);
    graphics.SetWorld(UnitWorld(*u));
    if (u->mesh >= 0 && u->mesh < GraphicsDevice::kMeshSlots) {
      graphics.DrawMeshTinted(u->mesh, D3DXCOLOR(1, 1, 1, u->alpha));
    }
    graphics.SetLighting(false);
  }
}

// Setting next to null cuts the head off from any units still linked. ClearEnemies, which frees
// from the head's next, must run first.
void ResetEnemies(GameWorld& world) {
  EnemyUnit& head = world.enemyHead;
  head.id = 0;
  head.pos = D3DXVECTOR3();
  head.next = nullptr;
  std::strcpy(head.name, "HEAD");
  std::strcpy(world.enemyShotHead.name, "HEAD");
  ResetScriptClocks(world);
}

void ClearEnemies(GameWorld& world) { FreeAfter(world.enemyHead); }
