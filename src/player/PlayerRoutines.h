// The player's ship and weapons as the game frame drives them: keys, ship, shots, missiles,
// homing lasers, bomb and the hit tests. The lists are freed here too.
#pragma once

struct GameContext;
struct GameWorld;
struct SharedState;

void HandlePlayerKeys(GameContext& ctx);
void PoseAndDrawShip(GameContext& ctx);
void DrawShipEffects(GameContext& ctx);
// Empties the shot, missile, laser, bomb and smoke heads and fills the sine and cosine tables.
void ResetPlayerLists(GameWorld& world, SharedState& state);

void UpdateShots(GameContext& ctx);
void UpdateMissiles(GameContext& ctx);
void DrawShots(GameContext& ctx);
void DrawMissiles(GameContext& ctx);
void FreeShots(GameWorld& world);
void FreeMissiles(GameWorld& world);

void UpdateLasers(GameContext& ctx);
void UpdateLaserTrail(GameContext& ctx);
void DrawLasers(GameContext& ctx);
void DrawLaserTrail(GameContext& ctx);
void FreeLasers(GameWorld& world);
void FreeLaserTrail(GameWorld& world);

void UpdateBomb(GameContext& ctx);
void DrawBlast(GameContext& ctx);
void DrawBomb(GameContext& ctx);
void FreeBombs(GameWorld& world);

void HitEnemies(GameContext& ctx);
void HitShip(GameContext& ctx);
