// orvante-headless: the real game without the window question, on SDL's offscreen video driver,
// as fast as it can go unless told to pace. Tests, benchmarks and reviewers drive the game
// through it: key scripts in, screenshots, state dumps and captured sound out.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "DrawSample.h"
#include "Gallery.h"
#include "KeyEvents.h"
#include "KeyScript.h"
#include "Monkey.h"
#include "Options.h"
#include "PadScript.h"
#include "Pilot.h"
#include "ResidentMemory.h"
#include "SightLog.h"
#include "Soak.h"
#include "StateAccess.h"
#include "app/App.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "platform/audio/Audio.h"
#include "platform/image/ImageFile.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/Keyboard.h"
#include "platform/system/MessageBox.h"
#include "replay/Replay.h"
#include "sound/SoundPlayer.h"

namespace {

SoundPlayer TheSoundPlayer;

// Frames run back to back: the clock is read but never slept on.
class UnpacedClock final : public Clock {
 public:
  std::uint32_t Now() override { return clock_.Now(); }
  void Sleep(std::uint32_t) override {}

 private:
  SystemClock clock_;
};

bool EnterDataDir(const std::string& dir) {
  if (!dir.empty()) return chdir(dir.c_str()) == 0;
  char* base = SDL_GetBasePath();
  if (!base) return false;
  const bool ok = chdir(base) == 0;
  SDL_free(base);
  return ok;
}

// Pictures, dumps and sound are written after the runner has entered the data folder: a
// relative name means the folder the runner was started in, as a user would expect.
void AnchorOutputPaths(HeadlessOptions& options) {
  const auto anchor = [](std::string& path) {
    if (!path.empty()) path = std::filesystem::absolute(path).string();
  };
  for (FrameFile& shot : options.shots) anchor(shot.path);
  for (FrameFile& dump : options.dumps) anchor(dump.path);
  anchor(options.audioPath);
  anchor(options.galleryDir);
  anchor(options.memoryLog);
  anchor(options.sightLog);
  anchor(options.stateLog);
  anchor(options.watchLog);
  anchor(options.recordPath);
  anchor(options.soakLog);
}

bool SaveShot(const App& app, const std::string& path) {
  const auto pixels = app.graphics.ReadPicture();
  return WritePng(path, Device::kBackBufferWidth, Device::kBackBufferHeight, pixels);
}

bool SaveDump(const GameStateView& view, const std::string& path) {
  std::ofstream out(path);
  WriteStateJson(out, view);
  return static_cast<bool>(out);
}

class Runner {
 public:
  Runner(const HeadlessOptions& options, App& app)
      : options_(options), app_(app), view_{app.state, app.game, app.graphics, app.sound} {}

  bool OutputsFor(long frame) {
    bool ok = true;
    for (const FrameFile& shot : options_.shots) {
      if (shot.frame == frame && !SaveShot(app_, shot.path)) {
        std::cerr << "cannot write " << shot.path << "\n";
        ok = false;
      }
    }
    for (const FrameFile& dump : options_.dumps) {
      if (dump.frame == frame && !SaveDump(view_, dump.path)) {
        std::cerr << "cannot write " << dump.path << "\n";
        ok = false;
      }
    }
    return ok;
  }

  // A variable the game does not have yet is only warned about, so that scripts written for
  // the whole game run on every build of it; a value that does not fit is an error.
  bool ApplySet(const std::string& name, const std::string& value) {
    std::string error;
    if (SetStateVariable(view_, name, value, error)) return true;
    if (!HasStateVariable(view_, name)) {
      std::cerr << "orvante-headless: warning: --set " << name << ": " << error << "\n";
      return true;
    }
    std::cerr << "orvante-headless: --set " << name << ": " << error << "\n";
    return false;
  }

  bool ApplySets() {
    for (const auto& [name, value] : options_.sets) {
      if (!ApplySet(name, value)) return false;
    }
    return true;
  }

  bool ApplySetsAt(long frame) {
    for (const TimedSet& set : options_.timedSets) {
      if (set.frame == frame && !ApplySet(set.name, set.value)) return false;
    }
    return true;
  }

  // Each --watch must name a number the state has.
  bool WatchesAreValid() const {
    for (const std::string& name : options_.watched) {
      double value = 0;
      if (ReadStateNumber(view_, name, value)) continue;
      std::cerr << "orvante-headless: --watch " << name << ": no such number in the state\n";
      return false;
    }
    return true;
  }

  // Each --until must name a number the state has, and a number to wait for.
  bool UntilIsValid() const {
    for (const auto& [name, wanted] : options_.until) {
      double value = 0;
      char* end = nullptr;
      std::strtod(wanted.c_str(), &end);
      if (ReadStateNumber(view_, name, value) && !wanted.empty() && *end == '\0') continue;
      std::cerr << "orvante-headless: --until " << name << "=" << wanted
                << ": no such number in the state, or not a number to wait for\n";
      return false;
    }
    return true;
  }

  // Whether the last --until condition has been met, each after the one before it; never
  // without one.
  bool Arrived() {
    if (untilMet_ == options_.until.size()) return false;
    const auto& [name, wanted] = options_.until[untilMet_];
    double value = 0;
    if (!ReadStateNumber(view_, name, value) || value != std::strtod(wanted.c_str(), nullptr)) {
      return false;
    }
    return ++untilMet_ == options_.until.size();
  }

  // Every 50 frames a line of the memory log, so a long run's memory can be read against
  // what the game was doing.
  bool LogMemory(long frame) {
    if (options_.memoryLog.empty() || frame % 50 != 0) return true;
    if (!memoryLog_.is_open()) memoryLog_.open(options_.memoryLog);
    memoryLog_ << frame << " " << static_cast<int>(app_.state.Scene) << " " << ResidentKiB() << "\n"
               << std::flush;
    return static_cast<bool>(memoryLog_);
  }

  // The state's digest stands for the whole state: a run with and one without drawing are the
  // same game where their logs agree line for line.
  bool LogState(long frame) {
    if (options_.stateLog.empty()) return true;
    if (!stateLog_.is_open()) stateLog_.open(options_.stateLog);
    stateLog_ << frame << " " << std::hex << StateDigest(view_) << std::dec << "\n";
    return static_cast<bool>(stateLog_);
  }

  bool LogWatched(long frame) {
    if (options_.watchLog.empty()) return true;
    if (!watchLog_.is_open()) watchLog_.open(options_.watchLog);
    watchLog_ << frame;
    for (const std::string& name : options_.watched) {
      double value = 0;
      ReadStateNumber(view_, name, value);
      watchLog_ << " " << value;
    }
    watchLog_ << "\n";
    return static_cast<bool>(watchLog_);
  }

  // Only a frame that was drawn has a picture to look at.
  bool LogSight(long frame, bool drawn) {
    if (options_.sightLog.empty() || !drawn) return true;
    if (!sightLog_.is_open()) sightLog_.open(options_.sightLog);
    Device& device = *app_.graphics.Device;
    const Sight sight = LookAtFrame(device.ReadBackBuffer(), device.ReadBackDepth(), app_.state,
                                    app_.game.GameWorld);
    sightLog_ << frame << " " << sight.playAreaBrightness << " " << sight.nearCover << " "
              << sight.shipPixels << "\n";
    return static_cast<bool>(sightLog_);
  }

  const GameStateView& View() const { return view_; }

 private:
  const HeadlessOptions& options_;
  App& app_;
  GameStateView view_;
  std::size_t untilMet_ = 0;
  std::ofstream memoryLog_;
  std::ofstream sightLog_;
  std::ofstream stateLog_;
  std::ofstream watchLog_;
};

// The sample of frames a run draws, with every frame it saves a picture of; none draws every
// frame.
std::optional<DrawSample> SampleOfFrames(const HeadlessOptions& options) {
  if (options.drawSample == 0) return std::nullopt;
  std::vector<FrameSpan> asked = options.drawAlso;
  for (const FrameFile& shot : options.shots) asked.push_back({shot.frame, shot.frame});
  return DrawSample(options.drawSample, std::move(asked));
}

// The first game the run plays, kept as a replay once it ends or the run does.
void RecordFirstGame(App& app, const HeadlessOptions& options, bool& written) {
  GameReplays& replays = app.replays;
  replays.recordGames = true;
  replays.startSeed = options.seed;
  replays.keep = [&replays, &written, path = options.recordPath](const Replay& replay) {
    replays.recordGames = false;
    written = ReplaceFileAtomically(path, ReplayText(replay));
    if (!written) std::cerr << "orvante-headless: cannot write the replay " << path << "\n";
  };
}

// False, with the frame and the values that differ on stderr, once a verified replay's game has
// parted from it.
bool AgreesWithReplay(const App& app, const HeadlessOptions& options) {
  if (!options.verify || app.replays.parting.empty()) return true;
  std::cerr << "orvante-headless: the replay parts from the game at " << app.replays.parting
            << "\n";
  return false;
}

// Runs the frames with their key script, shots and dumps; gives the exit status.
int RunFrames(const HeadlessOptions& options, const KeyScript& script, const PadScript& padScript,
              const std::optional<Replay>& replay, App& app) {
  Runner runner(options, app);
  if (options.scene >= 0) app.state.Scene = static_cast<Scene>(options.scene);
  // A game starts as the hangar hands it over: with the chosen ship.
  if (options.scene == static_cast<int>(Scene::Game)) app.state.ShipModel = options.ship;
  // The sets are the player's options; a replay then brings its own.
  if (!runner.ApplySets() || !runner.UntilIsValid() || !runner.WatchesAreValid()) return 2;
  if (replay) StartReplay(app, *replay, Showing::Replay);
  bool recordWritten = true;
  if (!options.recordPath.empty()) RecordFirstGame(app, options, recordWritten);
  const long frames = replay ? replay->endFrame : options.frames;
  std::optional<Monkey> monkey;
  if (options.monkey) monkey.emplace(options.seed);
  std::optional<Soak> soak;
  if (!options.soakLog.empty()) soak.emplace(runner.View(), options.soakLog);
  app.graphics.UseDrawShortcuts(!options.referenceDrawing);
  bool ok = runner.OutputsFor(0);

  std::uint8_t keys[256] = {};
  UseScriptedKeyboard(keys);
  SystemClock paced;
  UnpacedClock unpaced;
  VirtualPad pad;
  LoopParts loop = MakeLoopParts(app, options.realtime ? static_cast<Clock&>(paced) : unpaced);
  // A pass in which a menu or the about box holds the game counts as a frame of the script,
  // with nothing of the game moving, so that the script can close what it opened.
  long frame = 0, prepared = 0;
  std::optional<DrawSample> sample = SampleOfFrames(options);
  bool drawn = true;
  while (frame < frames) {
    if (prepared != frame + 1) {
      prepared = frame + 1;
      std::uint8_t before[256];
      std::memcpy(before, keys, sizeof keys);
      if (monkey) {
        monkey->Keys(app.state, app.game, keys);
      } else {
        script.SnapshotForFrame(prepared, keys);
      }
      // Off the playing field the arrows would choose End at the game over.
      if (options.pilot && app.state.Scene == Scene::Game &&
          app.state.GamePhase == GamePhase::Play) {
        SteerShip(app.game.GameWorld, keys);
      }
      PushKeyChanges(before, keys, app.window.Handle());
      for (const PadChange& change : padScript.ChangesAt(prepared)) {
        std::string error;
        if (pad.Apply(change, error)) continue;
        std::cerr << "orvante-headless: " << error << "\n";
        return 2;
      }
      if (!runner.ApplySetsAt(prepared)) return 2;
      drawn = prepared >= options.drawFrom && (!sample || sample->Draws(prepared, app.state));
      app.graphics.HoldFrames(!drawn);
    }
    const LoopPass pass = RunLoopPass(loop);
    if (pass == LoopPass::Quit) break;
    if (pass != LoopPass::Frame && pass != LoopPass::Held) continue;
    ok = runner.OutputsFor(++frame) && runner.LogMemory(frame) && runner.LogState(frame) &&
         runner.LogWatched(frame) && runner.LogSight(frame, drawn) && ok;
    if (!AgreesWithReplay(app, options)) {
      UseScriptedKeyboard(nullptr);
      return 3;
    }
    if (soak && !soak->FrameDone(frame)) {
      UseScriptedKeyboard(nullptr);
      return 1;
    }
    if (runner.Arrived()) {
      std::cout << "stopped after frame " << frame << ": " << options.until.back().first << " = "
                << options.until.back().second << "\n";
      break;
    }
  }
  ok = runner.OutputsFor(HeadlessOptions::kEndFrame) && ok;
  if (soak) std::cout << soak->Summary() << "\n";
  FinishRecording(app);
  ok = recordWritten && ok;

  if (!options.audioPath.empty()) AudioPerformance::StopCapture();
  UseScriptedKeyboard(nullptr);
  return ok ? 0 : 1;
}

// A replay named on the command line; none, with why on stderr, for one the game cannot play.
std::optional<Replay> ReadReplay(const std::string& path) {
  std::string error;
  std::optional<Replay> replay = ReadReplayFile(path, error);
  if (!replay) {
    std::cerr << "orvante-headless: the replay " << path << " is refused: " << error << "\n";
  }
  return replay;
}

// No box ever waits for a player here: each is answered as --answer says, and written down.
void AnswerBoxes(const std::string& answer) {
  SetMessageBoxFunction([answer](const BoxRequest& box) {
    BoxAnswer given = EscapeAnswer(box.buttons);
    if (answer == "ok") {
      given = box.buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    }
    std::cerr << "orvante-headless: box \"" << box.caption << "\": " << box.text << " -> "
              << ButtonText(given) << "\n";
    return given;
  });
}

// A script named on the command line, read whole; no name, no script.
template <typename Script>
bool ReadScript(const std::string& path, Script& script) {
  if (path.empty()) return true;
  std::ifstream in(path);
  std::string error;
  if (in && script.Parse(in, error)) return true;
  std::cerr << "orvante-headless: " << (in ? error : "cannot read " + path) << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  HeadlessOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::cerr << "orvante-headless: " << error << " (--help lists the options)\n";
    return 2;
  }
  if (options.help) {
    std::cout << HeadlessUsage();
    return 0;
  }
  KeyScript script;
  PadScript padScript;
  if (!ReadScript(options.inputScript, script) || !ReadScript(options.padScript, padScript)) {
    return 2;
  }
  std::optional<Replay> replay;
  if (!options.replayPath.empty() && !(replay = ReadReplay(options.replayPath))) return 2;
  AnchorOutputPaths(options);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!EnterDataDir(options.dataDir)) {
    std::cerr << "orvante-headless: cannot enter " << options.dataDir << "\n";
    return 2;
  }

  // Capture from the moment the mixer opens, so that the whole run is in the file.
  if (!options.audioPath.empty() && !AudioPerformance::StartCapture(options.audioPath)) {
    std::cerr << "orvante-headless: cannot capture sound to " << options.audioPath << "\n";
    return 1;
  }
  AnswerBoxes(options.boxAnswer);
  App app{TheGraphicsDevice, TheSoundPlayer, TheSharedState, TheGame};
  app.drawing = !options.noDrawing;
  app.replays.gameVersion = ORVANTE_VERSION;
  app.attract.on = options.attract;
  if (!StartUp(app, replay ? replay->seed : options.seed)) {
    std::cerr << "orvante-headless: start-up failed\n";
    return 1;
  }
  const int status = options.galleryDir.empty() ? RunFrames(options, script, padScript, replay, app)
                     : WriteGallery(app.graphics, options.galleryDir) ? 0
                                                                      : 1;
  ShutDown(app);
  return status;
}

