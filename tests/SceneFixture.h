// The records a front-end scene works on, with no device, sound or window behind them: the
// scenes' logic runs on them frame by frame with the keys set by hand. Runs in a folder of its
// own, since choosing Rank reads and writes the ranking file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "EnumPrinting.h"
#include "TempFolder.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "scenes/SceneGlobals.h"
#include "sound/SoundPlayer.h"

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheSceneGlobals = SceneGlobals{};
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    state.StartLives = 3;
    state.StartBombs = 3;
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    TheSceneGlobals = SceneGlobals{};
  }

  // Exactly these keys are down in the next read of the keyboard.
  void Hold(std::initializer_list<int> keys) {
    for (auto& key : state.Keys.KeyState) key = 0;
    for (int key : keys) state.Keys.KeyState[key] = 0x80;
  }
  void Release() { Hold({}); }

  // The title with its intro over and its music on, as a return from another scene finds it.
  void SkipIntro() {
    game.TitleState.IntroStep = IntroStep::MenuLive;
    TheSceneGlobals.IntroCoverAlpha = 0;
    TheSceneGlobals.IntroLogoAlpha = 0;
    TheSceneGlobals.TitleMusicOn = 1;
  }

  TempFolder folder;
  GraphicsDevice graphics{};
  SoundPlayer sound;
  SharedState state{};
  Game game{};
  GameContext ctx{graphics, sound, state, game, game.GameWorld};

 private:
  std::filesystem::path previous_;
};
