#include "PacingModel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/MainLoop.h"

namespace {

// Two refreshes of the same time are the same refresh, whatever the rounding of their sums.
constexpr double kSameTimeMs = 1e-6;

int IntendedRefreshesPerStep(const PacingPlan& plan) {
  if (plan.refreshesPerStep > 0) return plan.refreshesPerStep;
  return std::max(1, int(plan.refreshHz * kFrameMs / 1000.0));
}

// The step each refresh shows, refresh 0 on: the newest presented by the refresh's time.
std::vector<int> StepsShown(const SimulatedDisplay& display, long refreshes) {
  std::vector<int> shown(std::size_t(refreshes), 0);
  const auto& presents = display.Presents();
  std::size_t next = 0;
  int newest = 0;
  for (long i = 0; i < refreshes; ++i) {
    while (next < presents.size() && presents[next].atMs <= display.RefreshAt(i) + kSameTimeMs) {
      newest = presents[next++].step;
    }
    shown[std::size_t(i)] = newest;
  }
  return shown;
}

PacingFigures FiguresOf(const SimulatedDisplay& display, int intendedRefreshes) {
  const long first = std::lround(std::ceil(kPacingWarmUpMs / display.RefreshMs() - kSameTimeMs));
  const long end = first + std::lround(kPacingStretchSeconds * 1000 / display.RefreshMs());
  const std::vector<int> shown = StepsShown(display, end);

  PacingFigures figures;
  std::set<int> seen;
  int run = 0, doubled = 0;
  long lastNew = -1;
  for (long i = 1; i < end; ++i) {
    const bool same = shown[std::size_t(i)] == shown[std::size_t(i - 1)];
    run = same ? run + 1 : 1;
    if (i < first) {
      if (!same) lastNew = i;
      continue;
    }
    seen.insert(shown[std::size_t(i)]);
    doubled += run > intendedRefreshes;
    if (!same) {
      if (lastNew >= 0) {
        figures.longestGapMs = std::max(figures.longestGapMs, (i - lastNew) * display.RefreshMs());
      }
      lastNew = i;
    }
  }
  figures.doubledShare = double(doubled) / double(end - first);

  // The steps first presented after the refresh before the stretch and by its last refresh: the
  // ones the stretch's refreshes could show.
  const double fromMs = display.RefreshAt(first - 1) + kSameTimeMs;
  const double toMs = display.RefreshAt(end - 1) + kSameTimeMs;
  int steps = 0, lastStep = 0;
  for (const auto& present : display.Presents()) {
    if (present.step == lastStep) continue;
    lastStep = present.step;
    if (present.atMs <= fromMs || present.atMs > toMs) continue;
    ++steps;
    figures.droppedSteps += !seen.contains(present.step);
  }
  figures.stepsPerSecond = steps / kPacingStretchSeconds;
  return figures;
}

}  // namespace

std::uint32_t SimulatedDisplay::Now() {
  return static_cast<std::uint32_t>(std::floor(nowMs_ + kSameTimeMs));
}

double SimulatedDisplay::NextRefreshAfter(double ms) const {
  return RefreshAt(std::lround(std::floor(ms / RefreshMs() + kSameTimeMs)) + 1);
}

// A late swap is one that comes after the refresh following the swap before it has begun.
bool SimulatedDisplay::SwapWaitsNow() const {
  if (!swapWaits_ || wait_ == SwapWait::None) return false;
  if (wait_ == SwapWait::Vblank || presents_.empty()) return true;
  return nowMs_ <= NextRefreshAfter(presents_.back().atMs) + kSameTimeMs;
}

void SimulatedDisplay::Swap(int step) {
  if (SwapWaitsNow()) nowMs_ = NextRefreshAfter(nowMs_);
  presents_.push_back(Present{nowMs_, step});
}

PacingFigures MeasurePacing(const PacingSetup& setup) {
  SimulatedDisplay display(setup.refreshHz, setup.swapWaits, setup.startMs);
  int step = 0, deviceLost = 0, quitRequest = 0;
  LoopParts loop;
  loop.pollEvent = [](WindowEvent&) { return false; };
  loop.handleEvent = [](const WindowEvent&) {};
  loop.deviceLost = &deviceLost;
  loop.restoreDevice = [] { return 0; };
  loop.runScene = [&] {
    display.Spend(setup.frameMs);
    display.Swap(++step);
  };
  loop.showAgain = [&] { display.Swap(step); };
  loop.quitRequest = &quitRequest;
  loop.destroyWindow = [] {};
  loop.clock = &display;
  loop.pacer = Pacer(StartPacing(setup.vsync, display));

  // A step past the stretch's last refresh, so that every step it could show has been presented.
  const double endMs = kPacingWarmUpMs + kPacingStretchSeconds * 1000 + 2 * kFrameMs;
  while (display.TimeMs() < endMs + setup.frameMs) RunLoopPass(loop);
  return FiguresOf(display, IntendedRefreshesPerStep(loop.pacer.Plan()));
}
