// The application shell: start-up in its fixed order, the window procedure, the scene dispatch
// and shutdown. The game and the headless runner both drive it; only the game asks the
// window-or-full-screen question.
#pragma once

#include <cstdint>

#include "app/AttractMode.h"
#include "app/GameReplays.h"
#include "app/MainLoop.h"
#include "app/Settings.h"
#include "input/GameKeys.h"
#include "platform/system/Window.h"
#include "platform/system/WindowUi.h"

struct Game;
struct GameContext;
struct GraphicsDevice;
struct SharedState;
class SoundPlayer;

struct App {
  App(GraphicsDevice& g, SoundPlayer& s, SharedState& st, Game& gm)
      : graphics(g), sound(s), state(st), game(gm) {}

  GraphicsDevice& graphics;
  SoundPlayer& sound;
  SharedState& state;
  Game& game;
  int FullScreen = 0;  // 0 windowed, 1 full screen; Alt+Enter and F11 switch it
  // What the player chose, kept for the next start; the headless runner keeps none.
  Settings settings;
  // False: the game runs on the device that draws nothing, in a window without OpenGL; its
  // state is the same, it just shows nothing (the headless runner's --no-drawing).
  bool drawing = true;
  Window window;
  WindowUi ui;                  // the menu bar (windowed only) and the about box
  bool framesWereHeld = false;  // a menu or the about box held the frames at the last pass
  KeyBindings keysInUse{};      // the bindings the keyboard and the pads are read with now
  GameReplays replays;
  AttractMode attract;
};

// Start-up from creating the window to loading the sound cues; seed feeds the random generator
// when the game scene is first set up. Returns false after showing the failure's message box.
bool StartUp(App& app, std::uint32_t seed);
// The window procedure: closing, the menu's commands and their accelerators, Alt+Enter and F11
// (the display mode), F12 (a screenshot), M (the mute), the key or pad button a waiting row of the
// key page takes — keys only while no menu or about box is open — and the pause when the window
// loses the focus in play.
void HandleWindowEvent(App& app, const WindowEvent& event);
// Between the window and full screen, with the game's state and the device kept; the mode
// chosen is kept in the settings.
void SwitchDisplayMode(App& app);
// Whether a menu or the about box is open; once neither is, the keys that were down are kept
// from the game until released.
bool FramesHeld(App& app);
// What the game scene's routines work on.
GameContext ContextOf(App& app);
void RunSceneFrame(App& app);
LoopParts MakeLoopParts(App& app, Clock& clock);
void ShutDown(App& app);
