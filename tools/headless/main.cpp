// orvante-headless: the real game without the window question, on SDL's offscreen video driver,
// as fast as it can go unless told to pace. Tests, benchmarks and reviewers drive the game
// through it: key scripts in, screenshots, state dumps and captured sound out.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "KeyScript.h"
#include "Options.h"
#include "Gallery.h"
#include "StateAccess.h"
#include "app/App.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "platform/audio/Audio.h"
#include "platform/image/ImageFile.h"
#include "platform/system/Keyboard.h"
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

bool SaveShot(const App& app, const std::string& path) {
  const auto pixels = app.graphics.Device->ReadBackBuffer();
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
      : options_(options), app_(app), view_{app.state, app.game, app.graphics} {}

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
  bool ApplySets() {
    for (const auto& [name, value] : options_.sets) {
      std::string error;
      if (SetStateVariable(view_, name, value, error)) continue;
      if (!HasStateVariable(view_, name)) {
        std::cerr << "orvante-headless: warning: --set " << name << ": " << error << "\n";
        continue;
      }
      std::cerr << "orvante-headless: --set " << name << ": " << error << "\n";
      return false;
    }
    return true;
  }

  const GameStateView& View() const { return view_; }

 private:
  const HeadlessOptions& options_;
  App& app_;
  GameStateView view_;
};

// Runs the frames with their key script, shots and dumps; gives the exit status.
int RunFrames(const HeadlessOptions& options, const KeyScript& script, App& app) {
  Runner runner(options, app);
  if (options.scene >= 0) app.state.Scene = options.scene;
  // A game starts as the hangar hands it over: with the chosen ship.
  if (options.scene == 2) app.state.ShipModel = options.ship;
  if (!runner.ApplySets()) return 2;
  app.graphics.UseDrawShortcuts(!options.referenceDrawing);
  bool ok = runner.OutputsFor(0);

  std::uint8_t keys[256];
  UseScriptedKeyboard(keys);
  SystemClock paced;
  UnpacedClock unpaced;
  LoopParts loop = MakeLoopParts(app, options.realtime ? static_cast<Clock&>(paced) : unpaced);
  long frame = 0;
  while (frame < options.frames) {
    script.SnapshotForFrame(frame + 1, keys);
    const LoopPass pass = RunLoopPass(loop);
    if (pass == LoopPass::Quit) break;
    if (pass == LoopPass::Frame) ok = runner.OutputsFor(++frame) && ok;
  }
  ok = runner.OutputsFor(HeadlessOptions::kEndFrame) && ok;

  if (!options.audioPath.empty()) AudioPerformance::StopCapture();
  UseScriptedKeyboard(nullptr);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  HeadlessOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::cerr << "orvante-headless: " << error << "\n";
    return 2;
  }
  KeyScript script;
  if (!options.inputScript.empty()) {
    std::ifstream in(options.inputScript);
    if (!in || !script.Parse(in, error)) {
      std::cerr << "orvante-headless: " << (in ? error : "cannot read " + options.inputScript)
                << "\n";
      return 2;
    }
  }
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
  App app{TheGraphicsDevice, TheSoundPlayer, TheSharedState, TheGame};
  if (!StartUp(app, options.seed)) {
    std::cerr << "orvante-headless: start-up failed\n";
    return 1;
  }
  const int status = options.galleryDir.empty()    ? RunFrames(options, script, app)
                     : WriteGallery(app.graphics, options.galleryDir) ? 0
                                                                       : 1;
  ShutDown(app);
  return status;
}

