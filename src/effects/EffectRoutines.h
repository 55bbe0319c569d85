// Sparks, explosions, spark emitters and smoke puffs as the game frame drives them.
#pragma once

struct GameContext;
struct GameWorld;

void UpdateSmoke(GameContext& ctx);
void UpdateSparks(GameContext& ctx);
void UpdateExplosions(GameContext& ctx);
void UpdateEmitters(GameContext& ctx);
void DrawMissileSmoke(GameContext& ctx);
void DrawSparks(GameContext& ctx);
void DrawExplosions(GameContext& ctx);
void DrawBombSmoke(GameContext& ctx);
// Empties the spark, explosion and emitter heads.
void ResetEffectHeads(GameWorld& world);
void FreeSparks(GameWorld& world);
void FreeExplosions(GameWorld& world);
void FreeEmitters(GameWorld& world);
void FreeSmoke(GameWorld& world);
