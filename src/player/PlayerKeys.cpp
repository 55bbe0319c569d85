// The keys of play: hit spheres on and off, the weapons, the ship's moves and the pause.
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "platform/system/VirtualKeys.h"
#include "player/PlayerRoutines.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"

namespace {

constexpr int kKeyQ = 'Q', kKeyW = 'W', kKeyZ = 'Z', kKeyX = 'X', kKeyC = 'C', kKeyD = 'D';
constexpr float kLaserVolleyCost = 20;
constexpr int kLasersInAVolley = 6;
constexpr int kBombLaunchRepeats = 7;
constexpr int kMissileCooldownFrames = 25;

constexpr float kShipClimbStep = 0.4f, kShipSideStep = 0.3f;
constexpr float kTopEdge = 20.0f, kSideEdge = 12.3f;

bool InControl(const PlayerShip& ship) {
  return ship.state == ShipState::Flying || ship.state == ShipState::Shielded;
}

// A volley costs a fifth of the gauge; an emptied gauge locks until it has refilled.
void FireLaserVolley(GameContext& ctx) {
  SharedState& s = ctx.state;
  if (s.LaserGaugeEmpty == 0) {
    ctx.sound.PlaySound(CueSlot::LaserVolley);
    s.LaserGauge -= kLaserVolleyCost;
    for (int i = 0; i < kLasersInAVolley; ++i) FireLaser(ctx.world);
  }
  if (s.LaserGauge <= 0) {
    s.LaserGauge = 0;
    s.LaserGaugeEmpty = 1;
  }
}

void FireWeapons(GameContext& ctx) {
  SharedState& s = ctx.state;
  GameWorld& world = ctx.world;
  if (s.Keys.KeyTriggered(kKeyZ, 3)) {
    ctx.sound.PlaySound(CueSlot::PlayerShot);
    FireShot(world);
  }
  if (s.Keys.KeyDown(kKeyX) && s.MissileCooldown == 0) {
    ctx.sound.PlaySound(CueSlot::Missile);
    FireMissile(world);
    FireMissile(world);
    s.MissileCooldown = kMissileCooldownFrames;
  }
  if (s.Keys.KeyTriggered(kKeyC, 20)) FireLaserVolley(ctx);
  if (s.Keys.KeyTriggered(kKeyD, 100) && s.BombPhase == BombPhase::None && s.BombStock > 0) {
    for (int i = 0; i < kBombLaunchRepeats; ++i) ctx.sound.PlaySound(CueSlot::Missile);
    LaunchBomb(world);
    s.BombPhase = BombPhase::InFlight;
    --s.BombStock;
  }
}

// Up wins over down. The edge is tested before the step, so the ship may end a step beyond it.
void Climb(const KeyInput& keys, PlayerShip& ship) {
  if (keys.KeyDown(VK_UP)) {
    if (ship.y < kTopEdge) ship.y += kShipClimbStep;
  } else if (keys.KeyDown(VK_DOWN)) {
    if (ship.y > -kTopEdge) ship.y -= kShipClimbStep;
  }
}

// A step sideways leans the ship: sign +1 is left (bank and tilt grow), −1 right. A move that
// reverses the current roll levels the ship and marks the reversal for the next pose.
void SideStep(PlayerShip& ship, int sign) {
  const bool roomToMove = sign > 0 ? ship.x > -kSideEdge : ship.x < kSideEdge;
  if (roomToMove) {
    ship.x -= sign * kShipSideStep;
    if (ship.bankPhase == BankPhase::Easing) {
      ship.tilt = ship.bank = 0;
      ship.bankPhase = BankPhase::Steady;
    }
    if (ship.tilt == 0) ship.bank += sign * kTapBank;
    ship.tilt += sign;
  }
  if (ship.tilt * sign < 0) {
    ship.tilt = 0;
    ship.bank = 0;
    ship.bankPhase = BankPhase::Reversed;
  }
}

// Left wins over right.
void Steer(const KeyInput& keys, PlayerShip& ship) {
  if (keys.KeyDown(VK_LEFT)) {
    SideStep(ship, +1);
  } else if (keys.KeyDown(VK_RIGHT)) {
    SideStep(ship, -1);
  }
}

}  // namespace

void HandlePlayerKeys(GameContext& ctx) {
  SharedState& s = ctx.state;
  PlayerShip& ship = ctx.world.PlayerShip;
  if (s.Keys.KeyTriggered(kKeyQ, 100)) s.ShowHitSpheres = 1;
  if (s.Keys.KeyTriggered(kKeyW, 100)) s.ShowHitSpheres = 0;
  if (s.StageId == StageId::Interlude || !InControl(ship)) return;

  FireWeapons(ctx);
  Climb(s.Keys, ship);
  Steer(s.Keys, ship);
  if (s.Keys.KeyTriggered(VK_ESCAPE, 100)) PauseGame(s);
}
