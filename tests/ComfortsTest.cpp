// The comforts of the window, on the whole game started in this process as the game starts it:
// the pause when the window loses the focus, F12's screenshot, and switching the display mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/App.h"
#include "app/Screenshot.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "platform/image/ImageLoader.h"
#include "platform/system/Keyboard.h"
#include "platform/system/VirtualKeys.h"
#include "sound/SoundPlayer.h"

namespace {

namespace fs = std::filesystem;

class LiveGame : public ::testing::Test {
 protected:
  void Start(bool drawing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    previous_ = fs::current_path();
    fs::current_path(ORVANTE_RUN_DIR);
    app.drawing = drawing;
    app.settings = Settings(folder.Path() / "settings.ini");
    ASSERT_TRUE(StartUp(app, 1));
    UseScriptedKeyboard(keys);
    loop = MakeLoopParts(app, clock);
  }
  void TearDown() override {
    UseScriptedKeyboard(nullptr);
    ShutDown(app);
    if (!previous_.empty()) fs::current_path(previous_);
  }

  // Runs passes until `frames` frames have run; events waiting are handled on the way.
  void RunFrames(int frames) {
    for (int ran = 0; ran < frames;) {
      const LoopPass pass = RunLoopPass(loop);
      ASSERT_NE(pass, LoopPass::Quit);
      if (pass == LoopPass::Frame) ++ran;
    }
  }
  // Passes of the loop, whether or not they run a frame: an offscreen window in full screen
  // never has the focus, so its device counts as lost and holds the frames.
  void RunPasses(int passes) {
    for (int i = 0; i < passes; ++i) ASSERT_NE(RunLoopPass(loop), LoopPass::Quit);
  }
  void Push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1); }
  void PushFocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(app.window.Handle());
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(event);
  }
  void PushKey(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(app.window.Handle());
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    Push(event);
  }
  void StartPlay() {
    state.Scene = Scene::Game;
    state.ShipModel = 25;
  }

  TempFolder folder;
  GraphicsDevice graphics{};
  SoundPlayer sound;
  SharedState state{};
  Game game{};
  App app{graphics, sound, state, game};
  std::uint8_t keys[256] = {};
  SystemClock clock;
  LoopParts loop;

 private:
  fs::path previous_;
};

TEST_F(LiveGame, LosingTheFocusInPlayPausesAndEscapeResumes) {
  Start(false);
  StartPlay();
  RunFrames(120);
  ASSERT_EQ(state.GamePhase, GamePhase::Play);
  const auto playing = game.GameWorld.scriptClock0;
  RunFrames(10);
  ASSERT_NE(game.GameWorld.scriptClock0, playing) << "the stage's clock runs in play";
  PushFocusLost();
  RunFrames(1);
  EXPECT_EQ(state.GamePhase, GamePhase::Paused);
  EXPECT_EQ(state.PauseAlpha, 255);
  const auto paused = game.GameWorld.scriptClock0;
  RunFrames(30);
  EXPECT_EQ(state.GamePhase, GamePhase::Paused) << "the pause holds until Escape";
  EXPECT_EQ(game.GameWorld.scriptClock0, paused);

  keys[VK_ESCAPE] = 0x80;
  RunFrames(1);
  keys[VK_ESCAPE] = 0;
  RunFrames(1);
  EXPECT_EQ(state.GamePhase, GamePhase::Play);
  EXPECT_EQ(state.PauseAlpha, 0);
}

TEST_F(LiveGame, LosingTheFocusOutsidePlayChangesNothing) {
  Start(false);
  RunFrames(5);
  ASSERT_EQ(state.Scene, Scene::Title);
  PushFocusLost();
  RunFrames(1);
  EXPECT_EQ(state.Scene, Scene::Title);
  EXPECT_EQ(state.GamePhase, GamePhase::Play);
  EXPECT_EQ(state.PauseAlpha, 0);

  // Game over is no play either: its menu stays as it is.
  StartPlay();
  RunFrames(5);
  state.GamePhase = GamePhase::GameOver;
  state.PauseAlpha = 100;
  PushFocusLost();
  RunFrames(1);
  EXPECT_EQ(state.GamePhase, GamePhase::GameOver);
}

TEST_F(LiveGame, F12KeepsThePresentedPictureUnderADatedNameNeverOverwriting) {
  const fs::path pictures = folder.Path() / "Pictures";
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  Start(true);
  StartPlay();
  RunFrames(150);
  PushKey(SDL_SCANCODE_F12);
  PushKey(SDL_SCANCODE_F12);
  ::testing::internal::CaptureStderr();
  RunFrames(1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  unsetenv("XDG_PICTURES_DIR");

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(pictures / "orvante")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u) << said;
  const std::regex dated(R"(orvante-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d(-2)?\.png)");
  for (const std::string& name : names) EXPECT_TRUE(std::regex_match(name, dated)) << name;
  EXPECT_NE(said.find("screenshot saved to " + (pictures / "orvante").string()), std::string::npos)
      << said;

  const fs::path shot = pictures / "orvante" / names[0];
  const auto picture = LoadPaddedImage(shot.string());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 800u);
  EXPECT_EQ(picture->height, 600u);
  // Not a black picture: the base, its panels and the ship are there.
  long lit = 0;
  for (std::size_t i = 0; i < picture->rgba.size(); i += 4) {
    lit += picture->rgba[i] + picture->rgba[i + 1] + picture->rgba[i + 2] > 60;
  }
  EXPECT_GT(lit, 800 * 600 * 4 / 10);
  fs::copy_file(shot, fs::path(ORVANTE_BUILD_DIR) / "screenshot-f12.png",
                fs::copy_options::overwrite_existing);
}

TEST(ScreenshotNames, CountOnWithinOneSecond) {
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 14;
  time.tm_hour = 1;
  time.tm_min = 45;
  time.tm_sec = 12;
  EXPECT_EQ(ScreenshotName(time, 1), "orvante-2026-12-14-01-45-12.png");
  EXPECT_EQ(ScreenshotName(time, 2), "orvante-2026-12-14-01-45-12-2.png");
  EXPECT_EQ(ScreenshotName(time, 3), "orvante-2026-12-14-01-45-12-3.png");
}

TEST_F(LiveGame, F11AndAltEnterSwitchTheDisplayModeWhileTheGameGoesOn) {
  Start(true);
  RunFrames(10);
  const auto fullScreenFlag = [this] {
    return (SDL_GetWindowFlags(app.window.Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  ASSERT_FALSE(fullScreenFlag());

  PushKey(SDL_SCANCODE_F11);
  RunPasses(5);
  EXPECT_TRUE(fullScreenFlag());
  EXPECT_EQ(app.FullScreen, 1);
  EXPECT_EQ(app.window.PictureTop(), 0);
  EXPECT_EQ(app.ui.MenuBarHeight(), 0);
  Settings kept(folder.Path() / "settings.ini");
  kept.Load();
  EXPECT_EQ(kept.Display(), DisplayMode::FullScreen);

  keys[VK_RETURN] = 0x80;  // Alt+Enter's Enter, as the keyboard shows it
  PushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
  RunPasses(5);
  keys[VK_RETURN] = 0;
  EXPECT_FALSE(fullScreenFlag());
  EXPECT_EQ(app.FullScreen, 0);
  EXPECT_EQ(app.window.PictureTop(), WindowUi::kMenuBarHeight);
  EXPECT_EQ(app.ui.MenuBarHeight(), WindowUi::kMenuBarHeight);
  kept = Settings(folder.Path() / "settings.ini");
  kept.Load();
  EXPECT_EQ(kept.Display(), DisplayMode::Window);

  // Back in the window the same game runs on, frame after frame, with nothing reloaded, and
  // Alt+Enter's Enter chose nothing on the title.
  int frames = 0;
  for (int pass = 0; pass < 20; ++pass) frames += RunLoopPass(loop) == LoopPass::Frame;
  EXPECT_GE(frames, 15);
  EXPECT_EQ(state.Scene, Scene::Title);
  EXPECT_EQ(game.TitleState.MenuChosen, 0);
}

}  // namespace
