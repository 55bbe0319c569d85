// A long run on the device that draws nothing, as a game left running overnight has it: the
// runner's random player goes through games, continues, the ranking and the title again and
// again, and the soak's checks hold all the way: no number goes NaN or infinite, the ranking's
// file stays whole, the entity lists stay bounded and are empty after every game, and the memory
// held at the end of the run is no more than the first games needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "GameFolder.h"

namespace {

constexpr long kFrames = 50000;

struct SoakLine {
  long frame = 0;
  int scene = 0;
  long kib = 0;
  int longestList = 0;
  std::string listName;
  long games = 0, continues = 0, ended = 0, titles = 0;
};

std::vector<SoakLine> ReadSoakLog(const std::string& text) {
  std::vector<SoakLine> lines;
  std::istringstream in(text);
  SoakLine l;
  while (in >> l.frame >> l.scene >> l.kib >> l.longestList >> l.listName >> l.games >>
         l.continues >> l.ended >> l.titles) {
    lines.push_back(l);
  }
  return lines;
}

long PeakKiB(std::vector<SoakLine>::const_iterator from, std::vector<SoakLine>::const_iterator to) {
  long peak = 0;
  for (auto l = from; l != to; ++l) peak = std::max(peak, l->kib);
  return peak;
}

TEST(Soak, FiftyThousandFramesOfARandomPlayerKeepEveryCheckAndHoldNoMoreMemory) {
  GameFolder game;
  ASSERT_EQ(game.RunUndrawn("--monkey --seed 7 --frames " + std::to_string(kFrames) +
                            " --soak-log soak.txt"),
            0)
      << game.Output();
  EXPECT_NE(game.Output().find("soak: "), std::string::npos) << game.Output();
  const std::vector<SoakLine> log = ReadSoakLog(game.Read("soak.txt"));
  ASSERT_EQ(log.size(), static_cast<std::size_t>(kFrames / 1000)) << game.Read("soak.txt");

  // The run went round the whole game more than once, with continues on the way.
  const SoakLine& last = log.back();
  EXPECT_GE(last.games, 3) << game.Output();
  EXPECT_GE(last.continues, 1) << game.Output();
  EXPECT_GE(last.ended, 2) << game.Output();
  EXPECT_GE(last.titles, 2) << game.Output();

  // Once the first games have shown what the game shows, the memory stays where it was.
  const auto half = log.begin() + log.size() / 2;
  const long first = PeakKiB(log.begin(), half), second = PeakKiB(half, log.end());
  EXPECT_LE(second, first + 8 * 1024) << "first half " << first << " KiB, second " << second;
}

// The checks catch what they are there for: a number gone NaN ends the run at the next reading,
// naming it.
TEST(Soak, ANumberGoneNaNEndsTheRunAtTheNextReadingNamingIt) {
  GameFolder game;
  EXPECT_EQ(game.RunUndrawn("--monkey --seed 7 --frames 5000 --soak-log soak.txt "
                            "--set-at 1500:CameraYaw=nan"),
            1)
      << game.Output();
  EXPECT_NE(game.Output().find("soak, frame 2000: a number that is not finite: CameraYaw"),
            std::string::npos)
      << game.Output();
}

}  // namespace
