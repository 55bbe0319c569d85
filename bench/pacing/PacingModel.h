// The main loop's pacing on a display simulated in time: the real loop pass and pacer, a scene
// whose update and draw take a given time, and swaps that wait for a refresh as a driver's do. No
// window and no waiting, so a stretch of ten seconds takes a moment and gives the same figures
// on any machine.
//
// The figures, over the stretch measured:
// - A refresh shows the step whose picture was newest when its scan-out began. A swap that does
//   not wait shows part of its step sooner, torn; the step counts from the next refresh.
// - Steps a second: the steps run, over the stretch's seconds.
// - Doubled: the share of refreshes that show the same step as the refreshes before them beyond
//   the refreshes the mode means each step to have: the k refreshes a step has when the swap sets
//   the pace (two at 120 Hz); on the 16 ms timer, the whole refreshes within 16 ms, at least one
//   (two at 144 Hz, so a step shown for three refreshes there has one doubled).
// - Dropped: steps no refresh shows.
// - Longest gap: the longest time between the first refreshes of two steps shown one after the
//   other.
#pragma once

#include <cstdint>
#include <vector>

#include "app/Pacing.h"
#include "platform/system/Clock.h"
#include "platform/system/PresentClock.h"

constexpr double kPacingWarmUpMs = 1000;  // the loop settles onto the refreshes first
constexpr double kPacingStretchSeconds = 10;

struct PacingSetup {
  double refreshHz;
  double frameMs;  // a step's update and draw
  VsyncMode vsync;
  bool swapWaits = true;  // false: a driver that takes the swap interval and never waits
  double startMs = 3;     // where the loop starts between refreshes, as a real one does
};

struct PacingFigures {
  double stepsPerSecond = 0;
  double doubledShare = 0;  // of the refreshes, 0 to 1
  int droppedSteps = 0;
  double longestGapMs = 0;
};

PacingFigures MeasurePacing(const PacingSetup& setup);

// A display refreshing every 1/R s from time 0, and the clock beside it; the time moves only
// when the scene spends it, the loop sleeps, or a swap waits for a refresh.
class SimulatedDisplay final : public Clock, public PresentClock {
 public:
  struct Present {
    double atMs;  // when the swap took effect: the refresh it waited for, or at once
    int step;
  };

  SimulatedDisplay(double refreshHz, bool swapWaits, double startMs)
      : refreshHz_(refreshHz), swapWaits_(swapWaits), nowMs_(startMs) {}

  std::uint32_t Now() override;
  void Sleep(std::uint32_t ms) override { nowMs_ += ms; }
  double RefreshHz() override { return refreshHz_; }
  SwapWait UseSwapWait(SwapWait wanted) override { return wait_ = wanted; }

  void Spend(double ms) { nowMs_ += ms; }
  void Swap(int step);
  double TimeMs() const { return nowMs_; }
  double RefreshMs() const { return 1000.0 / refreshHz_; }
  // The time of refresh i, from 0.
  double RefreshAt(long i) const { return i * RefreshMs(); }
  const std::vector<Present>& Presents() const { return presents_; }

 private:
  bool SwapWaitsNow() const;
  double NextRefreshAfter(double ms) const;

  double refreshHz_;
  bool swapWaits_;
  double nowMs_;
  SwapWait wait_ = SwapWait::None;
  std::vector<Present> presents_;
};
