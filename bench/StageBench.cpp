// Frame time and OpenGL draw calls of the game scene, frame by frame, as the headless runner runs
// it: a game started with the first ship, through the base run and the interlude into the town
// run. Prints the median and worst frame and the draw calls per frame of each stage.
//
//   orvante-stage-bench [frames [game folder]]   (default: 3000 frames in the build's run folder)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "app/App.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "sound/SoundPlayer.h"

namespace {

SoundPlayer TheSoundPlayer;

struct StageFigures {
  std::vector<double> ms;
  std::vector<unsigned> draws;
};

// Frames are timed alone, without the 16 ms pacing.
class UnpacedClock final : public Clock {
 public:
  std::uint32_t Now() override { return 0; }
  void Sleep(std::uint32_t) override {}
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const long frames = argc > 1 ? std::atol(argv[1]) : 3000;
  // Without the game's files the base run would never scroll, and the figures would mean nothing.
  const char* folder = argc > 2 ? argv[2] : ORVANTE_RUN_DIR;
  if (chdir(folder) != 0) {
    std::fprintf(stderr, "orvante-stage-bench: cannot enter the game folder %s\n", folder);
    return 1;
  }
  App app{TheGraphicsDevice, TheSoundPlayer, TheSharedState, TheGame};
  if (!StartUp(app, 1)) return 1;
  app.state.Scene = 2;
  UnpacedClock clock;
  LoopParts loop = MakeLoopParts(app, clock);
  std::map<int, StageFigures> stages;
  for (long frame = 0; frame < frames;) {
    const int stage = app.state.StageId;
    app.graphics.Device->ResetDrawCallCount();
    const auto start = std::chrono::steady_clock::now();
    if (RunLoopPass(loop) != LoopPass::Frame) continue;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    stages[stage].ms.push_back(ms);
    stages[stage].draws.push_back(app.graphics.Device->DrawCallCount());
    ++frame;
  }
  const char* names[] = {"base run", "interlude", "town run"};
  for (auto& [stage, f] : stages) {
    std::sort(f.ms.begin(), f.ms.end());
    std::sort(f.draws.begin(), f.draws.end());
    std::printf("%-9s %5zu frames: median %.1f ms, worst %.1f ms; draw calls median %u, most %u\n",
                names[stage], f.ms.size(), f.ms[f.ms.size() / 2], f.ms.back(),
                f.draws[f.draws.size() / 2], f.draws.back());
  }
  ShutDown(app);
  return 0;
}
