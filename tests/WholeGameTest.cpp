// A whole game, won, in the headless runner: the base run, the interlude, the town run with its
// mid boss, and the last boss with its spiralling, orbiting, warping and rising parts, then the
// cleared screen, Enter, the ranking with the score in it, and Enter back to the title, and on
// through the hangar into a second game. The runner's pilot lines the ship up under its targets
// and the script holds every weapon, with lives and bombs enough to outlast every wave of the
// first game. Nothing may crash, and the second game, which brings nothing the first did not
// show, must not make the runner hold more memory. The rules are played on the device that draws
// nothing; one run with drawing must be the same game in every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "StateDump.h"

namespace {

constexpr int kFrames = 40000;
constexpr int kTitleScene = 0;
constexpr int kGameScene = 2;
// Far enough into the second game's base run for its first waves and the weapons' effects.
constexpr int kSecondGameClock = 1000;
constexpr int kFirstShip = 25;
// In hundreds of points: the last boss is worth 1500; the mid boss pays 300 when it falls silent
// and 500 when it turns to its heavy fire (it cannot be shot down after that and leaves).
constexpr long kBothBossesPoints = (1500 + 300 + 500) * 100;

// Every weapon held all game; Enter tapped every hundred frames, which only the cleared screen
// (once its score has counted up), the ranking (once its rows are in), the title and the hangar
// answer.
std::string WinningKeys() {
  const std::string end = std::to_string(kFrames);
  std::string keys = "1-" + end + " Z\n1-" + end + " X\n1-" + end + " C\n1-" + end + " D\n";
  for (int f = 100; f < kFrames; f += 100) {
    keys += std::to_string(f) + " RETURN down\n" + std::to_string(f + 1) + " RETURN up\n";
  }
  return keys;
}

struct MemoryReading {
  long frame;
  int scene;
  long kib;
};

std::vector<MemoryReading> ReadMemoryLog(const std::string& path) {
  std::vector<MemoryReading> readings;
  std::ifstream in(path);
  MemoryReading r;
  while (in >> r.frame >> r.scene >> r.kib) readings.push_back(r);
  return readings;
}

// The highest reading from `from` up to, not including, `to`.
long PeakKiB(const std::vector<MemoryReading>& log, std::size_t from, std::size_t to) {
  long peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, log[i].kib);
  return peak;
}

// The winning game in `game`'s folder, with the options given (drawing or not, logs); every
// fiftieth frame's memory goes to memory.txt.
void PlayTheWinningGame(GameFolder& game, const std::string& options) {
  game.Script("keys.txt", WinningKeys());
  ASSERT_EQ(
      game.Run(options + " --scene 2 --frames " + std::to_string(kFrames) +
               " --pilot --input keys.txt --set Lives=100000 --set BombStock=100000"
               " --until Scene=0 --until Scene=2 --until scriptClock0=" +
               std::to_string(kSecondGameClock) + " --memory-log memory.txt --dump end:end.json"),
      0)
      << game.Output();
  ASSERT_NE(game.Output().find("stopped after frame"), std::string::npos)
      << "the first game was not won, or the second never got under way";
}

// The second game shows nothing new: the whole of it must fit in what the first game, the
// ranking, the title and the hangar held.
void ExpectTheSecondGameToHoldNoMoreMemory(const GameFolder& game) {
  const std::vector<MemoryReading> log = ReadMemoryLog(game.Path("memory.txt"));
  const auto title = std::find_if(log.begin(), log.end(),
                                  [](const MemoryReading& r) { return r.scene == kTitleScene; });
  const auto secondGame =
      std::find_if(title, log.end(), [](const MemoryReading& r) { return r.scene == kGameScene; });
  ASSERT_LT(secondGame - log.begin() + 20, log.end() - log.begin())
      << "too few readings of the second game";
  const long before = PeakKiB(log, 0, secondGame - log.begin()),
             second = PeakKiB(log, secondGame - log.begin(), log.size());
  EXPECT_LE(second, before + 16 * 1024) << "first game " << before << " KiB, second " << second;
}

TEST(WholeGame, IsWonThroughTheRankingAndASecondGameHoldsNoMoreMemory) {
  GameFolder game;
  ASSERT_NO_FATAL_FAILURE(PlayTheWinningGame(game, "--no-drawing"));

  // With lives enough that the game cannot be lost, only the cleared screen leads through the
  // ranking back to the title; the second game has not reached the ranking.
  const JsonValue end = JsonValue::ReadFile(game.Path("end.json"));
  const JsonValue& top = end["RankingTable"][0];
  EXPECT_EQ(top["shipModel"].Int(), kFirstShip);
  EXPECT_EQ(top["isNew"].Int(), 1);
  EXPECT_GE(static_cast<long>(top["points"].Number()), kBothBossesPoints);
  EXPECT_EQ(end["RankingTable"][1]["points"].Int(), 0);

  const std::string file = game.Read("Data/ScoreData/Score.dat");
  ASSERT_EQ(file.size(), 120u);
  EXPECT_EQ(LittleEndianAt(file, 0), kFirstShip);
  EXPECT_EQ(LittleEndianAt(file, 4), static_cast<std::int32_t>(top["points"].Number()));

  ExpectTheSecondGameToHoldNoMoreMemory(game);
}

// Drawing reads the game and never changes it: drawn, the same seed and keys give the same
// state in every frame of both games. The software renderer keeps the code it compiles for every
// new combination of states, so its memory climbs while the first game shows new things, and
// must not in the second.
//
// The drawn run draws a sample of its 20 000 frames, about one in six (--draw-sample): the first
// 60 frames after every change of scene, stage or game phase, where the new models, pictures and
// states first come, and every tenth frame between, through both games. A frame that goes by
// unseen runs every update of a drawn one and skips only its draws, so each drawn frame is drawn
// from the state the whole game has brought it to; every frame's state is still compared, every
// scene and stage of both games is drawn, and the memory is still read from drawn games.
TEST(WholeGame, DrawnIsTheSameGameInEveryFrameAndHoldsNoMoreMemoryInTheSecond) {
  GameFolder drawn, undrawn;
  ASSERT_NO_FATAL_FAILURE(PlayTheWinningGame(drawn, "--draw-sample 10 --state-log state.txt"));
  ASSERT_NO_FATAL_FAILURE(PlayTheWinningGame(undrawn, "--no-drawing --state-log state.txt"));

  std::istringstream drawnLog(drawn.Read("state.txt")), undrawnLog(undrawn.Read("state.txt"));
  std::string drawnLine, undrawnLine;
  long frames = 0;
  while (std::getline(drawnLog, drawnLine)) {
    ASSERT_TRUE(std::getline(undrawnLog, undrawnLine)) << "the undrawn run ended first";
    ASSERT_EQ(undrawnLine, drawnLine) << "the runs part after " << frames << " frames";
    ++frames;
  }
  EXPECT_FALSE(std::getline(undrawnLog, undrawnLine)) << "the drawn run ended first";
  EXPECT_GT(frames, 17600);

  ExpectTheSecondGameToHoldNoMoreMemory(drawn);
}

}  // namespace
