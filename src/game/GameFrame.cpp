// One frame of the game, in its fixed order: music and HUD fade-in, the player's keys, camera,
// projection and toon set-up, then the updates by phase, the scenery by stage, the two draw
// passes, the HUD, the menu keys and the laser gauge's refill. Updates make every change to the
// game; the draws between them only show it, each at the point of the frame where it sees the
// game as it must.
#include "effects/EffectRoutines.h"
#include "enemy/EnemyRoutines.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "game/Hud.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Projection.h"
#include "gfx/ToonFrame.h"
#include "player/HitSpheres.h"
#include "player/PlayerRoutines.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"
#include "stage/BaseRun.h"
#include "stage/Cameras.h"
#include "stage/CloudLayer.h"
#include "stage/Director.h"
#include "stage/ScrollWindow.h"
#include "stage/Interlude.h"
#include "stage/Sky.h"
#include "stage/StageData.h"
#include "stage/TownRun.h"

namespace {

constexpr D3DCOLOR kSkyBlue = 0xFFC2D6F0u;
// The play area between the HUD's side panels.
constexpr RECT kPlayArea = {175, 0, 625, 600};

void StartMusicAndFadeIn(GameContext& ctx) {
  Game& game = ctx.game;
  SharedState& s = ctx.state;
  if (game.MusicStarted == 0) {
    ctx.sound.PlayMusic(CueSlot::GameMusic, 1);
    game.MusicStarted = 1;
  }
  if (game.FadeInDone == 0) {
    if (s.HudAlpha >= 255) {
      game.FadeInDone = 1;
    } else if (s.GamePhase == GamePhase::Play) {
      s.HudAlpha += 3;
    }
  }
}

void ReadPlayerKeys(GameContext& ctx) {
  SharedState& s = ctx.state;
  if (s.StageId == StageId::Interlude || s.GamePhase != GamePhase::Play) return;
  if (ctx.window) s.Keys.Refresh(*ctx.window);
  HandlePlayerKeys(ctx);
}

// The view, the projection, the light (from where the view matrix's translation row points)
// and the toon effect as the frame's update has set them up.
void UseFrameView(const DrawContext& draw) {
  GraphicsDevice& g = draw.graphics;
  const D3DXMATRIX& view = draw.state.ViewMatrix;
  const D3DXCOLOR white(1, 1, 1, 0);
  g.SetView(view);
  g.SetProjection(draw.state.ProjectionMatrix);
  g.SetDirectionalLight(0, D3DXVECTOR3(view._41, view._42, view._43), white, white, white);
  SetUpToonFrame(g);
}

void UpdateEnemiesOfStage(GameContext& ctx) {
  FireEnemies(ctx);
  if (ctx.state.StageId == StageId::BaseRun) {
    RunStageScript0(ctx);
  } else {
    RunStageScript2(ctx);
  }
  UpdateEnemies(ctx);
  UpdateEnemyShots(ctx);
}

// The game plays, a cleared game plays on without collisions, the game over and the pause keep
// only the ship posed.
void UpdatePass(GameContext& ctx) {
  const GamePhase phase = ctx.state.GamePhase;
  ClearHitSphereMarks();
  if (phase == GamePhase::Play || phase == GamePhase::Cleared) {
    StepDirector(ctx);
    UpdateShots(ctx);
    UpdateMissiles(ctx);
    UpdateLasers(ctx);
    UpdateBomb(ctx);
    UpdateSmoke(ctx);
    UpdateLaserTrail(ctx);
    if (phase == GamePhase::Play) {
      HitEnemies(ctx);
      HitShip(ctx);
    }
    UpdateSparks(ctx);
    UpdateExplosions(ctx);
    UpdateEmitters(ctx);
    PoseShip(ctx.world);
    UpdateEnemiesOfStage(ctx);
  } else if (phase == GamePhase::GameOver || phase == GamePhase::Paused) {
    PoseShip(ctx.world);
  }
}

// What the update pass has to show before the scenery: the hit spheres it tested, the ship and
// its missiles.
void DrawShipAndMissiles(const DrawContext& draw) {
  DrawHitSphereMarks(draw.graphics);
  DrawShip(draw);
  DrawMissiles(draw);
}

// Each stage's scenery: the camera it is drawn under and what moves before it is drawn.
void UpdateSceneryBeforeDrawing(GameContext& ctx) {
  SharedState& s = ctx.state;
  GameWorld& w = ctx.world;
  switch (s.StageId) {
    case StageId::BaseRun:
      PlaceSceneryCamera(s, w);
      AdvanceBaseWindow(w, s);
      break;
    case StageId::Interlude:
      PlaceInterludeCamera(s, w);
      UpdateInterlude(ctx);
      break;
    case StageId::TownRun:
      PlaceSceneryCamera(s, w);
      CheckTownScrollWindow(w);
      break;
    default:
      break;
  }
}

void DrawScenery(const DrawContext& draw, StageId stage) {
  switch (stage) {
    case StageId::BaseRun:
      DrawBase(draw);
      break;
    case StageId::Interlude:
      draw.graphics.SetView(draw.state.ViewMatrix);
      DrawSky(draw);
      DrawInterlude(draw);
      break;
    case StageId::TownRun:
      DrawSkyAndTown(draw);
      DrawClouds(draw);
      break;
    default:
      break;
  }
}

// What moves as the scenery is drawn, then the play camera for everything after it.
void UpdateSceneryAfterDrawing(GameContext& ctx, StageId stage) {
  if (stage == StageId::BaseRun) CloseDoorsAndTestForTheEnd(ctx);
  if (stage == StageId::TownRun) {
    MoveTheSea(ctx.world);
    DriftClouds(ctx.world);
  }
  PlacePlayCamera(ctx.state, ctx.world);
}

void DrawEffectsAndWeapons(const DrawContext& draw, bool blasting) {
  draw.graphics.SetView(draw.state.ViewMatrix);
  DrawShipEffects(draw);
  DrawShots(draw);
  DrawLasers(draw);
  DrawMissileSmoke(draw);
  DrawLaserTrail(draw);
  DrawSparks(draw);
  DrawExplosions(draw);
  DrawExplosions(draw);
  if (blasting) DrawBlast(draw);
}

void DrawEnemyPass(const DrawContext& draw) {
  DrawEnemyShots(draw);
  DrawEnemies(draw);
  DrawBomb(draw);
  DrawBombSmoke(draw);
}

// The 3D scene need not be drawn where the HUD, drawn last, will cover it with opaque side
// panels: outside the interlude, with the HUD at full opacity as the update pass leaves it,
// unless the base run may end in its scenery (the HUD is then not drawn at all).
bool SidePanelsHideTheScene(const DrawContext& draw) {
  const SharedState& s = draw.state;
  return draw.graphics.DrawShortcuts() && s.StageId != StageId::Interlude &&
         !(s.StageId == StageId::BaseRun && BaseRunMayEndThisFrame(draw.world)) &&
         Hud::PanelsHideTheSides(draw.graphics, s);
}

void DrawHud(const DrawContext& draw) {
  GraphicsDevice& g = draw.graphics;
  if (!g.BeginSprites()) return;
  if (draw.state.StageId != StageId::Interlude) draw.game.Hud.Draw(g, draw.state);
  Hud::DrawShowingMark(g, draw.state);
  g.EndSprites();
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
  if (s.StageId != StageId::Interlude && s.GamePhase != GamePhase::Play && s.PauseAlpha >= 200) {
    GameMenuKeys(ctx);
  }
  if (s.Scene == Scene::Title || s.Scene == Scene::Ranking) {
    ctx.game.MusicStarted = 0;
    ctx.game.FadeInDone = 0;
  } else if (GameGoesOn(s.GamePhase)) {
    RefillLaserGauge(s);
  }
  if (s.MissileCooldown > 0) --s.MissileCooldown;
}

}  // namespace

void RunGameFrame(GameContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  SharedState& s = ctx.state;
  const DrawContext draw = ctx.Drawing();
  StartMusicAndFadeIn(ctx);
  ReadPlayerKeys(ctx);
  PlacePlayCamera(s, ctx.world);
  s.ProjectionMatrix = GameProjection();
  StepToonSweep();
  UseFrameView(draw);

  const bool drawing = g.BeginFrame(kSkyBlue);
  s.LastBossPresent = IsLastBossPresent(ctx.world);
  const bool inPlay = s.StageId != StageId::Interlude;
  if (inPlay) {
    UpdatePass(ctx);
    if (drawing) DrawShipAndMissiles(draw);
  }
  const bool playAreaOnly = drawing && SidePanelsHideTheScene(draw);
  if (playAreaOnly) g.ScissorTo(kPlayArea);
  const StageId stage = s.StageId;
  UpdateSceneryBeforeDrawing(ctx);
  if (drawing) DrawScenery(draw, stage);
  UpdateSceneryAfterDrawing(ctx, stage);
  if (inPlay) {
    ReadyShipEffects(ctx);
    const bool blasting = s.BombPhase == BombPhase::Blast;
    if (blasting) UpdateBlast(ctx);
    if (drawing) DrawEffectsAndWeapons(draw, blasting);
    AdvanceShipLifeCycle(ctx);
    if (drawing) DrawEnemyPass(draw);
  }
  if (playAreaOnly) g.EndScissor();
  if (s.StageId != StageId::Interlude) Hud::Update(s);
  if (drawing) DrawHud(draw);
  AfterTheHud(ctx);
  if (drawing) {
    g.DisableFog();
    g.EndFrame();
  }
  g.PresentFrame();
}
