// What a frame of the game scene costs, stage by stage, as the headless runner plays it: a game
// started with the first ship, through the base run and the interlude into the town run, frames
// unpaced, each timed until the renderer has finished it (as a window's present waits for it).
// For each stage it prints the median, worst 1 % and worst frame time, the OpenGL draw
// calls and the fragments shaded per frame, and the ratio of the median to a floor frame that
// only clears, draws the HUD and presents. Before the table: the time from the program's start
// to its first frame drawn, and the memory resident then. After it: the slowest frames of the
// run by number, each with its time, draw calls and fragments, to play again or profile.
//
//   orvante-stage-bench [--input KEYS] [--set NAME=VALUE]... [--pilot] [--parts FRAME]
//                       [--reference-drawing | --no-drawing] [frames [game folder]]
//
// frames defaults to 3000, the game folder to the build's run folder; KEYS is a key script in
// the headless runner's format (frame 1 is the first game frame), for example to keep every
// weapon firing. The ship has 99 lives, so that the enemies cannot end the run early (a whole
// game standing still loses about 30); --set changes that or any other variable as the headless
// runner's --set does, for example to start the town run just before the last boss.
// --reference-drawing draws every frame the straightforward way, without the shortcuts that make
// it cheaper. --pilot steers the ship as the headless runner's --pilot does, so that a game can
// be played to its end. --parts counts each draw of frame FRAME on its own and prints, after the
// slowest frames, where its fragments go: for each model and picture drawn, its draws, the
// fragments it rasterised and those that passed the depth test (its frame's time is then not
// worth reading).
//
// --no-drawing plays on the device that draws nothing, and times the game without its pictures:
// after the start-up it prints the whole run's time and frames a second, and for each stage the
// median, worst 1 % and worst frame time.
//
// The runs the figures are taken from (bench/keys holds the key script):
//   a whole game              orvante-stage-bench 14000
//   every weapon firing       --input bench/keys/every-weapon.txt --set BombStock=99 14000
//   the base's bursts         --set BaseRow=30 --set scriptClock0=1880 400
//   the fan of homing shots   --set BaseRow=10 --set scriptClock0=1010 300
//   the last boss             --input bench/keys/every-weapon.txt --set StageId=2 --set MapColumn=4
//                             --set TownRow=135 --set ScrollY=-48 --set CameraPitch=10
//                             --set CameraHeight=0 --set CameraDepth=-800 --set DirectorStep=16
//                             --set DirectorFrames=338 --set scriptClock2=7995 --set HudAlpha=255
//                             --set FadeInDone=1 --set PlayerShip.state=0 2000
//   a whole game undrawn      --no-drawing --pilot --input bench/keys/every-weapon.txt
//                             --set Lives=100000 --set BombStock=100000 17600
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "FrameParts.h"
#include "KeyScript.h"
#include "Pilot.h"
#include "ResidentMemory.h"
#include "StateAccess.h"
#include "app/App.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/Keyboard.h"
#include "sound/SoundPlayer.h"

namespace {

using BenchClock = std::chrono::steady_clock;

SoundPlayer TheSoundPlayer;

constexpr int kFloorFrames = 300;
constexpr std::size_t kWorstFramesNamed = 12;
constexpr D3DCOLOR kSkyBlue = 0xFFC2D6F0u;

struct Arguments {
  long frames = 3000;
  const char* folder = ORVANTE_RUN_DIR;
  std::string keys;
  std::vector<std::pair<std::string, std::string>> sets = {{"Lives", "99"}};
  bool referenceDrawing = false;
  bool noDrawing = false;
  bool pilot = false;
  long partsFrame = 0;
};

struct FrameFigures {
  std::vector<double> ms;
  std::vector<double> cpuMs;  // of every thread, the renderer's included
  std::vector<unsigned> draws;
  std::vector<std::uint64_t> fragments;
};

// The frames of a game played from its start, by the stage each was in.
struct PlayedFrames {
  std::map<int, FrameFigures> stages;
  std::vector<int> stageOfFrame;
  FrameFigures inOrder;  // every frame, in the order played
  double startUpMs = 0;  // from the program's start to its first frame
  long startUpMiB = 0;   // resident then
  double totalMs = 0;    // from the start of the first frame to the end of the last
};

// Frames are timed alone, without the 16 ms pacing.
class UnpacedClock final : public Clock {
 public:
  std::uint32_t Now() override { return 0; }
  void Sleep(std::uint32_t) override {}
};

// Fragments shaded over a frame: the fragment shader's invocations where the driver counts
// them, else the samples that pass the depth test.
class FragmentCounter {
 public:
  FragmentCounter()
      : target_(epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")
                    ? GL_FRAGMENT_SHADER_INVOCATIONS_ARB
                    : GL_SAMPLES_PASSED) {}
  const char* What() const {
    return target_ == GL_SAMPLES_PASSED ? "samples passing depth" : "fragment shader runs";
  }
  // Each frame gets a query of its own, read only at the end, so that counting never makes the
  // program wait for the renderer.
  void Begin() {
    GLuint query = 0;
    glGenQueries(1, &query);
    queries_.push_back({query, 0});
    glBeginQuery(target_, query);
  }
  void End() { glEndQuery(target_); }
  // A frame counted otherwise: its count as it is.
  void Known(std::uint64_t count) { queries_.push_back({0, count}); }
  // The count of every query begun so far, in order; forgets them.
  std::vector<std::uint64_t> Collect() {
    std::vector<std::uint64_t> counts;
    for (auto [query, count] : queries_) {
      if (query) {
        GLuint64 result = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &result);
        glDeleteQueries(1, &query);
        count = result;
      }
      counts.push_back(count);
    }
    queries_.clear();
    return counts;
  }

 private:
  GLenum target_;
  std::vector<std::pair<GLuint, std::uint64_t>> queries_;  // a query, or 0 and a known count
};

bool ParseArguments(int argc, char** argv, Arguments& args) {
  int position = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--input" && i + 1 < argc) {
      args.keys = argv[++i];
    } else if (word == "--set" && i + 1 < argc) {
      const std::string assignment = argv[++i];
      const auto eq = assignment.find('=');
      if (eq == std::string::npos || eq == 0) return false;
      args.sets.emplace_back(assignment.substr(0, eq), assignment.substr(eq + 1));
    } else if (word == "--reference-drawing") {
      args.referenceDrawing = true;
    } else if (word == "--no-drawing") {
      args.noDrawing = true;
    } else if (word == "--pilot") {
      args.pilot = true;
    } else if (word == "--parts" && i + 1 < argc) {
      args.partsFrame = std::atol(argv[++i]);
      if (args.partsFrame <= 0) return false;
    } else if (position == 0 && word.find_first_not_of("0123456789") == std::string::npos) {
      args.frames = std::atol(word.c_str());
      ++position;
    } else if (position == 1) {
      args.folder = argv[i];
      ++position;
    } else {
      return false;
    }
  }
  return !(args.referenceDrawing && args.noDrawing) && !(args.partsFrame && args.noDrawing);
}

bool ReadKeyScript(const std::string& path, KeyScript& script) {
  if (path.empty()) return true;
  std::ifstream in(path);
  std::string error;
  if (in && script.Parse(in, error)) return true;
  std::fprintf(stderr, "orvante-stage-bench: %s\n",
               in ? error.c_str() : ("cannot read " + path).c_str());
  return false;
}

bool ApplySets(App& app, const Arguments& args) {
  const GameStateView view{app.state, app.game, app.graphics, app.sound};
  for (const auto& [name, value] : args.sets) {
    std::string error;
    if (!SetStateVariable(view, name, value, error)) {
      std::fprintf(stderr, "orvante-stage-bench: --set %s: %s\n", name.c_str(), error.c_str());
      return false;
    }
  }
  return true;
}

double MsSince(BenchClock::time_point start) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// Processor time of the whole program: on a busy machine it says what a frame costs more
// steadily than the time on the clock.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The time that only one frame in a hundred exceeds.
double WorstPercent(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// What every game frame pays whatever the scenery: the clear, the HUD at full opacity and the
// present.
FrameFigures MeasureFloorFrames(App& app, FragmentCounter& counter) {
  GraphicsDevice& g = app.graphics;
  Device& device = *g.Device;
  app.state.HudAlpha = 255;
  FrameFigures floor;
  for (int i = 0; i < kFloorFrames; ++i) {
    device.ResetDrawCallCount();
    const auto start = BenchClock::now();
    const double cpuStart = CpuMs();
    counter.Begin();
    device.BeginScene();
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kSkyBlue, 1.0f, 0);
    g.Sprite->Begin(D3DXSPRITE_ALPHABLEND);
    app.game.Hud.Draw(g, app.state);
    g.Sprite->End();
    device.EndScene();
    device.Present();
    counter.End();
    glFinish();
    floor.ms.push_back(MsSince(start));
    floor.cpuMs.push_back(CpuMs() - cpuStart);
    floor.draws.push_back(device.DrawCallCount());
  }
  floor.fragments = counter.Collect();
  return floor;
}

void PrintRow(const char* name, const FrameFigures& f, double floorMedian) {
  const double median = Median(f.ms);
  std::printf("%-11s %6zu %8.1f %8.1f %8.1f %8.1f %6u %6u %10llu %10llu %7.1f\n", name,
              f.ms.size(), median, WorstPercent(f.ms), *std::max_element(f.ms.begin(), f.ms.end()),
              Median(f.cpuMs),
              Median(f.draws), *std::max_element(f.draws.begin(), f.draws.end()),
              static_cast<unsigned long long>(Median(f.fragments) / 1000),
              static_cast<unsigned long long>(
                  *std::max_element(f.fragments.begin(), f.fragments.end()) / 1000),
              median / floorMedian);
}

// Plays the frames through the main loop's pass with the key script (and the pilot when asked).
// With a counter, each frame is counted and timed until the renderer has finished it.
PlayedFrames PlayFrames(App& app, const Arguments& args, const KeyScript& script,
                        FragmentCounter* counter, FrameParts* parts,
                        BenchClock::time_point programStart) {
  std::uint8_t keys[256] = {};
  UseScriptedKeyboard(keys);
  UnpacedClock clock;
  LoopParts loop = MakeLoopParts(app, clock);
  Device& device = *app.graphics.Device;
  PlayedFrames played;
  BenchClock::time_point firstFrameStart;
  for (long frame = 0; frame < args.frames;) {
    const int stage = static_cast<int>(app.state.StageId);
    script.SnapshotForFrame(frame + 1, keys);
    if (args.pilot && app.state.Scene == Scene::Game) SteerShip(app.game.GameWorld, keys);
    device.ResetDrawCallCount();
    const auto start = BenchClock::now();
    const double cpuStart = CpuMs();
    // The frame taken apart keeps the counter out: the draws' own counts make up its total.
    const bool takenApart = parts && frame + 1 == args.partsFrame;
    if (takenApart) {
      parts->Start();
    } else if (counter) {
      counter->Begin();
    }
    const LoopPass pass = RunLoopPass(loop);
    if (takenApart) {
      parts->Stop();
      if (counter) counter->Known(parts->Fragments());
    } else if (counter) {
      counter->End();
    }
    if (counter) glFinish();
    if (pass == LoopPass::Quit) break;
    if (pass != LoopPass::Frame) {
      if (counter) counter->Collect();
      continue;
    }
    if (frame == 0) {
      played.startUpMs = MsSince(programStart);
      played.startUpMiB = ResidentKiB() / 1024;
      firstFrameStart = start;
    }
    const double ms = MsSince(start), cpuMs = CpuMs() - cpuStart;
    for (FrameFigures* figures : {&played.stages[stage], &played.inOrder}) {
      figures->ms.push_back(ms);
      figures->cpuMs.push_back(cpuMs);
      figures->draws.push_back(device.DrawCallCount());
    }
    played.stageOfFrame.push_back(stage);
    ++frame;
  }
  if (!played.stageOfFrame.empty()) played.totalMs = MsSince(firstFrameStart);
  UseScriptedKeyboard(nullptr);
  return played;
}

const char* const kStageNames[] = {"base run", "interlude", "town run"};

const char* StageName(int stage) { return stage >= 0 && stage < 3 ? kStageNames[stage] : "?"; }

// The slowest frames, slowest first, numbered as the key script numbers them.
void PrintWorstFrames(const PlayedFrames& played) {
  const FrameFigures& f = played.inOrder;
  std::vector<std::size_t> order(f.ms.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const std::size_t named = std::min(kWorstFramesNamed, order.size());
  std::partial_sort(order.begin(), order.begin() + named, order.end(),
                    [&](std::size_t a, std::size_t b) { return f.ms[a] > f.ms[b]; });
  std::printf("slowest frames:\n%-11s %6s %8s %8s %6s %10s\n", "stage", "frame", "ms", "cpu ms",
              "draws", "kfrag");
  for (std::size_t n = 0; n < named; ++n) {
    const std::size_t i = order[n];
    const std::uint64_t fragments = i < f.fragments.size() ? f.fragments[i] : 0;
    std::printf("%-11s %6zu %8.1f %8.1f %6u %10llu\n", StageName(played.stageOfFrame[i]), i + 1,
                f.ms[i], f.cpuMs[i], f.draws[i], static_cast<unsigned long long>(fragments / 1000));
  }
}

// The drawn run's table: each stage against the floor frame, with draws and fragments.
void PrintDrawnRun(App& app, PlayedFrames& played, FragmentCounter& counter, FrameParts* parts,
                   long partsFrame) {
  const std::vector<std::uint64_t> fragments = counter.Collect();
  for (std::size_t i = 0; i < fragments.size() && i < played.stageOfFrame.size(); ++i) {
    played.stages[played.stageOfFrame[i]].fragments.push_back(fragments[i]);
    played.inOrder.fragments.push_back(fragments[i]);
  }
  const FrameFigures floor = MeasureFloorFrames(app, counter);
  const double floorMedian = Median(floor.ms);

  std::printf("start-up: %.0f ms to the first frame drawn, %ld MiB resident\n", played.startUpMs,
              played.startUpMiB);
  std::printf("renderer: %s; fragments counted as %s\n", app.graphics.Device->RendererName(),
              counter.What());
  std::printf("%-11s %6s %8s %8s %8s %8s %6s %6s %10s %10s %7s\n", "stage", "frames", "median",
              "worst1%", "worst", "cpu", "draws", "most", "kfrag", "kfrag most", "x floor");
  std::printf("%-11s %6s %8s %8s %8s %8s %6s %6s %10s %10s %7s\n", "", "", "ms", "ms", "ms",
              "ms med", "median", "", "median", "", "");
  PrintRow("floor frame", floor, floorMedian);
  for (const auto& [stage, f] : played.stages) {
    if (stage >= 0 && stage < 3) PrintRow(kStageNames[stage], f, floorMedian);
  }
  PrintWorstFrames(played);
  if (parts && partsFrame <= long(played.stageOfFrame.size())) parts->Print(partsFrame);
}

// The undrawn run's figures: the whole run's time, and each stage's frame times.
void PrintUndrawnRun(const PlayedFrames& played) {
  const std::size_t frames = played.stageOfFrame.size();
  std::printf("start-up: %.0f ms to the first frame, %ld MiB resident\n", played.startUpMs,
              played.startUpMiB);
  std::printf("renderer: none; %zu frames in %.2f s, %.0f frames a second\n", frames,
              played.totalMs / 1000.0, played.totalMs > 0 ? frames * 1000.0 / played.totalMs : 0.0);
  std::printf("%-11s %6s %8s %8s %8s %8s %8s\n", "stage", "frames", "median", "worst1%", "worst",
              "cpu", "total");
  std::printf("%-11s %6s %8s %8s %8s %8s %8s\n", "", "", "ms", "ms", "ms", "ms med", "s");
  for (const auto& [stage, f] : played.stages) {
    if (stage < 0 || stage >= 3) continue;
    double total = 0;
    for (double ms : f.ms) total += ms;
    std::printf("%-11s %6zu %8.3f %8.3f %8.3f %8.3f %8.2f\n", kStageNames[stage], f.ms.size(),
                Median(f.ms), WorstPercent(f.ms), *std::max_element(f.ms.begin(), f.ms.end()),
                Median(f.cpuMs), total / 1000.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto programStart = BenchClock::now();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Arguments args;
  KeyScript script;
  if (!ParseArguments(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: orvante-stage-bench [--input KEYS] [--set NAME=VALUE]... [--pilot] "
                 "[--parts FRAME] [--reference-drawing | --no-drawing] [frames [game folder]]\n");
    return 2;
  }
  if (!ReadKeyScript(args.keys, script)) return 2;
  // Without the game's files the base run would never scroll, and the figures would mean nothing.
  if (chdir(args.folder) != 0) {
    std::fprintf(stderr, "orvante-stage-bench: cannot enter the game folder %s\n", args.folder);
    return 1;
  }
  App app{TheGraphicsDevice, TheSoundPlayer, TheSharedState, TheGame};
  app.drawing = !args.noDrawing;
  if (!StartUp(app, 1)) return 1;
  app.state.Scene = Scene::Game;
  if (!ApplySets(app, args)) return 2;
  app.graphics.UseDrawShortcuts(!args.referenceDrawing);
  if (args.noDrawing) {
    PrintUndrawnRun(PlayFrames(app, args, script, nullptr, nullptr, programStart));
  } else {
    FragmentCounter counter;
    FrameParts parts(app.graphics);
    FrameParts* taken = args.partsFrame ? &parts : nullptr;
    PlayedFrames played = PlayFrames(app, args, script, &counter, taken, programStart);
    PrintDrawnRun(app, played, counter, taken, args.partsFrame);
  }
  ShutDown(app);
  return 0;
}
