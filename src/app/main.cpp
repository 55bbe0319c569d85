// ORVANTE: asks for a window or full screen (unless the command line or the kept settings say),
// starts up, runs the main loop until the window is gone, and shuts down.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/App.h"
#include "app/GameFolders.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/MessageBox.h"
#include "platform/system/PresentClock.h"
#include "replay/Replay.h"
#include "replay/ReplayShelf.h"
#include "scenes/ScoreFile.h"
#include "sound/SoundPlayer.h"

SoundPlayer TheSoundPlayer;

namespace {

constexpr const char* kUsage =
    "usage: orvante [--window | --fullscreen] [--vsync on|off|adaptive] [--replay FILE]\n"
    "       orvante --help | --version\n"
    "  --window       play in a window, without asking\n"
    "  --fullscreen   play in full screen, without asking\n"
    "  --vsync MODE   for this run: on waits for the display's refresh, off keeps the game's\n"
    "                 own 16 ms and may tear, adaptive waits unless a step is late\n"
    "  --replay FILE  watch a game played again from its replay; Escape leaves it\n"
    "  --help         show this and end\n"
    "  --version      show the game's version and end\n"
    "Without --window or --fullscreen, the game starts as it was last played (kept in\n"
    "$XDG_CONFIG_HOME/orvante/settings.ini), or asks the first time. Alt+Enter or F11\n"
    "switches between the window and full screen; F12 saves a screenshot. The game reads its\n"
    "data beside its binary, or installed in <prefix>/share/orvante, or in $ORVANTE_DATA.\n"
    "Every game is kept as a replay in $XDG_DATA_HOME/orvante/replays: the last 20 and the\n"
    "best of each ship.\n";

enum class Mode { Ask, Window, FullScreen, Help, Version, Bad };

struct CommandLine {
  Mode mode = Mode::Ask;
  // Frames to run before ending, for checking an installed game without a player; 0 runs on.
  // Not in the usage: it is not a way to play.
  long frames = 0;
  std::string replay;  // the replay to watch; none plays
  std::optional<VsyncMode> vsync;  // over the kept settings' for this run
};

bool IsFrameCount(const char* text, long& frames) {
  char* end = nullptr;
  frames = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && frames > 0;
}

CommandLine Only(Mode mode) {
  CommandLine line;
  line.mode = mode;
  return line;
}

CommandLine Parse(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) return Only(Mode::Help);
    if (std::strcmp(arg, "--version") == 0) return Only(Mode::Version);
    if (std::strcmp(arg, "--frames") == 0) {
      if (i + 1 == argc || !IsFrameCount(argv[++i], line.frames)) return Only(Mode::Bad);
      continue;
    }
    if (std::strcmp(arg, "--vsync") == 0) {
      if (i + 1 == argc || line.vsync || !(line.vsync = VsyncModeNamed(argv[++i]))) {
        return Only(Mode::Bad);
      }
      continue;
    }
    if (std::strcmp(arg, "--replay") == 0) {
      if (i + 1 == argc || !line.replay.empty()) return Only(Mode::Bad);
      line.replay = argv[++i];
      continue;
    }
    Mode given = Mode::Bad;
    if (std::strcmp(arg, "--window") == 0) given = Mode::Window;
    if (std::strcmp(arg, "--fullscreen") == 0) given = Mode::FullScreen;
    if (given == Mode::Bad || (line.mode != Mode::Ask && line.mode != given))
      return Only(Mode::Bad);
    line.mode = given;
  }
  return line;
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

// Into the folder of the assets, whose paths the game gives relative to it, with the ranking's
// file chosen; false after saying which folders were looked in.
bool EnterGameFolders() {
  const auto binaryFolder = BinaryFolder();
  const auto folders = FindGameFolders(binaryFolder);
  std::error_code error;
  if (folders) std::filesystem::current_path(folders->assets, error);
  if (!folders || error) {
    const std::string message = MissingAssetsMessage(binaryFolder);
    std::fprintf(stderr, "orvante: %s\n", message.c_str());
    ShowMessageBox(nullptr, message.c_str(), "ORVANTE", BoxButtons::Ok, BoxIcon::Error);
    return false;
  }
  UseScoreFile(folders->scoreFile ? std::optional(folders->scoreFile->string()) : std::nullopt);
  return true;
}

// The replay asked for, read before the game enters its data folder, where a relative name
// would mean something else; none, after saying why, for a file the game cannot play.
std::optional<Replay> ReplayAskedFor(const std::string& path) {
  std::string error;
  std::optional<Replay> replay = ReadReplayFile(path, error);
  if (!replay) {
    const std::string message = "The replay " + path + " is refused: " + error;
    std::fprintf(stderr, "orvante: %s\n", message.c_str());
    ShowMessageBox(nullptr, message.c_str(), "ORVANTE", BoxButtons::Ok, BoxIcon::Error);
  }
  return replay;
}

// Every game played goes on the player's shelf of replays; with no home folder none is kept.
void KeepGamesAsReplays(App& app, std::uint32_t seed) {
  const auto shelf = ReplayShelfOfUser();
  if (!shelf) return;
  app.replays.recordGames = true;
  app.replays.startSeed = seed;
  app.replays.keep = [folder = *shelf](const Replay& replay) {
    const long points = replay.checks.empty() ? 0 : PointsOfScore(replay.checks.back().score);
    ShelveReplay(folder, replay, points, std::time(nullptr));
  };
}

// A player who asked for vsync and sees tearing learns why.
Pacer PacingOfTheWindow(App& app, VsyncMode vsync) {
  SdlPresentClock display(app.window.Handle());
  const PacingPlan plan = StartPacing(vsync, display);
  if (vsync != VsyncMode::Off && plan.swapWait == SwapWait::None) {
    std::fprintf(stderr,
                 "orvante: vsync %s: the display's driver cannot wait for its refresh; the steps "
                 "keep their own 16 ms\n",
                 NameOf(vsync));
  }
  return Pacer(plan);
}

// The steps paced to the window's display, and again when the window moves to another, whose
// refresh may be another.
void PaceToTheDisplay(LoopParts& loop, App& app, VsyncMode vsync) {
  loop.pacer = PacingOfTheWindow(app, vsync);
  loop.handleEvent = [&app, &loop, vsync](const WindowEvent& event) {
    HandleWindowEvent(app, event);
    if (event.kind == WindowEvent::DisplayChanged) loop.pacer = PacingOfTheWindow(app, vsync);
  };
}

// The loop's scene frames, and a quit once the frames asked for have run.
void EndAfter(LoopParts& loop, App& app, long frames) {
  if (frames <= 0) return;
  loop.runScene = [&app, frames, run = 0L]() mutable {
    RunSceneFrame(app);
    if (++run >= frames) app.state.QuitRequest = 1;
  };
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = Parse(argc, argv);
  if (line.mode == Mode::Version) {
    std::printf("ORVANTE %s\n", ORVANTE_VERSION);
    return 0;
  }
  if (line.mode == Mode::Help || line.mode == Mode::Bad) {
    std::fputs(kUsage, line.mode == Mode::Help ? stdout : stderr);
    return line.mode == Mode::Help ? 0 : 2;
  }
  std::optional<Replay> replay;
  if (!line.replay.empty() && !(replay = ReplayAskedFor(line.replay))) return 2;
  if (!EnterGameFolders()) return 1;
  App app{TheGraphicsDevice, TheSoundPlayer, TheSharedState, TheGame};
  app.settings = KeptSettings();
  app.FullScreen = FirstDisplayMode(line.mode, app.settings);
  const auto seed = static_cast<std::uint32_t>(std::time(nullptr));
  if (!StartUp(app, seed)) return 1;
  // Over the new player's levels that the start-up gave the game.
  app.state.SoundLevels = app.settings.Sound();
  app.state.KeyBindings = app.settings.Keys();
  app.replays.gameVersion = ORVANTE_VERSION;
  KeepGamesAsReplays(app, seed);
  app.attract.on = true;
  if (replay) StartReplay(app, std::move(*replay), Showing::Replay);

  SystemClock clock;
  LoopParts loop = MakeLoopParts(app, clock);
  PaceToTheDisplay(loop, app, line.vsync.value_or(app.settings.Vsync()));
  EndAfter(loop, app, line.frames);
  while (RunLoopPass(loop) != LoopPass::Quit) {
  }
  FinishRecording(app);
  if (!app.replays.parting.empty()) {
    std::fprintf(stderr, "orvante: the replay parted from the game at %s\n",
                 app.replays.parting.c_str());
  }
  ShutDown(app);
  return 0;
}
