// Sparks, explosions, spark emitters and smoke puffs as the game frame drives them.
#pragma once

#include "effects/EffectNodes.h"

struct DrawContext;
struct GameContext;
struct GameWorld;

// A sheet of 8 × 2 cells (sparks) or 8 × 8 (explosions) played from its first cell, each cell
// shown for `period` frames, 2 × size across.
void AddSpark(GameWorld& world, float x, float y, float z, float size, int period, int texture);
void AddExplosion(GameWorld& world, float x, float y, float z, float size, int period,
                  int texture);
// An unseen point that flies off into the upper half (or, half of the time with the camera low
// behind the ship, into the y–z plane) and drops an explosion at every step.
void AddEmitter(GameContext& ctx, float x, float y, float z, float size, int period, int texture);
void AddSmoke(GameWorld& world, float x, float y, float z, SmokeKind kind);

void UpdateSmoke(GameContext& ctx);
void UpdateSparks(GameContext& ctx);
void UpdateExplosions(GameContext& ctx);
void UpdateEmitters(GameContext& ctx);
void DrawMissileSmoke(const DrawContext& ctx);
void DrawSparks(const DrawContext& ctx);
void DrawExplosions(const DrawContext& ctx);
void DrawBombSmoke(const DrawContext& ctx);
// Empties the spark, explosion and emitter heads.
void ResetEffectHeads(GameWorld& world);
void FreeSparks(GameWorld& world);
void FreeExplosions(GameWorld& world);
void FreeEmitters(GameWorld& world);
void FreeSmoke(GameWorld& world);
