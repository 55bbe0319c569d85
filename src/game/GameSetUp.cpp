// The game scene's set-up at program start and its reset on the return to the title.
#include <cstring>

#include "effects/EffectRoutines.h"
#include "enemy/EnemyRoutines.h"
#include "game/FreeLists.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/Random.h"
#include "player/PlayerRoutines.h"
#include "scenes/ScoreFile.h"
#include "stage/CloudLayer.h"
#include "stage/StageData.h"

namespace {

// Copied into StartLives and StartBombs at start-up; ReturnToTitle refills Lives and BombStock
// from those state values, not from these constants.
constexpr int kStartLives = 3;
constexpr int kStartBombs = 3;
// Both start-up and the return to the title put the ship at this height with flashScale 3 and the
// ShrinkingFlash state.
constexpr float kShipStartY = -18.0f;

// A BossBarY of −30 hides the gauge until StepBossGauge slides it down once the last boss is
// present.
void ResetBossGauge(SharedState& s) {
  s.BossBarScroll = 0;
  s.BossBarFill = 0;
  s.BossGaugeTarget = 0;
  s.BossBarY = -30;
}

// The quads every scene shares, all with the whole picture as texture window.
void BuildFixedQuads(GraphicsDevice& g) {
  BuildQuad(g.Quads[QuadSlot::LargeWhite], 4.0f, 0xFFFFFFFFu, 0, 0, 1, 1);
  BuildQuad(g.Quads[QuadSlot::White], 1.0f, 0xFFFFFFFFu, 0, 0, 1, 1);
  BuildQuad(g.Quads[QuadSlot::Haze], 1.0f, 0x96FFFFFFu, 0, 0, 1, 1);
  BuildScaledQuad(g.Quads[QuadSlot::LaserTrail], 1.0f, 0xFFFFFFFFu, 0, 0, 1, 1, 1.0f, 2.0f);
  BuildScaledQuad(g.Quads[QuadSlot::Laser], 1.0f, 0xFFFFFFFFu, 0, 0, 1, 1, 2.5f, 3.0f);
}


}  // namespace

void InitGameScene(GameContext& ctx, std::uint32_t seed) {
  SharedState& s = ctx.state;
  GameWorld& w = ctx.world;
  s.StartLives = kStartLives;
  s.StartBombs = kStartBombs;
  s.SoundLevels = kFullSoundLevels;
  s.KeyBindings = DefaultKeyBindings();
  s.HudAlpha = 0;
  s.LaserGauge = 0;
  s.LaserGaugeEmpty = 1;
  ResetBossGauge(s);
  s.LastBossPresent = 0;

  SeedRandom(seed);
  SeedLooksRandom(seed);
  w.PlayerShip.y = kShipStartY;
  w.PlayerShip.flashScale = 3.0f;
  w.PlayerShip.state = ShipState::ShrinkingFlash;
  s.ShipModel = MeshSlot::FirstShip;
  // Must follow the assignment of StartLives and StartBombs above; the state is zero before it, so
  // a game would start with no lives or bombs.
  s.Lives = s.StartLives;
  s.BombStock = s.StartBombs;
  ScatterClouds(w);
  BuildFixedQuads(ctx.graphics);

  ResetPlayerLists(w, s);
  ResetEffectHeads(w);
  LoadStageData(w, s);
  ResetEnemies(w);
  ResetEnemyShots(w);
  SubmitScore(ctx);
}

// Puts back every ship and counter value that play changes, including the ones InitGameScene never
// sets, such as the camera heights, score and pause alpha.
void ReturnToTitle(GameContext& ctx) {
  SharedState& s = ctx.state;
  GameWorld& w = ctx.world;
  PlayerShip& ship = w.PlayerShip;
  ship.x = 0;
  ship.y = kShipStartY;
  ship.z = 0;
  ship.flashScale = 3.0f;
  ship.counter = 0;
  ship.state = ShipState::ShrinkingFlash;
  ship.PlayCameraHeight = 0;
  ship.PlayCameraDepth = 0;
  ship.bank = ship.tilt = ship.lastTilt = 0;
  ship.bankPhase = BankPhase::Steady;
  s.ShipModel = MeshSlot::FirstShip;

  s.Scene = Scene::Title;
  // The next game started from the title begins in play, not in the phase the last one ended in.
  s.GamePhase = GamePhase::Play;
  ResetBombPhase(s);
  s.Score = 0;
  s.ShownScore = 0;
  s.Lives = s.StartLives;
  s.BombStock = s.StartBombs;
  s.StageId = StageId::BaseRun;
  s.ShowHitSpheres = 0;
  s.HudAlpha = 0;
  s.LaserGauge = 0;
  s.LaserGaugeEmpty = 1;
  s.PauseAlpha = 0;
  s.MenuChoice = MenuChoice::Continue;
  s.ShownGauge = 0;
  s.GaugeScroll = 0;
  ResetBossGauge(s);
  s.LastBossPresent = 0;
  s.MissileCooldown = 0;

  ResetStageMembers(w);
  // Freeing runs before the heads are reset, while the nodes can still be reached from them.
  FreeEveryList(w);

  ResetPlayerLists(w, s);
  ResetEffectHeads(w);
  RestoreClosingCommand(w);
  ResetEnemies(w);  // the script clocks too
  ResetEnemyShots(w);
}
