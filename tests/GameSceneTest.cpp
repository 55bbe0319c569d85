/*
 * Drives the menu keys of the game-over, cleared and pause screens, and the return to the title,
 * directly on a SharedState and a Game with no device opened. Press replaces the whole key input
 * with one key held. A single call of GameMenuKeys then acts on that key according to GamePhase
 * and MenuChoice. A continue is taken only once ShownScore has caught up with the score.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "EnumPrinting.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/VirtualKeys.h"
#include "sound/SoundPlayer.h"

namespace {

// The game-over and pause keys work on the records alone; no device is needed for them.
class MenuKeysTest : public ::testing::Test {
 protected:
  // Start lives and bombs of 3 are the values a continue or a return to the title must restore. A
  // nonzero PauseAlpha makes its reset to 0 visible.
  void SetUp() override {
    state.StartLives = 3;
    state.StartBombs = 3;
    state.PauseAlpha = 200;
  }
  // Replacing KeyInput wholesale clears the hold counters and any earlier key, so each call sees
  // one fresh press.
  void Press(int key) {
    state.Keys = KeyInput{};
    state.Keys.KeyState[key] = 0x80;
  }

  GraphicsDevice graphics{};
  SoundPlayer sound;
  SharedState state{};
  Game game{};
  // ctx is declared after the members it binds, so they are already constructed when it takes its
  // references.
  GameContext ctx{graphics, sound, state, game, game.GameWorld};
};

struct ContinueCase {
  int score, expected;
};

// Each continue takes 300 points and never goes below zero: 400 becomes 100, 300 becomes 0, and 50
// becomes 0. ShownScore is set to the score times 100, which counts as caught up. Lives start at
// -1 to show that they are restored to StartLives.
TEST_F(MenuKeysTest, ContinueCostsHalfTheStartLivesAndBombsNeverBelowZero) {
  for (const ContinueCase c : {ContinueCase{50, 0}, {400, 100}, {300, 0}, {0, 0}}) {
    state.GamePhase = GamePhase::GameOver;
    state.MenuChoice = MenuChoice::Continue;
    state.Score = c.score;
    state.ShownScore = c.score * 100;
    state.Lives = -1;
    Press(VK_RETURN);
    GameMenuKeys(ctx);
    EXPECT_EQ(state.Score, c.expected) << c.score;
    EXPECT_EQ(state.GamePhase, GamePhase::Play);
    EXPECT_EQ(state.Lives, 3);
    EXPECT_EQ(state.BombStock, 3);
    EXPECT_EQ(state.PauseAlpha, 0);
    EXPECT_EQ(game.GameWorld.PlayerShip.state, ShipState::ShrinkingFlash);
    EXPECT_FLOAT_EQ(game.GameWorld.PlayerShip.flashScale, 1.5f);
  }
}

// Score 10 would need a ShownScore of 1000. At 500 the count-up is still running, so Return is
// ignored and its hold counter stays untouched.
TEST_F(MenuKeysTest, NothingIsTakenUntilTheShownScoreHasCaughtUp) {
  state.GamePhase = GamePhase::GameOver;
  state.Score = 10;
  state.ShownScore = 500;
  Press(VK_RETURN);
  GameMenuKeys(ctx);
  EXPECT_EQ(state.GamePhase, GamePhase::GameOver);
  EXPECT_EQ(state.Keys.HoldCounters[VK_RETURN], 0);  // the key was not even looked at
}

// The count-up holds the points to the HUD's eight digits, so for a score past them the wait
// ends there; one short of it, it goes on.
TEST_F(MenuKeysTest, TheWaitEndsOnTheEightNinesForAScorePastThem) {
  // A hundredfold of these scores passes the HUD's eight nines. For 21474837 and INT_MAX it even
  // passes the int range, since 21474837 × 100 = 2147483700. In each case, a ShownScore of
  // 99999999 must end the wait and 99999998 must not.
  for (const int score : {1000000, 21474837, INT_MAX}) {
    for (const auto& [shown, taken] : {std::pair{99999998, false}, {99999999, true}}) {
      state.GamePhase = GamePhase::GameOver;
      state.MenuChoice = MenuChoice::Continue;
      state.Score = score;
      state.ShownScore = shown;
      Press(VK_RETURN);
      GameMenuKeys(ctx);
      EXPECT_EQ(state.GamePhase == GamePhase::Play, taken) << score << ", shown " << shown;
      EXPECT_EQ(state.Score, taken ? score - 300 : score) << score << ", shown " << shown;
    }
  }
}

// Both the cleared screen and End on game over must submit the score and go to the ranking. They
// also put back the stage, the HUD alpha, the choice, the stage command and the script clocks that
// the test sets to other values first.
TEST_F(MenuKeysTest, EndAndClearSubmitAndGoToTheRanking) {
  for (const auto& [phase, choice] : {std::pair{GamePhase::Cleared, MenuChoice::Continue},
                                      {GamePhase::GameOver, MenuChoice::End}}) {
    state.GamePhase = phase;
    state.MenuChoice = choice;
    state.Score = 0;
    state.ShownScore = 0;
    state.StageId = StageId::TownRun;
    state.HudAlpha = 255;
    game.GameWorld.StageCommands[16] = 11;
    Press(VK_RETURN);
    GameMenuKeys(ctx);
    EXPECT_EQ(state.Scene, Scene::Ranking) << ::testing::PrintToString(phase);
    EXPECT_EQ(state.GamePhase, GamePhase::Play);
    EXPECT_EQ(state.StageId, StageId::BaseRun);
    EXPECT_EQ(state.HudAlpha, 0);
    EXPECT_EQ(state.MenuChoice, MenuChoice::Continue);
    EXPECT_EQ(game.GameWorld.StageCommands[16], 9);
    EXPECT_EQ(game.GameWorld.scriptClock0, -150);
    EXPECT_EQ(game.GameWorld.scriptClock2, -20);
  }
}

// The KeyTriggered check plays the pause code's reading of the very press that paused, so
// GameMenuKeys must not also take it as a resume. A second Press gives a fresh press, which
// resumes the game and clears PauseAlpha.
TEST_F(MenuKeysTest, EscapeResumesButNotInTheFrameThatPaused) {
  state.GamePhase = GamePhase::Paused;
  state.PauseAlpha = 255;
  Press(VK_ESCAPE);
  EXPECT_TRUE(state.Keys.KeyTriggered(VK_ESCAPE, 100));  // the press that paused the game
  GameMenuKeys(ctx);
  EXPECT_EQ(state.GamePhase, GamePhase::Paused);
  Press(VK_ESCAPE);  // released and pressed again
  GameMenuKeys(ctx);
  EXPECT_EQ(state.GamePhase, GamePhase::Play);
  EXPECT_EQ(state.PauseAlpha, 0);
}

TEST_F(MenuKeysTest, UpAndDownMoveTheGameOverChoice) {
  state.GamePhase = GamePhase::GameOver;
  Press(VK_DOWN);
  GameMenuKeys(ctx);
  EXPECT_EQ(state.MenuChoice, MenuChoice::End);
  Press(VK_UP);
  GameMenuKeys(ctx);
  EXPECT_EQ(state.MenuChoice, MenuChoice::Continue);
  state.GamePhase = GamePhase::Cleared;  // the cleared screen has no choice to move
  Press(VK_DOWN);
  GameMenuKeys(ctx);
  EXPECT_EQ(state.MenuChoice, MenuChoice::Continue);
}

// The list nodes are allocated so ReturnToTitle has real chains to empty. The ranking table entry
// must survive while the score, the lives, the ship and the world go back to their start values.
TEST_F(MenuKeysTest, ReturnToTitleResetsTheGameButNotTheRanking) {
  state.Score = 77;
  state.Lives = 0;
  state.BossBarY = 0;
  state.RankingTable[0].points = 1234;
  GameWorld& w = game.GameWorld;
  w.PlayerShip.x = 5;
  w.DirectorStep = 7;
  w.ShotList.next = new ShotNode{};
  w.enemyHead.next = new EnemyUnit{};
  ReturnToTitle(ctx);
  EXPECT_EQ(state.Score, 0);
  EXPECT_EQ(state.Lives, 3);
  EXPECT_FLOAT_EQ(state.BossBarY, -30.0f);
  EXPECT_EQ(state.RankingTable[0].points, 1234);
  EXPECT_EQ(w.PlayerShip.x, 0.0f);
  EXPECT_EQ(w.PlayerShip.y, -18.0f);
  EXPECT_EQ(w.DirectorStep, 0);
  EXPECT_EQ(w.MapColumn, 1);
  EXPECT_EQ(w.ShotList.next, nullptr);
  EXPECT_EQ(w.enemyHead.next, nullptr);
  EXPECT_STREQ(w.enemyHead.name, "HEAD");
}

}  // namespace
