// The keys of the cleared, game-over and pause screens.
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "game/Hud.h"
#include "game/SharedState.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/ScoreFile.h"

namespace {

// The continue costs half of the start lives and bombs, in hundreds of points, never below 0.
void Continue(SharedState& s, PlayerShip& ship) {
  s.MenuChoice = MenuChoice::Continue;
  s.GamePhase = GamePhase::Play;
  s.Lives = s.StartLives;
  s.BombStock = s.StartBombs;
  s.PauseAlpha = 0;
  ship.state = ShipState::ShrinkingFlash;
  ship.counter = 0;
  ship.flashScale = 1.5f;
  // Only a positive score is charged. With 3 start lives and 3 start bombs, (3 + 3) * 100 / 2 =
  // 300 is taken off, so a score of 250 would reach -50 and is clamped to 0.
  if (s.Score > 0) {
    s.Score -= (s.StartLives + s.StartBombs) * 100 / 2;
    if (s.Score <= 0) s.Score = 0;
  }
}

void EndTheGame(GameContext& ctx) {
  ctx.state.MenuChoice = MenuChoice::Continue;
  SubmitScore(ctx);
  ReturnToTitle(ctx);
  // Set after ReturnToTitle, so the ranking is the scene this routine leaves.
  ctx.state.Scene = Scene::Ranking;
}

}  // namespace

void PauseGame(SharedState& s) {
  s.GamePhase = GamePhase::Paused;
  // A PauseAlpha of 255 passes AfterTheHud's test of at least 200, so these menu keys are read
  // from the following frames.
  s.PauseAlpha = 255;
}

void GameMenuKeys(GameContext& ctx) {
  SharedState& s = ctx.state;
  if (ctx.window) s.Keys.Refresh(*ctx.window);
  // Nothing is taken until the HUD's count-up has finished.
  if (s.ShownScore != ShownPointsOf(s.Score)) return;

  if (s.Keys.KeyTriggered(VK_RETURN, 60)) {
    const bool gameOver = s.GamePhase == GamePhase::GameOver;
    // A cleared game always ends on Enter; after a game over, the menu choice decides between
    // ending and continuing.
    if (s.GamePhase == GamePhase::Cleared || (gameOver && s.MenuChoice == MenuChoice::End)) {
      EndTheGame(ctx);
    } else if (gameOver && s.MenuChoice == MenuChoice::Continue) {
      Continue(s, ctx.world.PlayerShip);
    }
  }
  if (s.Keys.KeyTriggered(VK_ESCAPE, 100) && s.GamePhase == GamePhase::Paused) {
    s.MenuChoice = MenuChoice::Continue;
    s.GamePhase = GamePhase::Play;
    s.PauseAlpha = 0;
  }
  // This is computed after Enter and Escape, so it reflects any phase they changed in this frame.
  const bool held = !GameGoesOn(s.GamePhase);
  if (s.Keys.KeyTriggered(VK_UP, 60) && held && s.MenuChoice == MenuChoice::End) {
    s.MenuChoice = MenuChoice::Continue;
  }
  if (s.Keys.KeyTriggered(VK_DOWN, 60) && held && s.MenuChoice == MenuChoice::Continue) {
    s.MenuChoice = MenuChoice::End;
  }
}
