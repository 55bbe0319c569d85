#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "EnumPrinting.h"
#include "FileText.h"
#include "PacingModel.h"
#include "TempFolder.h"
#include "app/MainLoop.h"

namespace {

struct PlanCase {
  VsyncMode mode;
  double refreshHz;
  SwapWait swapWait;
  int refreshesPerStep;  // 0: the 16 ms timer
};

class PacingPlans : public ::testing::TestWithParam<PlanCase> {};

// Near 60 Hz or a multiple of it (5 % either way) the swap sets the pace; elsewhere, and with
// vsync off, the timer does.
TEST_P(PacingPlans, LockOntoTheRefreshOnlyNearAMultipleOfSixtyHertz) {
  const PlanCase& c = GetParam();
  const PacingPlan plan = PlanPacing(c.mode, c.refreshHz);
  EXPECT_EQ(plan.swapWait, c.swapWait);
  EXPECT_EQ(plan.refreshesPerStep, c.refreshesPerStep)
      << NameOf(c.mode) << " at " << c.refreshHz << " Hz";
  EXPECT_EQ(plan.refreshHz, c.refreshHz);
}

constexpr auto kVsyncOn = VsyncMode::On, kVsyncOff = VsyncMode::Off,
               kVsyncAdaptive = VsyncMode::Adaptive;
constexpr auto kSwapWaits = SwapWait::Vblank, kSwapNeverWaits = SwapWait::None;
constexpr auto kSwapWaitsUnlessLate = SwapWait::VblankUnlessLate;

INSTANTIATE_TEST_SUITE_P(
    Table, PacingPlans,
    ::testing::Values(
        PlanCase{kVsyncOn, 60, kSwapWaits, 1}, PlanCase{kVsyncOn, 59.94, kSwapWaits, 1},
        PlanCase{kVsyncOn, 57, kSwapWaits, 1}, PlanCase{kVsyncOn, 56.9, kSwapWaits, 0},
        PlanCase{kVsyncOn, 63, kSwapWaits, 1}, PlanCase{kVsyncOn, 63.1, kSwapWaits, 0},
        PlanCase{kVsyncOn, 75, kSwapWaits, 0}, PlanCase{kVsyncOn, 120, kSwapWaits, 2},
        PlanCase{kVsyncOn, 119.88, kSwapWaits, 2}, PlanCase{kVsyncOn, 144, kSwapWaits, 0},
        PlanCase{kVsyncOn, 165, kSwapWaits, 0}, PlanCase{kVsyncOn, 180, kSwapWaits, 3},
        PlanCase{kVsyncOn, 240, kSwapWaits, 4}, PlanCase{kVsyncOn, 30, kSwapWaits, 0},
        PlanCase{kVsyncOn, 0, kSwapWaits, 0}, PlanCase{kVsyncOff, 60, kSwapNeverWaits, 0},
        PlanCase{kVsyncOff, 120, kSwapNeverWaits, 0},
        PlanCase{kVsyncAdaptive, 60, kSwapWaitsUnlessLate, 1},
        PlanCase{kVsyncAdaptive, 120, kSwapWaitsUnlessLate, 2},
        PlanCase{kVsyncAdaptive, 144, kSwapWaitsUnlessLate, 0}));

// A display whose driver grants a swap wait only up to a point.
class GrantingDisplay final : public PresentClock {
 public:
  GrantingDisplay(double hz, SwapWait most) : hz_(hz), most_(most) {}
  double RefreshHz() override { return hz_; }
  SwapWait UseSwapWait(SwapWait wanted) override {
    asked.push_back(wanted);
    return static_cast<int>(wanted) <= static_cast<int>(most_) ? wanted : most_;
  }
  std::vector<SwapWait> asked;

 private:
  double hz_;
  SwapWait most_;
};

struct GrantCase {
  VsyncMode mode;
  SwapWait granted;  // the most the driver gives
  SwapWait used;
  int refreshesPerStep;
};

class SwapGrants : public ::testing::TestWithParam<GrantCase> {};

// At 120 Hz: adaptive swaps the driver refuses wait as with vsync on; a swap that cannot wait at
// all (Xvfb's) leaves the steps on the timer.
TEST_P(SwapGrants, DecideWhatSetsThePace) {
  const GrantCase& c = GetParam();
  GrantingDisplay display(120, c.granted);
  const PacingPlan plan = StartPacing(c.mode, display);
  EXPECT_EQ(display.asked, (std::vector<SwapWait>{PlanPacing(c.mode, 120).swapWait}));
  EXPECT_EQ(plan.swapWait, c.used);
  EXPECT_EQ(plan.refreshesPerStep, c.refreshesPerStep);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwapGrants,
    ::testing::Values(GrantCase{kVsyncAdaptive, kSwapWaitsUnlessLate, kSwapWaitsUnlessLate, 2},
                      GrantCase{kVsyncAdaptive, kSwapWaits, kSwapWaits, 2},
                      GrantCase{kVsyncOn, kSwapWaitsUnlessLate, kSwapWaits, 2},
                      GrantCase{kVsyncOn, kSwapNeverWaits, kSwapNeverWaits, 0},
                      GrantCase{kVsyncAdaptive, kSwapNeverWaits, kSwapNeverWaits, 0},
                      GrantCase{kVsyncOff, kSwapWaitsUnlessLate, kSwapNeverWaits, 0}));

// Locked to 60 Hz, a pass that comes back early is held to 15 ms, a little under the refresh,
// so that the next one ends on a refresh; half a second of them means the swap does not wait,
// and the timer's 16 ms take over.
TEST(Pacer, PutsTheStepsBackOnTheTimerWhenTheSwapDoesNotWait) {
  Pacer pacer(PlanPacing(VsyncMode::On, 60));
  std::vector<std::uint32_t> rests;
  for (int pass = 0; pass < 31; ++pass) rests.push_back(pacer.RestMs(2));
  std::vector<std::uint32_t> expected(29, 13);
  expected.insert(expected.end(), {14, 14});
  EXPECT_EQ(rests, expected);
}

// On the timer, a pass that lasts its refresh again gives the pace back to the swap; the
// headless runner's pacer knows only the timer.
TEST(Pacer, GoesBackToTheRefreshOnceASwapWaits) {
  Pacer pacer(PlanPacing(VsyncMode::On, 60));
  for (int pass = 0; pass < 40; ++pass) pacer.RestMs(3);
  EXPECT_EQ(pacer.RestMs(3), 13u) << "on the timer";
  EXPECT_EQ(pacer.RestMs(17), 0u) << "a swap that waits sets the pace";
  EXPECT_EQ(pacer.RestMs(16), 0u);
  EXPECT_EQ(pacer.RestMs(3), 12u) << "back to the refresh's pace";
  EXPECT_EQ(Pacer().RestMs(3), 13u) << "the timer alone";
  EXPECT_EQ(Pacer().RestMs(16), 0u);
}

// What the player sees over ten simulated seconds. A refresh shows the step newest when its
// scan-out began. Doubled: the share of refreshes showing the same step as the refreshes before
// it beyond those the mode means a step to have (k when locked to the refresh, 2 at 120 Hz; on
// the timer the whole refreshes in 16 ms, at least 1). Dropped: steps no refresh shows. Longest
// gap: between the first refreshes of two steps shown one after the other.
//
// With vsync on near a multiple of 60 Hz every step has its refreshes, none dropped and none
// doubled while the frame keeps up. A slow 20 ms frame cannot: with vsync on it waits for the
// refresh after it (30 steps a second at 60 Hz, each shown twice), with adaptive it tears
// instead. On the timer a step comes every 16 ms: at 60 Hz one in 25 is never shown, and at
// 144 Hz steps are shown for two refreshes and every few for three.
struct PacingRow {
  double refreshHz;
  double frameMs;
  VsyncMode vsync;
  double stepsPerSecond;
  double doubledPercent;
  int dropped;
  double longestGapMs;
  bool swapWaits = true;
};

constexpr PacingRow kPacingTable[] = {
    // refresh Hz, frame ms, vsync: steps a second, doubled %, dropped, longest gap ms
    {60, 2, kVsyncOn, 60.0, 0.0, 0, 16.7},
    {60, 2, kVsyncOff, 62.5, 0.0, 25, 16.7},
    {60, 2, kVsyncAdaptive, 60.0, 0.0, 0, 16.7},
    {60, 20, kVsyncOn, 30.0, 50.0, 0, 33.3},
    {60, 20, kVsyncOff, 50.0, 16.7, 0, 33.3},
    {60, 20, kVsyncAdaptive, 50.0, 16.7, 0, 33.3},
    {75, 2, kVsyncOn, 62.5, 16.7, 0, 26.7},
    {75, 2, kVsyncOff, 62.5, 16.7, 0, 26.7},
    {75, 2, kVsyncAdaptive, 62.5, 16.7, 0, 26.7},
    {75, 20, kVsyncOn, 37.5, 50.0, 0, 26.7},
    {75, 20, kVsyncOff, 50.0, 33.3, 0, 26.7},
    {75, 20, kVsyncAdaptive, 50.0, 33.3, 0, 26.7},
    {120, 2, kVsyncOn, 60.0, 0.0, 0, 16.7},
    {120, 2, kVsyncOff, 62.5, 47.9, 0, 16.7},
    {120, 2, kVsyncAdaptive, 60.0, 0.0, 0, 16.7},
    {120, 20, kVsyncOn, 40.0, 33.3, 0, 25.0},
    {120, 20, kVsyncOff, 50.0, 58.3, 0, 25.0},
    {120, 20, kVsyncAdaptive, 50.0, 16.7, 0, 25.0},
    {144, 2, kVsyncOn, 62.5, 13.2, 0, 20.8},
    {144, 2, kVsyncOff, 62.5, 13.2, 0, 20.8},
    {144, 2, kVsyncAdaptive, 62.5, 13.2, 0, 20.8},
    {144, 20, kVsyncOn, 48.0, 33.3, 0, 20.8},
    {144, 20, kVsyncOff, 50.0, 30.6, 0, 20.8},
    {144, 20, kVsyncAdaptive, 50.0, 30.6, 0, 20.8},
    {165, 2, kVsyncOn, 62.5, 24.2, 0, 18.2},
    {165, 2, kVsyncOff, 62.5, 24.2, 0, 18.2},
    {165, 2, kVsyncAdaptive, 62.5, 24.2, 0, 18.2},
    {165, 20, kVsyncOn, 41.25, 50.0, 0, 24.2},
    {165, 20, kVsyncOff, 50.0, 39.4, 0, 24.2},
    {165, 20, kVsyncAdaptive, 50.0, 39.4, 0, 24.2},
    // A driver that takes the swap interval and never waits: the timer's pace, as with off. At
    // 120 Hz the steps are meant for two refreshes each, and get two, or one for 2 steps in 25.
    {60, 2, kVsyncOn, 62.5, 0.0, 25, 16.7, false},
    {60, 20, kVsyncOn, 50.0, 16.7, 0, 33.3, false},
    {120, 2, kVsyncOn, 62.5, 0.0, 0, 16.7, false},
};

class PacingTable : public ::testing::TestWithParam<PacingRow> {};

TEST_P(PacingTable, IsWhatThePlayerSees) {
  const PacingRow& row = GetParam();
  const PacingFigures f =
      MeasurePacing(PacingSetup{row.refreshHz, row.frameMs, row.vsync, row.swapWaits});
  SCOPED_TRACE(::testing::Message()
               << row.refreshHz << " Hz, " << row.frameMs << " ms frame, vsync "
               << NameOf(row.vsync) << (row.swapWaits ? "" : ", no wait"));
  EXPECT_NEAR(f.stepsPerSecond, row.stepsPerSecond, 0.05);
  EXPECT_NEAR(100 * f.doubledShare, row.doubledPercent, 0.05);
  EXPECT_EQ(f.droppedSteps, row.dropped);
  EXPECT_NEAR(f.longestGapMs, row.longestGapMs, 0.05);
}

std::string PacingRowName(const ::testing::TestParamInfo<PacingRow>& info) {
  const PacingRow& row = info.param;
  return std::to_string(int(row.refreshHz)) + "Hz_" + std::to_string(int(row.frameMs)) + "ms_" +
         NameOf(row.vsync) + (row.swapWaits ? "" : "_swapNeverWaits");
}

INSTANTIATE_TEST_SUITE_P(Rates, PacingTable, ::testing::ValuesIn(kPacingTable), PacingRowName);

struct LockedCase {
  double refreshHz;
  int refreshesPerStep;
};

class LockedToTheRefresh : public ::testing::TestWithParam<LockedCase> {};

// Near every multiple of 60 Hz, from any start between two refreshes and for any frame that
// fits in a step, the loop settles onto the refreshes within its first second: then every step
// is shown for its k refreshes, none doubled and none dropped.
TEST_P(LockedToTheRefresh, EveryStepHasItsRefreshesFromAnyStart) {
  const LockedCase& c = GetParam();
  const double refreshMs = 1000 / c.refreshHz;
  for (const double frameMs : {0.5, 2.0, 7.0, 12.0, 15.0}) {
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double startMs = refreshMs * eighth / 8;
      const PacingFigures f =
          MeasurePacing(PacingSetup{c.refreshHz, frameMs, VsyncMode::On, true, startMs});
      SCOPED_TRACE(::testing::Message()
                   << c.refreshHz << " Hz, " << frameMs << " ms frame, from " << startMs << " ms");
      EXPECT_NEAR(f.stepsPerSecond, c.refreshHz / c.refreshesPerStep, 0.1);
      EXPECT_EQ(f.doubledShare, 0);
      EXPECT_EQ(f.droppedSteps, 0);
      EXPECT_NEAR(f.longestGapMs, c.refreshesPerStep * refreshMs, 1e-6);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, LockedToTheRefresh,
                         ::testing::Values(LockedCase{57, 1}, LockedCase{59.94, 1},
                                           LockedCase{60, 1}, LockedCase{63, 1},
                                           LockedCase{119.88, 2}, LockedCase{120, 2},
                                           LockedCase{180, 3}, LockedCase{240, 4}));

struct VsyncArgumentCase {
  const char* arguments;
  int status;  // 2: refused with the usage; 1: taken, the game started and found no window
};

void PrintTo(const VsyncArgumentCase& c, std::ostream* out) { *out << c.arguments; }

class VsyncArgument : public ::testing::TestWithParam<VsyncArgumentCase> {};

// The game takes --vsync with one of the settings' words, once; anything else is refused before
// it starts. On SDL's dummy driver a game that starts ends at once with status 1, finding no
// window to play in.
TEST_P(VsyncArgument, IsTakenOnlyWithAModeOnce) {
  TempFolder folder;
  const std::string home = folder.Path().string();
  const std::string command = "cd '" + home + "' && env HOME='" + home + "' XDG_CONFIG_HOME='" +
                              home + "/config' XDG_DATA_HOME='" + home +
                              "/data' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + ORVANTE_GAME +
                              " --window " + GetParam().arguments + " > out.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), GetParam().status) << GetParam().arguments;
  const std::string said = FileText(folder.Path() / "out.txt");
  EXPECT_EQ(said.find("usage: orvante") != std::string::npos, GetParam().status == 2) << said;
}

INSTANTIATE_TEST_SUITE_P(Table, VsyncArgument,
                         ::testing::Values(VsyncArgumentCase{"--vsync off", 1},
                                           VsyncArgumentCase{"--vsync adaptive", 1},
                                           VsyncArgumentCase{"--vsync on", 1},
                                           VsyncArgumentCase{"--vsync", 2},
                                           VsyncArgumentCase{"--vsync sometimes", 2},
                                           VsyncArgumentCase{"--vsync Off", 2},
                                           VsyncArgumentCase{"--vsync off --vsync on", 2}));

}  // namespace
