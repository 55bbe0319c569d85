// Shots: thin yellow streaks that climb a unit a frame from the ship's nose until they leave the
// top of the field or hit.
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"
#include "player/HitSpheres.h"
#include "player/PlayerRoutines.h"

namespace {

constexpr float kShotSpeed = 1.0f;
constexpr float kShotLeavesAt = 25.0f;

}  // namespace

void FireShot(GameWorld& world) {
  const PlayerShip& ship = world.PlayerShip;
  Append(world.ShotList, new ShotNode{ship.x, ship.y + 1.0f, ship.z, nullptr});
}

void UpdateShots(GameContext& ctx) {
  WalkAndRemove(ctx.world.ShotList, [&](ShotNode& shot) {
    shot.y += kShotSpeed;
    MarkHitSphere(ctx.state, 1.0f, shot.x, shot.y, shot.z);
    return shot.y > kShotLeavesAt;
  });
}

// A streak 0.2 wide and 2 long, always upright on the play plane: not camera-facing.
void DrawShots(const DrawContext& ctx) {
  GraphicsDevice& graphics = ctx.graphics;
  graphics.SetAdditiveBlend();
  graphics.DepthOff();
  for (const ShotNode* shot = ctx.world.ShotList.next; shot; shot = shot->next) {
    graphics.SetWorld(Scaling(0.1f, 1.0f, 1.0f) * Translation(shot->x, shot->y, shot->z));
    graphics.DrawQuad(QuadSlot::White, TextureSlot::YellowShot);
  }
  graphics.SetAlphaBlend();
  graphics.DepthOn();
}

void FreeShots(GameWorld& world) { FreeAfter(world.ShotList); }
