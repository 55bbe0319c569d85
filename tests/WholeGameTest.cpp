// A whole game in the headless runner: about 14 000 frames from the first frame of the base run
// through the interlude and the town run to the climb above the clouds, the ship never firing
// and given lives enough to outlast every wave. Nothing may crash and the memory the runner
// holds must stay flat once the game is under way.
#include <gtest/gtest.h>

#include "ProcessWatch.h"

namespace {

TEST(WholeGame, RunsToTheEndWithFlatMemory) {
  const WatchedRun run =
      RunWatched({ORVANTE_HEADLESS, "--scene", "2", "--frames", "14000", "--set", "Lives=100000"});
  EXPECT_EQ(run.exitStatus, 0);
  ASSERT_GE(run.kib.size(), 20u);
  EXPECT_LE(run.LatePeak(), run.EarlyPeak() + 16 * 1024)
      << "early " << run.EarlyPeak() << " KiB, late " << run.LatePeak() << " KiB";
}

}  // namespace
