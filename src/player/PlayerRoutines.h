// The player's ship and weapons as the game frame drives them: keys, ship, shots, missiles,
// homing lasers, bomb and the hit tests. The lists are freed here too.
#pragma once

#include "platform/math/D3DXMath.h"

// Degrees the ship leans on the first frame of a move, before a held key rolls it.
inline constexpr int kTapBank = 20;

struct DrawContext;
struct GameContext;
struct GameWorld;
struct SharedState;

void HandlePlayerKeys(GameContext& ctx);
// The ship's bank and roll, and the world matrix it is drawn with when it shows.
void PoseShip(GameWorld& world);
// The ship, unless it is exploding or warping in, fading into the exit light.
void DrawShip(const DrawContext& ctx);
// Before the ship's effects are drawn: the flames' flicker, the explosion's next cell, the
// warping-in ship held at its start.
void ReadyShipEffects(GameContext& ctx);
// The flames, and the explosion, the warp-in flashes or the red glow of the life cycle.
void DrawShipEffects(const DrawContext& ctx);
// After they are drawn: the explosion gives way to the warp-in, the flashes shrink and grow, the
// glow counts down to the ship in play again.
void AdvanceShipLifeCycle(GameContext& ctx);
// A hit on a ship in play: one life less (none left: game over), the ship explodes.
void HitPlayerShip(GameContext& ctx);
// Empties the shot, missile, laser, bomb and smoke heads and fills the sine and cosine tables.
void ResetPlayerLists(GameWorld& world, SharedState& state);

// At the ship's nose, one unit ahead.
void FireShot(GameWorld& world);
// One missile of a pair: the left one first, then the right one.
void FireMissile(GameWorld& world);
void UpdateShots(GameContext& ctx);
void UpdateMissiles(GameContext& ctx);
void DrawShots(const DrawContext& ctx);
void DrawMissiles(const DrawContext& ctx);
void FreeShots(GameWorld& world);
void FreeMissiles(GameWorld& world);

// One laser of a volley, in the next slot of the fan, two units behind the ship.
void FireLaser(GameWorld& world);
void UpdateLasers(GameContext& ctx);
void UpdateLaserTrail(GameContext& ctx);
void DrawLasers(const DrawContext& ctx);
void DrawLaserTrail(const DrawContext& ctx);
void FreeLasers(GameWorld& world);
void FreeLaserTrail(GameWorld& world);

// Behind the ship, one unit further from the camera.
void LaunchBomb(GameWorld& world);
void UpdateBomb(GameContext& ctx);
// One frame of the blast while BombPhase is Blast; DrawBlast shows it as this has left it.
void UpdateBlast(GameContext& ctx);
void DrawBlast(const DrawContext& ctx);
void DrawBomb(const DrawContext& ctx);
void FreeBombs(GameWorld& world);
// No bomb and no blast: BombPhase None and the blast's sheet back at its first cell, silent, so
// the next blast starts from the beginning with its sound.
void ResetBombPhase(SharedState& state);

// Equal distances count as touching; computed in single precision.
bool SpheresTouch(const D3DXVECTOR3& a, float ra, const D3DXVECTOR3& b, float rb);
// Each uses up the first projectile of its list that touches the sphere (p, r) and may hit from
// where it is, leaving a spark: one projectile a call.
bool ShotHitsAt(GameWorld& world, const D3DXVECTOR3& p, float r);
bool MissileHitsAt(GameWorld& world, const D3DXVECTOR3& p, float r);
bool LaserHitsAt(GameWorld& world, const D3DXVECTOR3& p, float r);
void HitEnemies(GameContext& ctx);
void HitShip(GameContext& ctx);
