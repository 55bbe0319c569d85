// ORVANTE: asks for a window or full screen (unless the command line or the kept settings say),
// starts up, runs the main loop until the window is gone, and shuts down.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/App.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/MessageBox.h"
#include "sound/SoundPlayer.h"

SoundPlayer TheSoundPlayer;

namespace {

constexpr const char* kUsage =
    "usage: orvante [--window | --fullscreen]\n"
    "  --window      play in a window, without asking\n"
    "  --fullscreen  play in full screen, without asking\n"
    "  --help        show this and end\n"
    "Without either, the game starts as it was last played (kept in\n"
    "$XDG_CONFIG_HOME/orvante/settings.ini), or asks the first time. Alt+Enter or F11\n"
    "switches between the window and full screen; F12 saves a screenshot. Run it from the\n"
    "folder that holds Texture/, X_File/, Sound/, Effect/ and Data/.\n";

enum class Mode { Ask, Window, FullScreen, Help, Bad };

Mode ModeOf(int argc, char** argv) {
  Mode mode = Mode::Ask;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    Mode given = Mode::Bad;
    if (std::strcmp(arg, "--window") == 0) given = Mode::Window;
    if (std::strcmp(arg, "--fullscreen") == 0) given = Mode::FullScreen;
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) return Mode::Help;
    if (given == Mode::Bad || (mode != Mode::Ask && mode != given)) return Mode::Bad;
    mode = given;
  }
  return mode;
}

int AskFullScreen() {
  const BoxAnswer answer =
      ShowMessageBox(nullptr, "[YES]: ウィンドウ\n[NO]: フルスクリーン", "ウィンドウ設定",
                     BoxButtons::YesNo, BoxIcon::Information);
  return answer == BoxAnswer::Yes ? 0 : 1;
}

Settings KeptSettings() {
  const auto file = SettingsFileOfUser();
  Settings settings = file ? Settings(*file) : Settings();
  settings.Load();
  return settings;
}

// The command line decides for this run only; otherwise the mode last played in, and only the
// first time the question, whose answer is kept.
int FirstDisplayMode(Mode mode, Settings& settings) {
  if (mode == Mode::Window) return 0;
  if (mode == Mode::FullScreen) return 1;
  if (const auto kept = settings.Display()) return *kept == DisplayMode::FullScreen ? 1 : 0;
  const int fullScreen = AskFullScreen();
  settings.SetDisplay(fullScreen ? DisplayMode::FullScreen : DisplayMode::Window);
  return fullScreen;
}

}  // namespace

int main(int argc, char** argv) {
  const Mode mode = ModeOf(argc, argv);
  if (mode == Mode::Help || mode == Mode::Bad) {
    std::fputs(kUsage, mode == Mode::Help ? stdout : stderr);
    return mode == Mode::Help ? 0 : 2;
  }
  App app{TheGraphicsDevice, TheSoundPlayer, TheSharedState, TheGame};
  app.settings = KeptSettings();
  app.FullScreen = FirstDisplayMode(mode, app.settings);
  if (!StartUp(app, static_cast<std::uint32_t>(std::time(nullptr)))) return 0;
  // Over the new player's levels that the start-up gave the game.
  app.state.SoundLevels = app.settings.Sound();
  app.state.KeyBindings = app.settings.Keys();

  SystemClock clock;
  LoopParts loop = MakeLoopParts(app, clock);
  while (RunLoopPass(loop) != LoopPass::Quit) {
  }
  ShutDown(app);
  return 0;
}
