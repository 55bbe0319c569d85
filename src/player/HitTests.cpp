// Every collision of the game is a sphere test, in two passes while the game is in play: the
// player's shots, missiles and lasers, the ship itself and the bomb's pulse against each enemy,
// then each enemy shot against the ship. A unit brought to 0 HP is killed for its score.
#include <cstring>

#include "effects/EffectRoutines.h"
#include "enemy/EnemyRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "player/HitSpheres.h"
#include "player/PlayerRoutines.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"

namespace {

// What a unit is worth and how it dies, by its mesh.
struct KillRow {
  int mesh;
  int score;  // in hundreds of points
  float radius;
  int emitters;
  int explosionTexture;
  float explosionSize;
  int cue;
};

constexpr KillRow kKillTable[] = {
    {MeshSlot::BaseTurret, 25, 2.5f, 15, TextureSlot::Explode3, 8.0f, CueSlot::EnemyDestroyed},
    {MeshSlot::LastBoss, 1500, 4.5f, 50, TextureSlot::Explode3, 12.0f, CueSlot::LastBossDestroyed},
    {MeshSlot::Boss2, 10, 1.5f, 0, TextureSlot::Explode2, 6.0f, CueSlot::EnemyDestroyed},
    {MeshSlot::BossPart, 20, 1.5f, 10, TextureSlot::Explode2, 6.0f, CueSlot::EnemyDestroyed},
    {MeshSlot::Vianku, 10, 1.5f, 0, TextureSlot::Explode2, 5.0f, CueSlot::EnemyDestroyed},
    {MeshSlot::MidBoss, 250, 3.5f, 10, TextureSlot::Explode3, 8.0f, CueSlot::EnemyDestroyed},
    {MeshSlot::Ususu, 15, 2.0f, 0, TextureSlot::Explode2, 5.0f, CueSlot::EnemyDestroyed},
    {MeshSlot::Toretto, 20, 1.5f, 0, TextureSlot::Explode2, 5.0f, CueSlot::EnemyDestroyed},
    {MeshSlot::Morun, 30, 1.0f, 0, TextureSlot::Explode, 5.0f, CueSlot::EnemyDestroyed},
    {MeshSlot::Syarin, 10, 1.5f, 0, TextureSlot::Explode2, 6.0f, CueSlot::EnemyDestroyed},
};
constexpr KillRow kOtherKill = {
    0, 10, 1.5f, 0, TextureSlot::Explode2, 6.0f, CueSlot::EnemyDestroyed};

constexpr int kShotDamage = 10, kMissileDamage = 35, kLaserDamage = 25, kPulseDamage = 100;
constexpr float kShotRadius = 1.0f, kMissileRadius = 1.5f, kLaserRadius = 2.5f;
constexpr float kShipRadius = 0.5f;
constexpr int kEmitterPeriod = 3;

struct Spark {
  float size;
  int period, texture;
};
constexpr Spark kShotSpark = {1.0f, 1, TextureSlot::Explode5};
constexpr Spark kMissileSpark = {3.5f, 4, TextureSlot::Explode4};
constexpr Spark kLaserSpark = {3.0f, 5, TextureSlot::Explode6};
constexpr Spark kClearedShotSpark = {1.0f, 1, TextureSlot::Explode5};

const KillRow& KillRowOf(int mesh) {
  for (const KillRow& row : kKillTable) {
    if (row.mesh == mesh) return row;
  }
  return kOtherKill;
}

// Enemy shots by their graphic.
float ShotRadius(ShotGraphic graphic) {
  switch (graphic) {
    case ShotGraphic::GreenBolt:
      return 0.3f;
    case ShotGraphic::BlueGreenBolt:
    case ShotGraphic::BlueRedBolt:
    case ShotGraphic::RedLance:
      return 0.6f;
    case ShotGraphic::Shell:
      return 0.7f;
    case ShotGraphic::Crescent:
      return 0.9f;
    default:
      return 1.5f;
  }
}

bool OnScreen(float x, float y) { return x > -12 && x < 12 && y > -20 && y < 20; }

D3DXVECTOR3 ShipSphereCentre(const PlayerShip& ship) { return {ship.x, ship.y - 1.0f, ship.z}; }

// The first projectile of the list that touches the sphere (and may hit from where it is) is
// used up and leaves a spark: one projectile per call.
template <typename Node, typename MayHit>
bool ProjectileHits(GameWorld& world, Node& head, const D3DXVECTOR3& target, float targetRadius,
                    float weaponRadius, const Spark& spark, MayHit&& mayHit) {
  for (Node *before = &head, *node = head.next; node; before = node, node = node->next) {
    if (!mayHit(*node)) continue;
    if (!SpheresTouch(target, targetRadius, {node->x, node->y, node->z}, weaponRadius)) continue;
    AddSpark(world, node->x, node->y, node->z, spark.size, spark.period, spark.texture);
    before->next = node->next;
    delete node;
    return true;
  }
  return false;
}

// Score, an explosion, spark emitters, the cue; the last boss's death clears the stage.
void Kill(GameContext& ctx, const EnemyUnit& unit, const KillRow& row) {
  SharedState& s = ctx.state;
  const D3DXVECTOR3& p = unit.pos;
  s.Score += row.score;
  AddExplosion(ctx.world, p.x, p.y, p.z, row.explosionSize, 1, row.explosionTexture);
  for (int i = 0; i < row.emitters; ++i) {
    AddEmitter(ctx, p.x, p.y, p.z, 1.0f, kEmitterPeriod, TextureSlot::Explode);
  }
  if (IsNamed(unit, "LAST_BOSS")) s.GamePhase = GamePhase::Cleared;
  ctx.sound.PlaySound(row.cue);
}

// At most one projectile's damage a frame, tested shot, missile, laser; without a hit the ship
// may touch the unit, which costs the ship a life and the unit nothing. True when it was hit.
bool StruckByAWeapon(GameContext& ctx, EnemyUnit& unit, float radius) {
  GameWorld& w = ctx.world;
  const D3DXVECTOR3& p = unit.pos;
  if (ShotHitsAt(w, p, radius)) {
    unit.hp -= kShotDamage;
  } else if (MissileHitsAt(w, p, radius)) {
    unit.hp -= kMissileDamage;
  } else if (LaserHitsAt(w, p, radius)) {
    unit.hp -= kLaserDamage;
  } else {
    const PlayerShip& ship = w.PlayerShip;
    if (ship.state == ShipState::Flying &&
        SpheresTouch(ShipSphereCentre(ship), kShipRadius, p, radius)) {
      HitPlayerShip(ctx);
    }
    return false;
  }
  return true;
}

}  // namespace

bool SpheresTouch(const D3DXVECTOR3& a, float ra, const D3DXVECTOR3& b, float rb) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz <= (ra + rb) * (ra + rb);
}

// A shot hits anywhere; missiles and lasers only while they are on screen.
bool ShotHitsAt(GameWorld& world, const D3DXVECTOR3& p, float r) {
  return ProjectileHits(world, world.ShotList, p, r, kShotRadius, kShotSpark,
                        [](const ShotNode&) { return true; });
}

bool MissileHitsAt(GameWorld& world, const D3DXVECTOR3& p, float r) {
  return ProjectileHits(world, world.MissileList, p, r, kMissileRadius, kMissileSpark,
                        [](const MissileNode& m) { return OnScreen(m.x, m.y); });
}

bool LaserHitsAt(GameWorld& world, const D3DXVECTOR3& p, float r) {
  return ProjectileHits(world, world.LaserList, p, r, kLaserRadius, kLaserSpark,
                        [](const LaserNode& l) { return OnScreen(l.x, l.y); });
}

// Once the game has left play (the last boss dead, or the last life lost) nothing more collides
// this frame, so a cleared game cannot become a lost one in the same frame, or the reverse.
void HitEnemies(GameContext& ctx) {
  SharedState& s = ctx.state;
  WalkAndRemove(ctx.world.enemyHead, [&](EnemyUnit& unit) {
    if (IsHead(unit) || s.GamePhase != GamePhase::Play) return false;
    const KillRow& row = KillRowOf(unit.mesh);
    MarkHitSphere(s, row.radius, unit.pos.x, unit.pos.y, unit.pos.z);
    bool killed = StruckByAWeapon(ctx, unit, row.radius) && unit.hp <= 0;
    if (!killed && s.BombPhase == BombPhase::PulseDue) {
      unit.hp -= kPulseDamage;
      killed = unit.hp <= 0;
    }
    if (killed) Kill(ctx, unit, row);
    return killed;
  });
  if (s.BombPhase == BombPhase::PulseDue) s.BombPhase = BombPhase::None;
}

void HitShip(GameContext& ctx) {
  SharedState& s = ctx.state;
  PlayerShip& ship = ctx.world.PlayerShip;
  WalkAndRemove(ctx.world.enemyShotHead, [&](EnemyShot& shot) {
    const float radius = ShotRadius(shot.graphic);
    MarkHitSphere(s, radius, shot.pos.x, shot.pos.y, shot.pos.z);
    if (s.GamePhase == GamePhase::Play && ship.state == ShipState::Flying &&
        SpheresTouch(ShipSphereCentre(ship), kShipRadius, shot.pos, radius)) {
      HitPlayerShip(ctx);
    }
    if (s.BombPhase != BombPhase::Blast) return false;
    AddSpark(ctx.world, shot.pos.x, shot.pos.y, shot.pos.z, kClearedShotSpark.size,
             kClearedShotSpark.period, kClearedShotSpark.texture);
    DetachEnemyShot(shot);
    return true;
  });
}
