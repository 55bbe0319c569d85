// A whole game, won, in the headless runner: the base run, the interlude, the town run with its
// mid boss, and the last boss with its spiralling, orbiting, warping and rising parts, then the
// cleared screen, Enter, the ranking with the score in it, and Enter back to the title. The runner's pilot lines the ship
// up under its targets and the script holds every weapon, with lives and bombs enough to outlast
// every wave. Nothing may crash and the memory the runner holds must stay flat once the game is
// under way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GameFolder.h"
#include "ProcessWatch.h"
#include "StateDump.h"

namespace {

constexpr int kFrames = 40000;
constexpr int kTitleScene = 0;
constexpr int kFirstShip = 25;
// In hundreds of points: the last boss is worth 1500; the mid boss pays 300 when it falls silent
// and 500 when it turns to its heavy fire (it cannot be shot down after that and leaves).
constexpr long kBothBossesPoints = (1500 + 300 + 500) * 100;

// Every weapon held all game; Enter tapped every hundred frames, which only the cleared screen
// (once its score has counted up) and then the ranking (once its rows are in) answer.
std::string WinningKeys() {
  const std::string end = std::to_string(kFrames);
  std::string keys = "1-" + end + " Z\n1-" + end + " X\n1-" + end + " C\n1-" + end + " D\n";
  for (int f = 100; f < kFrames; f += 100) {
    keys += std::to_string(f) + " RETURN down\n" + std::to_string(f + 1) + " RETURN up\n";
  }
  return keys;
}

std::int32_t LittleEndianAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return static_cast<std::int32_t>(value);
}

TEST(WholeGame, IsWonFromTheBaseRunThroughTheRankingToTheTitleWithFlatMemory) {
  GameFolder game;
  const std::string keys = game.Script("keys.txt", WinningKeys());
  const WatchedRun run = RunWatched(
      {ORVANTE_HEADLESS, "--data", game.Folder().string(), "--scene", "2", "--frames",
       std::to_string(kFrames), "--pilot", "--input", keys, "--set", "Lives=100000", "--set",
       "BombStock=100000", "--until", "Scene=0", "--dump", "end:" + game.Path("end.json")});
  ASSERT_EQ(run.exitStatus, 0);

  // With lives enough that the game cannot be lost, only the cleared screen leads through the
  // ranking back to the title.
  const JsonValue end = JsonValue::ReadFile(game.Path("end.json"));
  ASSERT_EQ(end["Scene"].Int(), kTitleScene) << "the last boss still stands after the whole run";
  const JsonValue& top = end["RankingTable"][0];
  EXPECT_EQ(top["shipModel"].Int(), kFirstShip);
  EXPECT_EQ(top["isNew"].Int(), 1);
  EXPECT_GE(static_cast<long>(top["points"].Number()), kBothBossesPoints);
  EXPECT_EQ(end["RankingTable"][1]["points"].Int(), 0);

  const std::string file = game.Read("Data/ScoreData/Score.dat");
  ASSERT_EQ(file.size(), 120u);
  EXPECT_EQ(LittleEndianAt(file, 0), kFirstShip);
  EXPECT_EQ(LittleEndianAt(file, 4), static_cast<std::int32_t>(top["points"].Number()));

  // The last boss arrives about three fifths into the run and brings programs, pictures and
  // effect batches nothing earlier needed (some 20 MiB, once); from then on nothing may grow.
  ASSERT_GE(run.kib.size(), 20u);
  const long early = run.PeakBetween(0, 0.2), fightStart = run.PeakBetween(0.6, 0.8),
             late = run.PeakBetween(0.8, 1);
  EXPECT_LE(late, fightStart + 16 * 1024) << "fight " << fightStart << " KiB, late " << late << " KiB";
  EXPECT_LE(late, early + 48 * 1024) << "early " << early << " KiB, late " << late << " KiB";
}

}  // namespace
