// Everything in the game itself: the player's ship, the heads of every entity list, the stage's
// maps and director, the scenery's moving parts, and the enemy script clocks.
#pragma once

#include <cstdint>

#include "effects/EffectNodes.h"
#include "enemy/EnemyShot.h"
#include "enemy/EnemyUnit.h"
#include "platform/math/D3DXMath.h"
#include "player/PlayerShip.h"
#include "player/WeaponNodes.h"
#include "stage/Clouds.h"

inline constexpr int kTownRows = 150, kTownColumns = 10;
inline constexpr int kBaseRows = 50, kBaseColumns = 3;
inline constexpr int kStageCommandCount = 17;
inline constexpr int kLastStageStep = kStageCommandCount - 1;

struct GameWorld {
  ::PlayerShip PlayerShip;
  // List heads: only next is used; each list runs in creation order behind its head.
  ShotNode ShotList;
  MissileNode MissileList;
  LaserNode LaserList;
  BombNode BombList;
  SmokePuff SmokeList;
  LaserTrailNode LaserTrailList;
  std::int32_t MapColumn;  // centre column of the 3-column window drawn from the map
  std::int32_t TownRow;    // second row of the 7-row town window
  std::int32_t BaseRow;    // second row of the 7-row base window
  float ScrollX;           // sideways offset inside the current cell
  float ScrollY;           // forward offset inside the current town row
  float ScrollZ;           // forward offset inside the current base row
  float CameraPitch;       // scenery camera, degrees
  float CameraYaw;
  float CameraHeight;
  float CameraDepth;  // camera z + 80
  std::int32_t TownMap[kTownRows][kTownColumns];  // mesh slots; −1 = sea only
  std::int32_t BaseMap[kBaseRows][kBaseColumns];  // mesh slots; −3 = floor
  std::int32_t StageCommands[kStageCommandCount];  // one director command per step
  std::int32_t DirectorStep;
  std::int32_t DirectorFrames;  // frames spent in the current step
  CloudPuff Clouds[kCloudPuffCount];
  float BackdropFade;   // 0–1, the base backdrop fading out at the end of the base run
  float DoorOffset;     // slide of the base door pieces
  float ExitLightSize;  // 0–500
  D3DXMATRIX InterludeShipMatrix;  // its translation is the interlude camera's target
  EffectNode SparkList;
  EffectNode ExplosionList;
  EmitterNode EmitterList;
  EnemyUnit enemyHead;  // named "HEAD"; never moved, drawn, fired or hit
  EnemyShot enemyShotHead;
  std::int32_t scriptClock0;  // stage 0's timetable clock
  std::int32_t scriptClock2;  // stage 2's timetable clock
};

// A list as a whole, for visitors that walk it from its head; the head itself is not an entity.
template <typename Node>
struct EntityList {
  Node& head;
};

template <typename Visit>
void VisitGameWorld(GameWorld& w, Visit&& visit) {
  visit("PlayerShip", w.PlayerShip);
  EntityList<ShotNode> shots{w.ShotList};
  visit("ShotList", shots);
  EntityList<MissileNode> missiles{w.MissileList};
  visit("MissileList", missiles);
  EntityList<LaserNode> lasers{w.LaserList};
  visit("LaserList", lasers);
  EntityList<BombNode> bombs{w.BombList};
  visit("BombList", bombs);
  EntityList<SmokePuff> smoke{w.SmokeList};
  visit("SmokeList", smoke);
  EntityList<LaserTrailNode> trail{w.LaserTrailList};
  visit("LaserTrailList", trail);
  visit("MapColumn", w.MapColumn);
  visit("TownRow", w.TownRow);
  visit("BaseRow", w.BaseRow);
  visit("ScrollX", w.ScrollX);
  visit("ScrollY", w.ScrollY);
  visit("ScrollZ", w.ScrollZ);
  visit("CameraPitch", w.CameraPitch);
  visit("CameraYaw", w.CameraYaw);
  visit("CameraHeight", w.CameraHeight);
  visit("CameraDepth", w.CameraDepth);
  visit("TownMap", w.TownMap);
  visit("BaseMap", w.BaseMap);
  visit("StageCommands", w.StageCommands);
  visit("DirectorStep", w.DirectorStep);
  visit("DirectorFrames", w.DirectorFrames);
  visit("Clouds", w.Clouds);
  visit("BackdropFade", w.BackdropFade);
  visit("DoorOffset", w.DoorOffset);
  visit("ExitLightSize", w.ExitLightSize);
  visit("InterludeShipMatrix", w.InterludeShipMatrix);
  EntityList<EffectNode> sparks{w.SparkList};
  visit("SparkList", sparks);
  EntityList<EffectNode> explosions{w.ExplosionList};
  visit("ExplosionList", explosions);
  EntityList<EmitterNode> emitters{w.EmitterList};
  visit("EmitterList", emitters);
  EntityList<EnemyUnit> enemies{w.enemyHead};
  visit("enemyHead", enemies);
  EntityList<EnemyShot> enemyShots{w.enemyShotHead};
  visit("enemyShotHead", enemyShots);
  visit("scriptClock0", w.scriptClock0);
  visit("scriptClock2", w.scriptClock2);
}
