#include "app/Pacing.h"

#include <cmath>

namespace {

constexpr struct {
  VsyncMode mode;
  const char* name;
  SwapWait swapWait;
} kVsyncModes[] = {{VsyncMode::On, "on", SwapWait::Vblank},
                   {VsyncMode::Off, "off", SwapWait::None},
                   {VsyncMode::Adaptive, "adaptive", SwapWait::VblankUnlessLate}};

constexpr double kStepsPerSecondLocked = 60;
// 57 to 63 Hz and the same share around each multiple: a 59.94 Hz television or a 119.88 Hz
// panel still shows every step for the same refreshes.
constexpr double kLockedRateTolerance = 0.05;
// A loop that started between two refreshes slides onto them within a dozen passes; passes that
// keep coming back early for half a second mean a swap that does not wait.
constexpr int kEarlyPassesOfASwapThatDoesNotWait = 30;

// How many refreshes show each step at this rate with the swap setting the pace; 0 where the
// rate is no whole multiple of 60 Hz, or unknown.
int LockedRefreshesPerStep(double refreshHz) {
  const long k = std::lround(refreshHz / kStepsPerSecondLocked);
  if (k < 1) return 0;
  const double locked = k * kStepsPerSecondLocked;
  return std::abs(refreshHz - locked) <= kLockedRateTolerance * locked ? int(k) : 0;
}

}  // namespace

std::optional<VsyncMode> VsyncModeNamed(std::string_view word) {
  for (const auto& m : kVsyncModes) {
    if (word == m.name) return m.mode;
  }
  return std::nullopt;
}

const char* NameOf(VsyncMode mode) {
  for (const auto& m : kVsyncModes) {
    if (m.mode == mode) return m.name;
  }
  return kVsyncModes[0].name;
}

PacingPlan PlanPacing(VsyncMode mode, double refreshHz) {
  PacingPlan plan;
  plan.refreshHz = refreshHz;
  for (const auto& m : kVsyncModes) {
    if (m.mode == mode) plan.swapWait = m.swapWait;
  }
  if (plan.swapWait != SwapWait::None) plan.refreshesPerStep = LockedRefreshesPerStep(refreshHz);
  return plan;
}

PacingPlan StartPacing(VsyncMode mode, PresentClock& display) {
  PacingPlan plan = PlanPacing(mode, display.RefreshHz());
  plan.swapWait = display.UseSwapWait(plan.swapWait);
  if (plan.swapWait == SwapWait::None) plan.refreshesPerStep = 0;
  return plan;
}

bool Pacer::HadItsRefreshes(std::uint32_t elapsedMs) const {
  return std::lround(elapsedMs * plan_.refreshHz / 1000.0) >= plan_.refreshesPerStep;
}

// The step's refreshes less one to two milliseconds, in the clock's whole milliseconds: once the
// loop is on the refreshes, a swap that waits makes every pass at least this long; a pass that
// started between two refreshes is held to it, so that the loop slides onto them.
std::uint32_t Pacer::ShortestLockedPassMs() const {
  const double stepMs = plan_.refreshesPerStep * 1000.0 / plan_.refreshHz;
  return static_cast<std::uint32_t>(stepMs) - 1;
}

std::uint32_t Pacer::RestMs(std::uint32_t elapsedMs) {
  std::uint32_t shortestPassMs = kFrameMs;
  if (plan_.refreshesPerStep > 0) {
    if (elapsedMs >= ShortestLockedPassMs()) {
      earlyPassesInARow_ = 0;
      return 0;
    }
    if (earlyPassesInARow_ < kEarlyPassesOfASwapThatDoesNotWait) ++earlyPassesInARow_;
    if (earlyPassesInARow_ < kEarlyPassesOfASwapThatDoesNotWait) {
      shortestPassMs = ShortestLockedPassMs();
    }
  }
  return elapsedMs < shortestPassMs ? shortestPassMs - elapsedMs : 0;
}
