#include "app/App.h"

#include "app/LoadingScreen.h"
#include "effects/EffectRoutines.h"
#include "enemy/EnemyRoutines.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/MessageBox.h"
#include "player/PlayerRoutines.h"
#include "sound/SoundPlayer.h"

namespace {

constexpr int kWindowX = 50;
constexpr int kWindowY = 50;
constexpr unsigned kWidth = 800;
constexpr unsigned kHeight = 600;

void GameFrame(App& app) {
  GameContext ctx = ContextOf(app);
  RunGameFrame(ctx);
}

// The frame routine of each scene, by Scene number; a scene still to be built runs nothing.
using SceneFrame = void (*)(App&);
constexpr SceneFrame kSceneFrames[] = {nullptr, nullptr, GameFrame, nullptr};

// Every entity list, in the order the game frees them at exit.
void FreeEntityLists(GameWorld& world) {
  ClearEnemies(world);
  ClearEnemyShots(world);
  FreeSparks(world);
  FreeExplosions(world);
  FreeEmitters(world);
  FreeShots(world);
  FreeMissiles(world);
  FreeLasers(world);
  FreeBombs(world);
  FreeSmoke(world);
  FreeLaserTrail(world);
}

void ShowStartUpFailure(const Window& window, const char* text) {
  ShowMessageBox(&window, text, "", BoxButtons::Ok, BoxIcon::None);
}

}  // namespace

bool StartUp(App& app, std::uint32_t seed) {
  if (!app.window.Create("ORVANTE", kWindowX, kWindowY, kWidth, kHeight, app.FullScreen != 0)) {
    return false;
  }
  // A full-screen game has no cursor over it.
  app.window.SetCursorVisible(app.FullScreen == 0);

  if (!app.graphics.Init(app.window, kWidth, kHeight, D3DFMT_X8R8G8B8, app.FullScreen)) {
    ShowStartUpFailure(app.window, "DirectGraphics初期化ミス");
    return false;
  }
  app.graphics.SetDefaultStates();
  app.graphics.LoadTextures();
  app.graphics.LoadMeshes();

  app.window.Show();
  GameContext ctx = ContextOf(app);
  InitGameScene(ctx, seed);
  ShowLoadingScreen(app.graphics);

  if (!app.sound.Init()) {
    ShowStartUpFailure(app.window, "DirectMusic初期化ミス");
    return false;
  }
  app.sound.LoadCues();
  app.state.Scene = 0;
  return true;
}

void HandleWindowEvent(App& app, const WindowEvent& event) {
  if (event.kind == WindowEvent::Close) app.window.Destroy();
}

GameContext ContextOf(App& app) {
  return GameContext{app.graphics, app.sound, app.state, app.game, app.game.GameWorld,
                     &app.window};
}

void RunSceneFrame(App& app) {
  const int scene = app.state.Scene;
  if (scene < 0 || scene >= static_cast<int>(std::size(kSceneFrames))) return;
  if (SceneFrame frame = kSceneFrames[scene]) frame(app);
}

LoopParts MakeLoopParts(App& app, Clock& clock) {
  LoopParts loop;
  loop.pollEvent = [&app](WindowEvent& event) { return app.window.PollEvent(event); };
  loop.handleEvent = [&app](const WindowEvent& event) { HandleWindowEvent(app, event); };
  loop.deviceLost = &app.graphics.DeviceLost;
  loop.restoreDevice = [&app] { return app.graphics.RestoreDevice(); };
  loop.runScene = [&app] { RunSceneFrame(app); };
  loop.quitRequest = &app.state.QuitRequest;
  loop.destroyWindow = [&app] { app.window.Destroy(); };
  loop.clock = &clock;
  return loop;
}

void ShutDown(App& app) {
  app.sound.StopAll();
  FreeEntityLists(app.game.GameWorld);
  app.sound.Shutdown();
  app.graphics.ReleaseMeshes();
  app.graphics.ReleaseTextures();
  app.graphics.Release();
}
