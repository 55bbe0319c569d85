// One frame of the game, in its fixed order: music and HUD fade-in, the player's keys, camera,
// projection, light and toon set-up, then inside the scene the updates by phase, the scenery by
// stage, the two draw passes, the HUD, the menu keys and the laser gauge's refill.
#include "effects/EffectRoutines.h"
#include "enemy/EnemyRoutines.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Projection.h"
#include "gfx/ToonFrame.h"
#include "player/PlayerRoutines.h"
#include "sound/SoundPlayer.h"
#include "stage/BaseRun.h"
#include "stage/Cameras.h"
#include "stage/CloudLayer.h"
#include "stage/Director.h"
#include "stage/Interlude.h"
#include "stage/Sky.h"
#include "stage/StageData.h"
#include "stage/TownRun.h"

namespace {

constexpr int kStageMusic = 6;  // Sound/dest.mid
constexpr D3DCOLOR kSkyBlue = 0xFFC2D6F0u;
constexpr int kInterlude = 1;
// The play area between the HUD's side panels.
constexpr RECT kPlayArea = {175, 0, 625, 600};

void StartMusicAndFadeIn(GameContext& ctx) {
  Game& game = ctx.game;
  SharedState& s = ctx.state;
  if (game.MusicStarted == 0) {
    ctx.sound.PlayMusic(kStageMusic, 1);
    game.MusicStarted = 1;
  }
  if (game.FadeInDone == 0) {
    if (s.HudAlpha >= 255) {
      game.FadeInDone = 1;
    } else if (s.GamePhase == 0) {
      s.HudAlpha += 3;
    }
  }
}

void ReadPlayerKeys(GameContext& ctx) {
  SharedState& s = ctx.state;
  if (s.StageId == kInterlude || s.GamePhase != 0) return;
  if (ctx.window) s.Keys.Refresh(*ctx.window);
  HandlePlayerKeys(ctx);
}

// The light comes from where the view matrix's translation row points.
void SetFrameLight(GameContext& ctx) {
  const D3DXMATRIX& view = ctx.state.ViewMatrix;
  const D3DXCOLOR white(1, 1, 1, 0);
  ctx.graphics.SetDirectionalLight(0, D3DXVECTOR3(view._41, view._42, view._43), white, white,
                                   white);
}

void UpdateEnemiesOfStage(GameContext& ctx) {
  FireEnemies(ctx);
  if (ctx.state.StageId == 0) {
    RunStageScript0(ctx);
  } else {
    RunStageScript2(ctx);
  }
  UpdateEnemies(ctx);
  UpdateEnemyShots(ctx);
}

// Phase 0 plays, phase 1 plays on without collisions, phases 2 and 3 keep only the ship and
// its missiles moving.
void UpdatePass(GameContext& ctx) {
  const int phase = ctx.state.GamePhase;
  if (phase == 0 || phase == 1) {
    StepDirector(ctx);
    UpdateShots(ctx);
    UpdateMissiles(ctx);
    UpdateLasers(ctx);
    UpdateBomb(ctx);
    UpdateSmoke(ctx);
    UpdateLaserTrail(ctx);
    if (phase == 0) {
      HitEnemies(ctx);
      HitShip(ctx);
    }
    UpdateSparks(ctx);
    UpdateExplosions(ctx);
    UpdateEmitters(ctx);
    PoseAndDrawShip(ctx);
    DrawMissiles(ctx);
    UpdateEnemiesOfStage(ctx);
  } else if (phase == 2 || phase == 3) {
    PoseAndDrawShip(ctx);
    DrawMissiles(ctx);
  }
}

void DrawScenery(GameContext& ctx) {
  switch (ctx.state.StageId) {
    case 0:
      SetSceneryCamera(ctx);
      DrawBase(ctx);
      SetPlayCamera(ctx);
      break;
    case 1:
      SetInterludeCamera(ctx);
      DrawSky(ctx);
      DrawInterlude(ctx);
      SetPlayCamera(ctx);
      break;
    case 2:
      SetSceneryCamera(ctx);
      DrawSkyAndTown(ctx);
      DrawClouds(ctx);
      SetPlayCamera(ctx);
      break;
    default:
      break;
  }
}

void DrawEffectsAndWeapons(GameContext& ctx) {
  DrawShipEffects(ctx);
  DrawShots(ctx);
  DrawLasers(ctx);
  DrawMissileSmoke(ctx);
  DrawLaserTrail(ctx);
  DrawSparks(ctx);
  DrawExplosions(ctx);
  DrawExplosions(ctx);
  if (ctx.state.BombPhase == 2) DrawBlast(ctx);
}

void DrawEnemyPass(GameContext& ctx) {
  DrawEnemyShots(ctx);
  DrawEnemies(ctx);
  DrawBomb(ctx);
  DrawBombSmoke(ctx);
}

// The 3D scene need not be drawn where the HUD, drawn last, will cover it with opaque side
// panels: outside the interlude, with the HUD at full opacity as the update pass leaves it,
// unless the base run may end in its scenery (the HUD is then not drawn at all).
bool SidePanelsHideTheScene(GameContext& ctx) {
  const SharedState& s = ctx.state;
  return ctx.graphics.DrawShortcuts() && s.StageId != kInterlude &&
         !(s.StageId == 0 && BaseRunMayEndThisFrame(ctx.world)) &&
         Hud::PanelsHideTheSides(ctx.graphics, s);
}

void ScissorToPlayArea(Device& device) {
  device.SetScissorRect(&kPlayArea);
  device.SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
}

void DrawHud(GameContext& ctx) {
  Sprite* sprite = ctx.graphics.Sprite.get();
  if (!sprite || Failed(sprite->Begin(D3DXSPRITE_ALPHABLEND))) return;
  if (ctx.state.StageId != kInterlude) ctx.game.Hud.Draw(ctx.graphics, ctx.state);
  sprite->End();
}

// The gauge refills half a unit a frame while the game is on, and unlocks once it is full.
void RefillLaserGauge(SharedState& s) {
  if (s.LaserGauge < 100) {
    s.LaserGauge += 0.5f;
  } else {
    s.LaserGauge = 100;
    s.LaserGaugeEmpty = 0;
  }
}

void AfterTheHud(GameContext& ctx) {
  SharedState& s = ctx.state;
  if (s.StageId != kInterlude && s.GamePhase != 0 && s.PauseAlpha >= 200) GameMenuKeys(ctx);
  if (s.Scene == 0 || s.Scene == 3) {
    ctx.game.MusicStarted = 0;
    ctx.game.FadeInDone = 0;
  } else if (s.GamePhase <= 1) {
    RefillLaserGauge(s);
  }
  if (s.MissileCooldown > 0) --s.MissileCooldown;
}

}  // namespace

void RunGameFrame(GameContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  Device& device = *g.Device;
  StartMusicAndFadeIn(ctx);
  ReadPlayerKeys(ctx);
  SetPlayCamera(ctx);
  SetProjection(device, ctx.state.ProjectionMatrix);
  SetFrameLight(ctx);
  SetUpToonFrame(g);

  if (Succeeded(device.BeginScene())) {
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kSkyBlue, 1.0f, 0);
    ctx.state.LastBossPresent = IsLastBossPresent(ctx.world);
    const bool inPlay = ctx.state.StageId != kInterlude;
    if (inPlay) UpdatePass(ctx);
    const bool playAreaOnly = SidePanelsHideTheScene(ctx);
    if (playAreaOnly) ScissorToPlayArea(device);
    DrawScenery(ctx);
    if (inPlay) {
      DrawEffectsAndWeapons(ctx);
      DrawEnemyPass(ctx);
    }
    if (playAreaOnly) device.SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
    DrawHud(ctx);
    AfterTheHud(ctx);
    g.DisableFog();
    device.EndScene();
  }
  if (device.Present() == D3DERR_DEVICELOST) g.DeviceLost = 1;
}
