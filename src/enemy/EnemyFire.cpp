// Firing: once a frame every unit whose timetable says so fires a volley by its fire mode, built
// from its shot template.
#include "enemy/Bearing.h"
#include "enemy/EnemyRoutines.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"

namespace {

constexpr ShotGraphic kLeadGraphic = ShotGraphic::BlueGreenBolt;
constexpr ShotGraphic kFollowerGraphic = ShotGraphic::GreenBolt;

// Shots built inside a volley, each into a template of its own.
EnemyShot StraightShot(float angle, float speed, ShotGraphic graphic) {
  EnemyShot shot{};
  shot.angle = angle;
  shot.speed = speed;
  shot.graphic = graphic;
  return shot;
}

// Homes on where the player is now; it does not follow the player afterwards.
EnemyShot HomingShot(float angle, float turnRate, int delay, float speed, ShotGraphic graphic,
                     const PlayerShip& ship) {
  EnemyShot shot{};
  shot.angle = angle;
  shot.turnRate = turnRate;
  shot.delay = delay;
  shot.speed = speed;
  shot.graphic = graphic;
  shot.targetX = ship.x;
  shot.targetY = ship.y;
  return shot;
}

class Volley {
 public:
  Volley(GameWorld& world, EnemyUnit& unit) : world_(world), unit_(unit) {}

  EnemyShot* Shot(const EnemyShot& shot, ShotKind kind, ShotGraphic graphic) {
    return SpawnEnemyShot(world_, shot, unit_.id, unit_.pos.x, unit_.pos.y, 0, kind, graphic);
  }

  // A chain of followers behind a lead shot, each trailing the one before it: copies of the
  // template in hand with only the leader changed.
  void Followers(EnemyShot inHand, EnemyShot* lead, int count) {
    EnemyShot* previous = lead;
    for (int i = 0; i < count; ++i) {
      inHand.leader = previous;
      previous = Shot(inHand, ShotKind::Follower, kFollowerGraphic);
    }
  }

  // The shots of a fan, i from count − 1 down to 0.
  template <typename Each>
  void Fan(Each&& each) {
    const int count = static_cast<int>(unit_.shotTemplate.countMinus1) + 1;
    for (int i = count - 1; i >= 0; --i) each(i);
  }

 private:
  GameWorld& world_;
  EnemyUnit& unit_;
};

void FireVolley(GameContext& ctx, EnemyUnit& unit) {
  GameWorld& world = ctx.world;
  const PlayerShip& ship = world.PlayerShip;
  EnemyShot& t = unit.shotTemplate;
  const float toPlayer = BearingDeg(unit.pos.x, unit.pos.y, ship.x, ship.y);
  Volley volley(world, unit);
  switch (unit.fireMode) {
    case FireMode::None:
      return;
    case FireMode::AimedFan:
      volley.Fan([&](int i) {
        const float angle = toPlayer + i * t.spread - t.spread * t.countMinus1 / 2;
        volley.Shot(StraightShot(angle, t.speed, t.graphic), ShotKind::Straight, t.graphic);
      });
      return;
    case FireMode::Snake: {
      const EnemyShot lead = StraightShot(t.turnRate, t.speed, t.graphic);
      volley.Followers(lead, volley.Shot(lead, ShotKind::Straight, kLeadGraphic), t.followers);
      return;
    }
    case FireMode::HomingFan:
      volley.Fan([&](int i) {
        float angle = toPlayer + i * t.spread - t.spread * t.countMinus1 / 2;
        if (t.flag != 0) angle += 180;
        const EnemyShot homing = HomingShot(angle, t.turnRate, t.delay, t.speed, t.graphic, ship);
        volley.Followers(homing, volley.Shot(homing, ShotKind::Homing, t.graphic), t.followers);
      });
      return;
    case FireMode::RotatingFan:
      // The centre is kept in the unit's own template from volley to volley; only the upper
      // wrap exists, so a negative step lets it run below 0.
      if (t.delay == 0) {
        t.angle = toPlayer;
        t.delay = 1;
      }
      t.angle += t.turnRate;
      if (t.angle > 360) t.angle = 0;
      volley.Fan([&](int i) {
        const float angle = i * t.spread - t.spread * t.countMinus1 / 2 + t.angle;
        volley.Shot(StraightShot(angle, t.speed, t.graphic), ShotKind::Straight, t.graphic);
      });
      return;
    case FireMode::Straight:
    case FireMode::Aimed:
    default:
      // The template itself flies, as the shot kind of the mode's own number.
      volley.Shot(t, static_cast<ShotKind>(unit.fireMode), t.graphic);
      return;
  }
}

}  // namespace

// A timetable without an interval fires only at its start age.
bool FiresNow(const EnemyUnit& u) {
  if (u.fireNow) return true;
  const int s = u.fireStart, e = u.fireEnd, n = u.fireInterval, a = u.age;
  if (s == 0) return false;
  if (a == s) return true;
  return a > s && (e == 0 || a < e) && n != 0 && (a + s) % n == 0;
}

void FireEnemies(GameContext& ctx) {
  for (EnemyUnit* unit = ctx.world.enemyHead.next; unit; unit = unit->next) {
    if (!IsHead(*unit) && FiresNow(*unit)) FireVolley(ctx, *unit);
  }
}
