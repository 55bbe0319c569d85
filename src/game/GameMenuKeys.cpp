// The keys of the cleared, game-over and pause screens.
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "game/Hud.h"
#include "game/SharedState.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/ScoreFile.h"

namespace {

constexpr int kRankingScene = 3;

// The continue costs half of the start lives and bombs, in hundreds of points, never below 0.
void Continue(SharedState& s, PlayerShip& ship) {
  s.MenuChoice = 0;
  s.GamePhase = 0;
  s.Lives = s.StartLives;
  s.BombStock = s.StartBombs;
  s.PauseAlpha = 0;
  ship.state = 2;
  ship.counter = 0;
  ship.flashScale = 1.5f;
  if (s.Score > 0) {
    s.Score -= (s.StartLives + s.StartBombs) * 100 / 2;
    if (s.Score <= 0) s.Score = 0;
  }
}

void EndTheGame(GameContext& ctx) {
  ctx.state.MenuChoice = 0;
  SubmitScore(ctx);
  ReturnToTitle(ctx);
  ctx.state.Scene = kRankingScene;
}

}  // namespace

void GameMenuKeys(GameContext& ctx) {
  SharedState& s = ctx.state;
  if (ctx.window) s.Keys.Refresh(*ctx.window);
  // Nothing is taken until the HUD's count-up has finished.
  if (s.ShownScore != ShownPointsOf(s.Score)) return;

  if (s.Keys.KeyTriggered(VK_RETURN, 60)) {
    if (s.GamePhase == 1 || (s.GamePhase == 2 && s.MenuChoice == 1)) {
      EndTheGame(ctx);
    } else if (s.GamePhase == 2 && s.MenuChoice == 0) {
      Continue(s, ctx.world.PlayerShip);
    }
  }
  if (s.Keys.KeyTriggered(VK_ESCAPE, 100) && s.GamePhase == 3) {
    s.MenuChoice = 0;
    s.GamePhase = 0;
    s.PauseAlpha = 0;
  }
  if (s.Keys.KeyTriggered(VK_UP, 60) && s.GamePhase > 1 && s.MenuChoice == 1) s.MenuChoice = 0;
  if (s.Keys.KeyTriggered(VK_DOWN, 60) && s.GamePhase > 1 && s.MenuChoice == 0) s.MenuChoice = 1;
}
