// The game scene played by the headless runner built with AddressSanitizer,
// UndefinedBehaviorSanitizer and LeakSanitizer: a node used after it was freed, a write outside
// a record, or a node unlinked and never deleted ends the run with a report and a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessFixture.h"

namespace {

class SanitizedRun : public HeadlessRun {
 protected:
  // Leaks are reported but do not change the exit status: the system's libraries (Mesa, SDL)
  // keep memory to the end and unload before the report, so only the game's own are counted.
  int RunSanitized(const std::string& arguments) {
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=1:exitcode=23 LSAN_OPTIONS=exitcode=0 ") +
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=24 " +
        ORVANTE_SANITIZED_HEADLESS + " --data " + ORVANTE_RUN_DIR + " " + arguments + " > " +
        Path("out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Every leak report whose allocation stack passes through the game's own sources.
  std::vector<std::string> LeaksOfTheGame() const {
    std::vector<std::string> leaks;
    std::istringstream report(Read("out.txt"));
    std::string line, block;
    const std::string source = ORVANTE_SOURCE_DIR;
    const auto close = [&] {
      if (block.find(source + "/src/") != std::string::npos ||
          block.find(source + "/tools/") != std::string::npos) {
        leaks.push_back(block);
      }
      block.clear();
    };
    while (std::getline(report, line)) {
      if (line.find("leak of") != std::string::npos) close();
      if (!block.empty() || line.find("leak of") != std::string::npos) block += line + "\n";
    }
    close();
    return leaks;
  }
};

// The last 144 frames of the base run with every weapon going, through its end (which frees
// the weapons and effects) into the interlude, then out of the program (which frees the rest).
TEST_F(SanitizedRun, WeaponsAndEffectsThroughTheEndOfTheBaseRun) {
  ASSERT_TRUE(std::filesystem::exists(ORVANTE_SANITIZED_HEADLESS))
      << "tools/setup/prepare --sanitized builds it";
  Write("keys.txt", "1-200 Z\n1-200 X\n5 D down\n6 D up\n30-60 LEFT\n90-120 RIGHT\n");
  // The stage as it stands in frame 2400 of a game; the base run ends 144 frames later.
  const std::string nearTheEnd =
      "--set PlayerShip.state=0 --set BaseRow=44 --set ScrollZ=828 --set DirectorStep=3 "
      "--set DirectorFrames=597 --set CameraPitch=180 --set CameraHeight=0 "
      "--set BackdropFade=0.82 --set DoorOffset=58.7 ";
  const int status = RunSanitized("--scene 2 --frames 220 " + nearTheEnd + "--input " +
                                  Path("keys.txt") + " --dump end:" + Path("end.json"));
  EXPECT_EQ(status, 0) << Read("out.txt");
  EXPECT_EQ(Read("out.txt").find("ERROR: AddressSanitizer"), std::string::npos) << Read("out.txt");
  EXPECT_EQ(Read("out.txt").find("runtime error"), std::string::npos) << Read("out.txt");
  const std::vector<std::string> leaks = LeaksOfTheGame();
  EXPECT_TRUE(leaks.empty()) << leaks.size() << " leaks, the first:\n" << leaks.front();
  EXPECT_EQ(Dump("end.json")["StageId"].Int(), 1) << "the run should reach the interlude";
}

}  // namespace
