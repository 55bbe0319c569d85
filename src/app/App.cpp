#include "app/App.h"

#include <cstdio>
#include <future>
#include <string>

#include "app/LoadingScreen.h"
#include "app/MuteKey.h"
#include "app/Screenshot.h"
#include "app/WindowMenu.h"
#include "game/FreeLists.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "game/SharedState.h"
#include "gfx/Catalogue.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/Gamepad.h"
#include "platform/system/Keyboard.h"
#include "platform/system/MemoryReuse.h"
#include "platform/system/MessageBox.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/KeysScreen.h"
#include "scenes/RankingScene.h"
#include "scenes/ShipSelectScene.h"
#include "scenes/TitleScene.h"
#include "sound/SoundPlayer.h"

namespace {

constexpr int kWindowX = 50;
constexpr int kWindowY = 50;
constexpr unsigned kWidth = 800;
constexpr unsigned kHeight = 600;

// The frame routine of each scene, in the order of Scene's numbers.
using SceneFrame = void (*)(GameContext&);
constexpr SceneFrame kSceneFrames[] = {RunTitleFrame, RunShipSelectFrame, RunGameFrame,
                                       RunRankingFrame};


void ShowStartUpFailure(const Window& window, const char* text) {
  ShowMessageBox(&window, text, "", BoxButtons::Ok, BoxIcon::None);
}

// Every frame of the game is shaded by the toon effect, so the game does not start without it;
// the player is told which file to bring back.
bool ToonShadingLoaded(const GraphicsDevice& graphics) {
  if (graphics.ToonEffect()) return true;
  const std::string message = std::string("ORVANTE cannot start without its toon shading, ") +
                              kToonEffectFile + ": " + graphics.ToonEffectFailure + ".";
  std::fprintf(stderr, "orvante: %s\n", message.c_str());
  ShowMessageBox(nullptr, message.c_str(), "ORVANTE", BoxButtons::Ok, BoxIcon::Error);
  return false;
}

// The program's icon: the first ship from above, in the window's corner and in the about box.
void SetWindowIcon(Window& window, const AboutBoxSpec& about) {
  if (about.iconRgba.empty()) return;
  window.SetIcon(about.iconRgba.data(), about.iconWidth, about.iconHeight);
}

void StartWindowUi(App& app) {
  AboutBoxSpec about = GameAboutBox();
  SetWindowIcon(app.window, about);
  app.ui.Init(app.window, GameMenus(), std::move(about), app.FullScreen == 0);
  app.ui.SetEnablingRule(
      [&app](int command) { return CommandEnabled(command, app.state, app.game.TitleState); });
}

bool SwitchesDisplayMode(const WindowEvent& key) {
  return key.scancode == SDL_SCANCODE_F11 || (key.alt && key.virtualKey == VK_RETURN);
}

bool TakesScreenshot(const WindowEvent& key) { return key.scancode == SDL_SCANCODE_F12; }

// The keys the window answers in every scene keep their use: no game key may stand on them.
bool IsWindowKey(const WindowEvent& key) {
  return AcceleratorCommand(key.virtualKey, key.control, key.shift) != 0 ||
         SwitchesDisplayMode(key) || TakesScreenshot(key) || IsMuteKey(key);
}

// While the key page waits, the next key or pad button is its own; the keys still held then are
// kept from the page's own keys until let go.
bool OfferToKeyPage(App& app, BindingKind kind, int code) {
  if (!TakeKeyForBinding(app.game.TitleState, app.state.KeyBindings, kind, code)) return false;
  IgnoreHeldKeys();
  return true;
}

// The keyboard and the pads follow the game's bindings from the frame after they changed, and
// the settings keep them.
void FollowKeyBindings(App& app) {
  if (app.keysInUse == app.state.KeyBindings) return;
  app.keysInUse = app.state.KeyBindings;
  UseKeyboardBindings(KeyboardTableOf(app.keysInUse));
  UsePadBindings(PadTableOf(app.keysInUse));
  app.settings.SetKeys(app.keysInUse);
}

// The keys every Linux game answers, in every scene: they change nothing of the game.
void RunComfortKey(App& app, const WindowEvent& key) {
  if (SwitchesDisplayMode(key)) {
    SwitchDisplayMode(app);
  } else if (TakesScreenshot(key)) {
    SaveScreenshot(app.graphics);
  }
}

}  // namespace

void SwitchDisplayMode(App& app) {
  const bool fullScreen = app.FullScreen == 0;
  if (!app.window.SetFullScreen(fullScreen)) {
    std::fprintf(stderr, "orvante: cannot switch to %s: %s\n",
                 fullScreen ? "full screen" : "the window", SDL_GetError());
    return;
  }
  app.FullScreen = fullScreen ? 1 : 0;
  app.ui.ShowMenuBar(!fullScreen);
  app.window.SetCursorVisible(!fullScreen);
  app.settings.SetDisplay(fullScreen ? DisplayMode::FullScreen : DisplayMode::Window);
  // Alt+Enter's Enter is not for the game's menus.
  IgnoreHeldKeys();
}

bool StartUp(App& app, std::uint32_t seed) {
  KeepFreedMemoryForReuse();
  if (!app.window.Create("ORVANTE", kWindowX, kWindowY, kWidth, kHeight, app.FullScreen != 0,
                         WindowUi::kMenuBarHeight, app.drawing)) {
    return false;
  }
  // A full-screen game has no cursor over it.
  app.window.SetCursorVisible(app.FullScreen == 0);
  OpenGamepads();

  // The sound starts first so that its music files, each a sound font read and a synthesiser
  // built, load on their own thread while the pictures and models load. A sound that cannot start
  // is reported after the loading screen.
  const bool soundStarted = app.sound.Init();
  std::future<void> cues;
  if (soundStarted) cues = std::async(std::launch::async, [&app] { app.sound.LoadCues(); });

  if (!app.graphics.Init(app.window, kWidth, kHeight, D3DFMT_X8R8G8B8, app.FullScreen,
                         app.drawing)) {
    ShowStartUpFailure(app.window, "DirectGraphics初期化ミス");
    return false;
  }
  StartWindowUi(app);
  app.graphics.SetDefaultStates();
  app.graphics.LoadTextures();
  if (!ToonShadingLoaded(app.graphics)) return false;
  app.graphics.LoadMeshes();

  app.window.Show();
  GameContext ctx = ContextOf(app);
  InitGameScene(ctx, seed);
  ShowLoadingScreen(app.graphics);

  if (!soundStarted) {
    ShowStartUpFailure(app.window, "DirectMusic初期化ミス");
    return false;
  }
  cues.wait();
  ReturnFreedMemory();
  app.state.Scene = Scene::Title;
  return true;
}

void HandleWindowEvent(App& app, const WindowEvent& event) {
  // While a menu or the about box is open the keys are theirs, as in a modal loop.
  const bool held = app.ui.HoldsFrames();
  if (event.kind != WindowEvent::Command) app.ui.ProcessEvent(event.raw);
  HandleGamepadEvent(event.raw);
  switch (event.kind) {
    case WindowEvent::Close: AskToClose(app); break;
    case WindowEvent::Command: RunCommand(app, event.command); break;
    // Leaving the game for another window in play pauses it, as Escape would.
    case WindowEvent::FocusLost:
      RunCommand(app, kSuspendCommand);
      break;
    case WindowEvent::KeyDown:
      if (held || event.raw.key.repeat) break;
      if (!IsWindowKey(event) && OfferToKeyPage(app, BindingKind::Keyboard, event.scancode)) break;
      if (const int command = AcceleratorCommand(event.virtualKey, event.control, event.shift)) {
        RunCommand(app, command);
      }
      RunMuteKey(app.state.SoundLevels, event);
      RunComfortKey(app, event);
      break;
    case WindowEvent::PadButtonDown:
      if (!held) OfferToKeyPage(app, BindingKind::Pad, event.padButton);
      break;
    default: break;
  }
}

bool FramesHeld(App& app) {
  const bool held = app.ui.HoldsFrames();
  if (app.framesWereHeld && !held) IgnoreHeldKeys();
  app.framesWereHeld = held;
  return held;
}

GameContext ContextOf(App& app) {
  return GameContext{app.graphics, app.sound, app.state, app.game, app.game.GameWorld, &app.window};
}

void RunSceneFrame(App& app) {
  app.sound.SetLevels(app.state.SoundLevels);
  app.settings.SetSound(app.state.SoundLevels);
  FollowKeyBindings(app);
  WatchTitleForDemo(app);
  BeforeSceneFrame(app);
  const int scene = static_cast<int>(app.state.Scene);
  if (scene >= 0 && scene < static_cast<int>(std::size(kSceneFrames))) {
    GameContext ctx = ContextOf(app);
    kSceneFrames[scene](ctx);
  }
  AfterSceneFrame(app);
}

LoopParts MakeLoopParts(App& app, Clock& clock) {
  LoopParts loop;
  loop.pollEvent = [&app](WindowEvent& event) { return app.window.PollEvent(event); };
  loop.handleEvent = [&app](const WindowEvent& event) { HandleWindowEvent(app, event); };
  loop.deviceLost = &app.graphics.DeviceLost;
  loop.restoreDevice = [&app] { return app.graphics.RestoreDevice(); };
  loop.runScene = [&app] { RunSceneFrame(app); };
  loop.framesHeld = [&app] { return FramesHeld(app); };
  loop.showAgain = [&app] { app.graphics.PresentFrame(); };
  loop.quitRequest = &app.state.QuitRequest;
  loop.destroyWindow = [&app] { app.window.Destroy(); };
  loop.clock = &clock;
  return loop;
}

void ShutDown(App& app) {
  app.sound.StopAll();
  FreeEveryList(app.game.GameWorld);
  app.sound.Shutdown();
  app.ui.Shutdown();
  app.graphics.ReleaseMeshes();
  app.graphics.ReleaseTextures();
  app.graphics.Release();
  CloseGamepads();
}
