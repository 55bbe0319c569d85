// A whole game in the headless runner: about 14 000 frames from the first frame of the base run
// through the interlude and the town run to the climb above the clouds. Nothing may crash and
// the memory the runner holds must stay flat once the game is under way.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

TEST(WholeGame, RunsToTheEndWithFlatMemory) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl(ORVANTE_HEADLESS, ORVANTE_HEADLESS, "--scene", "2", "--frames", "14000",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // One reading every two seconds while the game runs.
  std::vector<long> readings;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    const long kib = ResidentKiB(pid);
    if (kib > 0) readings.push_back(kib);
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_GE(readings.size(), 20u);
  // Once the first fifth of the run is over, everything the game loads is loaded: from then on
  // the runner may not keep growing.
  const std::size_t settled = readings.size() / 5;
  const long early = *std::max_element(readings.begin(), readings.begin() + settled + 1);
  const long late = *std::max_element(readings.begin() + settled, readings.end());
  EXPECT_LE(late, early + 16 * 1024) << "early " << early << " KiB, late " << late << " KiB";
}

}  // namespace
