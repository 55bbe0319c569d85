/*
 * Drives RunLoopPass with a LoopHarness whose LoopParts callbacks script the events, the device
 * restores and the clock, and count scenes run and windows destroyed. One pass handles one waiting
 * event, stops on a quit event without handling it, tries to restore a lost device before any
 * scene, and otherwise runs one scene and paces it. By default it sleeps what is left of 16 ms in
 * wrapping unsigned time; with a 120 Hz vsync pacer it presents the step again instead. A quit
 * request raised by the scene destroys the window after the frame.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "app/MainLoop.h"

namespace {

// A clock that reads out the times it is given and records every sleep.
class ScriptedClock final : public Clock {
 public:
  // Now takes readings front first, and calling it with none left is undefined, so each test
  // scripts exactly the reads its passes make.
  std::deque<std::uint32_t> readings;
  std::vector<std::uint32_t> sleeps;

  std::uint32_t Now() override {
    const std::uint32_t t = readings.front();
    readings.pop_front();
    return t;
  }
  void Sleep(std::uint32_t ms) override { sleeps.push_back(ms); }
};

struct LoopHarness {
  ScriptedClock clock;
  std::deque<WindowEvent> events;
  std::vector<WindowEvent::Kind> handled;
  int deviceLost = 0;
  // One result per restore attempt; as the lost-device test shows, 1 leaves the device lost and 0
  // lets the frame run.
  std::deque<int> restoreResults;
  int restores = 0;
  int scenesRun = 0;
  int quitRequest = 0;
  int destroyed = 0;
  LoopParts parts;

  LoopHarness() {
    parts.pollEvent = [this](WindowEvent& e) {
      if (events.empty()) return false;
      e = events.front();
      events.pop_front();
      return true;
    };
    parts.handleEvent = [this](const WindowEvent& e) { handled.push_back(e.kind); };
    parts.deviceLost = &deviceLost;
    parts.restoreDevice = [this] {
      ++restores;
      const int r = restoreResults.front();
      restoreResults.pop_front();
      return r;
    };
    parts.runScene = [this] { ++scenesRun; };
    parts.quitRequest = &quitRequest;
    parts.destroyWindow = [this] { ++destroyed; };
    parts.clock = &clock;
  }
};

struct PacingCase {
  const char* what;
  std::uint32_t t0, t1;
  std::vector<std::uint32_t> sleeps;
};

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacing, SleepsAwayTheRestOfSixteenMilliseconds) {
  LoopHarness loop;
  loop.clock.readings = {GetParam().t0, GetParam().t1};
  EXPECT_EQ(RunLoopPass(loop.parts), LoopPass::Frame);
  EXPECT_EQ(loop.scenesRun, 1);
  EXPECT_EQ(loop.clock.sleeps, GetParam().sleeps) << GetParam().what;
}

// Sleep is 16 minus the elapsed time when that is positive: 1003 - 1000 = 3 gives 13. Across the
// wrap, 3 - 0xFFFFFFFE is 5 in unsigned arithmetic, so 11; 0x20 - 0xFFFFFFF0 is 48, so no sleep.
// Exactly 16 makes no Sleep call at all rather than Sleep(0).
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacing,
    ::testing::Values(PacingCase{"quick frame", 1000, 1003, {13}},
                      PacingCase{"instant frame", 500, 500, {16}},
                      PacingCase{"15 ms frame", 0, 15, {1}},
                      PacingCase{"exactly 16 ms runs on at once", 100, 116, {}},
                      PacingCase{"slow frame runs on at once", 100, 140, {}},
                      PacingCase{"clock wraps mid-frame", 0xFFFFFFFEu, 3u, {11}},
                      PacingCase{"clock wraps on a slow frame", 0xFFFFFFF0u, 0x20u, {}}));

// Event passes read no clock, so only the frame's two readings are scripted: 5 ms elapsed, 11
// slept.
TEST(MainLoop, DrainsEveryWaitingEventBeforeTheNextFrame) {
  LoopHarness loop;
  loop.events = {WindowEvent{WindowEvent::KeyDown}, WindowEvent{WindowEvent::FocusGained},
                 WindowEvent{WindowEvent::Other}};
  loop.clock.readings = {0, 5};
  std::vector<LoopPass> passes;
  for (int i = 0; i < 4; ++i) passes.push_back(RunLoopPass(loop.parts));
  EXPECT_EQ(passes, (std::vector<LoopPass>{LoopPass::Event, LoopPass::Event, LoopPass::Event,
                                           LoopPass::Frame}));
  EXPECT_EQ(loop.handled.size(), 3u);
  EXPECT_EQ(loop.scenesRun, 1);
  EXPECT_TRUE(loop.clock.sleeps == std::vector<std::uint32_t>{11});
}

TEST(MainLoop, QuitEndsTheLoopWithoutAFrame) {
  LoopHarness loop;
  loop.events = {WindowEvent{WindowEvent::Quit}};
  EXPECT_EQ(RunLoopPass(loop.parts), LoopPass::Quit);
  EXPECT_EQ(loop.scenesRun, 0);
  EXPECT_TRUE(loop.handled.empty());
}

// StillLost passes neither read the clock nor sleep; the third restore returns 0, which clears
// deviceLost and runs the frame.
TEST(MainLoop, LostDeviceRunsNoSceneUntilRestored) {
  LoopHarness loop;
  loop.deviceLost = 1;
  loop.restoreResults = {1, 1, 0};
  loop.clock.readings = {0, 1};
  EXPECT_EQ(RunLoopPass(loop.parts), LoopPass::StillLost);
  EXPECT_EQ(RunLoopPass(loop.parts), LoopPass::StillLost);
  EXPECT_EQ(loop.scenesRun, 0);
  EXPECT_TRUE(loop.clock.sleeps.empty());
  EXPECT_EQ(RunLoopPass(loop.parts), LoopPass::Frame);
  EXPECT_EQ(loop.deviceLost, 0);
  EXPECT_EQ(loop.scenesRun, 1);
  EXPECT_EQ(loop.restores, 3);
}

// The scene raises the request and still sees the window standing, so destruction comes after the
// scene; the flag is cleared afterwards.
TEST(MainLoop, QuitRequestDestroysTheWindowAfterTheFrame) {
  LoopHarness loop;
  loop.parts.runScene = [&loop] {
    ++loop.scenesRun;
    loop.quitRequest = 1;
    EXPECT_EQ(loop.destroyed, 0);
  };
  loop.clock.readings = {0, 2};
  EXPECT_EQ(RunLoopPass(loop.parts), LoopPass::Frame);
  EXPECT_EQ(loop.destroyed, 1);
  EXPECT_EQ(loop.quitRequest, 0);
}

struct RefreshCase {
  const char* what;
  std::vector<std::uint32_t> readings;  // the pass's start, then after each present
  int presentedAgain;
  std::vector<std::uint32_t> sleeps;
};

class StepRefreshes : public ::testing::TestWithParam<RefreshCase> {};

// At 120 Hz each step is presented until it has been on the screen for two refreshes, unless its
// own present already came late; the swap's waits then set the pace, not the timer.
TEST_P(StepRefreshes, AreFilledByPresentingTheStepAgain) {
  LoopHarness loop;
  int again = 0;
  loop.parts.showAgain = [&again] { ++again; };
  loop.parts.pacer = Pacer(PlanPacing(VsyncMode::On, 120));
  loop.clock.readings = {GetParam().readings.begin(), GetParam().readings.end()};
  EXPECT_EQ(RunLoopPass(loop.parts), LoopPass::Frame);
  EXPECT_EQ(loop.scenesRun, 1);
  EXPECT_EQ(again, GetParam().presentedAgain) << GetParam().what;
  EXPECT_EQ(loop.clock.sleeps, GetParam().sleeps) << GetParam().what;
  // Every scripted reading must be used up, so the number of clock reads per pass is checked too.
  EXPECT_TRUE(loop.clock.readings.empty()) << GetParam().what;
}

// In the first case the present ends 8 ms in, short of two 120 Hz refreshes (about 16.7 ms), so
// the step is presented again and 116 ends it; at 116 or 125 the first present is already late
// enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepRefreshes,
    ::testing::Values(RefreshCase{"shown at the next refresh", {100, 108, 116}, 1, {}},
                      RefreshCase{"a present one refresh late", {100, 116, 116}, 0, {}},
                      RefreshCase{"a slow step", {100, 125, 125}, 0, {}},
                      RefreshCase{"swaps that do not wait", {100, 102, 102}, 1, {13}}));

}  // namespace
