// How the main loop paces the game's steps and shows them. With vsync on at a refresh rate near
// 60 Hz or a multiple of it, each step is shown for the same whole number of refreshes and the
// swap's wait for the vertical blank sets the pace: 60 steps a second, each shown for two
// refreshes at 120 Hz. At other rates, with vsync off, and where the swap does not wait, a step
// is 16 ms of the timer and is shown at the refresh after it (at once with vsync off). The game's
// rules count steps, never time, so only when steps happen and when they are shown changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/system/PresentClock.h"

constexpr std::uint32_t kFrameMs = 16;

enum class VsyncMode { On, Off, Adaptive };

// The settings' words "on", "off" and "adaptive".
std::optional<VsyncMode> VsyncModeNamed(std::string_view word);
const char* NameOf(VsyncMode mode);

struct PacingPlan {
  SwapWait swapWait = SwapWait::None;
  // The refreshes each step is shown for, the swap setting the pace; 0: the 16 ms timer does.
  int refreshesPerStep = 0;
  double refreshHz = 0;  // 0: unknown
};

// What the mode asks of a display at that rate.
PacingPlan PlanPacing(VsyncMode mode, double refreshHz);
// The plan for the display, with the swap wait its driver grants: a swap that cannot wait
// leaves the steps on the timer.
PacingPlan StartPacing(VsyncMode mode, PresentClock& display);

// The plan at work, pass by pass. A driver may take a swap interval and still not wait for the
// refresh (a window no one sees, a virtual screen); the pacer then notices that the passes come
// back early and puts the steps back on the timer until a swap waits again.
class Pacer {
 public:
  Pacer() = default;  // the 16 ms timer, as the headless runner paces
  explicit Pacer(const PacingPlan& plan) : plan_(plan) {}
  const PacingPlan& Plan() const { return plan_; }
  // Whether a step presented within `elapsedMs` of its pass's start has been on the screen for
  // its refreshes; a slow step whose own present came refreshes late has, and is not held back.
  bool HadItsRefreshes(std::uint32_t elapsedMs) const;
  // The sleep that ends a pass of `elapsedMs`, from the scene's start to its last present.
  std::uint32_t RestMs(std::uint32_t elapsedMs);

 private:
  std::uint32_t ShortestLockedPassMs() const;

  PacingPlan plan_;
  int earlyPassesInARow_ = 0;
};
