// Sparks where a projectile hits and explosions where a unit dies: picture sheets of eight
// columns played cell by cell, camera-facing, then freed. Sparks glow (additive); explosions
// are drawn with normal blending, twice over to deepen them.
#include "effects/EffectDrawing.h"
#include "effects/EffectRoutines.h"
#include "game/EntityLists.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"

namespace {

constexpr int kSparkCells = 16;      // 8 × 2
constexpr int kExplosionCells = 64;  // 8 × 8

void Add(EffectNode& head, float x, float y, float z, float size, int period, int texture) {
  Append(head, new EffectNode{x, y, z, size, period, texture, 0, 0, nullptr});
}

// Each cell shows for `period` frames; the node goes once it has shown its last cell.
void Play(EffectNode& head, int cells) {
  WalkAndRemove(head, [cells](EffectNode& e) {
    ++e.tick;
    if (e.tick % e.period == 0) {
      ++e.frame;
      e.tick = 0;
    }
    return e.frame > cells - 1;
  });
}

void DrawSheet(const DrawContext& ctx, const EffectNode& head, float cellHeight) {
  GraphicsDevice& graphics = ctx.graphics;
  for (const EffectNode* e = head.next; e; e = e->next) {
    BuildSheetCell(graphics.Quads[QuadSlot::SheetCell], e->frame, cellHeight);
    DrawFacingQuad(ctx, QuadSlot::SheetCell, e->texture, Scaling(e->size, e->size, e->size),
                   {e->x, e->y, e->z});
  }
}

}  // namespace

void AddSpark(GameWorld& world, float x, float y, float z, float size, int period, int texture) {
  Add(world.SparkList, x, y, z, size, period, texture);
}

void AddExplosion(GameWorld& world, float x, float y, float z, float size, int period,
                  int texture) {
  Add(world.ExplosionList, x, y, z, size, period, texture);
}

void UpdateSparks(GameContext& ctx) { Play(ctx.world.SparkList, kSparkCells); }
void UpdateExplosions(GameContext& ctx) { Play(ctx.world.ExplosionList, kExplosionCells); }

void DrawSparks(const DrawContext& ctx) {
  GraphicsDevice& graphics = ctx.graphics;
  graphics.BeginGlowQuads();
  graphics.SetAdditiveBlend();
  DrawSheet(ctx, ctx.world.SparkList, 0.5f);
  graphics.EndGlowQuads();
}

void DrawExplosions(const DrawContext& ctx) {
  GraphicsDevice& graphics = ctx.graphics;
  graphics.BeginGlowQuads();
  DrawSheet(ctx, ctx.world.ExplosionList, 0.125f);
  graphics.EndGlowQuads();
}

void ResetEffectHeads(GameWorld& world) {
  world.SparkList.next = nullptr;
  world.ExplosionList.next = nullptr;
  world.EmitterList.next = nullptr;
}

void FreeSparks(GameWorld& world) { FreeAfter(world.SparkList); }
void FreeExplosions(GameWorld& world) { FreeAfter(world.ExplosionList); }
