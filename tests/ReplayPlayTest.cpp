// Replays played by the runner as the game plays them: the game's own replays still play the
// same to their ends, a game started from the title is recorded from its first frame to the frame
// before it ended, Escape leaves a replay for the title, and the title menu plays a demo after
// 30 s without a key and gives the menu back at the next key.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameFolder.h"
#include "StateDump.h"
#include "platform/system/VirtualKeys.h"
#include "replay/Replay.h"

namespace {

constexpr int kTitleScene = 0, kGameScene = 2;
constexpr int kBaseRun = 0, kTownRun = 2;
constexpr int kCleared = 1, kGameOver = 2;
constexpr int kEndChosen = 1;
constexpr int kPlaying = 0, kReplaying = 1, kDemo = 2;
constexpr int kMenuLive = 3;
// In hundreds of points: the last boss is worth 1500, the mid boss 300 and then 500.
constexpr int kBothBossesScore = 1500 + 300 + 500;
constexpr long kIdleFrames = 1875;  // 30 s of 16 ms frames

const char* const kRewrite =
    "if the game was changed on purpose, rewrite the game's replays with tools/replays/rewrite "
    "(docs/replays.md) and look at what changed";

struct ShippedReplay {
  const char* file;
  int stage;  // where the game ends
  int phase;
  int menuChoice;
  int leastScore;  // in hundreds
  bool continued;  // a game over played on from
};

std::string FrameOfStop(const std::string& output) {
  const auto at = output.find("stopped after frame ");
  if (at == std::string::npos) return "";
  return output.substr(at + 20, output.find(':', at) - at - 20);
}

class GameReplay : public ::testing::TestWithParam<ShippedReplay> {};

TEST_P(GameReplay, PlaysAgainTheSameToWhereItEnded) {
  const ShippedReplay& c = GetParam();
  GameFolder game;
  const std::string replay = "Replays/" + std::string(c.file);
  ASSERT_EQ(game.RunUndrawn("--replay " + replay + " --verify --dump end:end.json"), 0)
      << game.Output() << kRewrite;
  const JsonValue end = JsonValue::ReadFile(game.Path("end.json"));
  EXPECT_EQ(end["Scene"].Int(), kGameScene) << kRewrite;
  EXPECT_EQ(end["StageId"].Int(), c.stage) << kRewrite;
  EXPECT_EQ(end["GamePhase"].Int(), c.phase) << kRewrite;
  EXPECT_EQ(end["MenuChoice"].Int(), c.menuChoice) << kRewrite;
  EXPECT_GE(end["Score"].Int(), c.leastScore) << kRewrite;

  // A continue: play again after a game over.
  game.RunUndrawn("--replay " + replay + " --until GamePhase=2 --until GamePhase=0");
  EXPECT_EQ(!FrameOfStop(game.Output()).empty(), c.continued) << game.Output() << kRewrite;
}

INSTANTIATE_TEST_SUITE_P(Shipped, GameReplay,
                         ::testing::Values(ShippedReplay{"1-won-game.replay", kTownRun, kCleared, 0,
                                                         kBothBossesScore, true},
                                           ShippedReplay{"2-continue.replay", kTownRun, kGameOver,
                                                         kEndChosen, 0, true},
                                           ShippedReplay{"3-base-run-game-over.replay", kBaseRun,
                                                         kGameOver, kEndChosen, 0, false}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           name = name.substr(2, name.find('.') - 2);
                           std::erase(name, '-');
                           return name;
                         });

// Enter through the title and the hangar, the window's pause (Ctrl+Shift+L) and Escape out of
// it, then, at the game over, Down and Enter: End, and the ranking.
std::string ATitleToRankingGame() {
  std::string keys;
  for (int f = 100; f < 1700; f += 100) {
    keys += std::to_string(f) + " RETURN down\n" + std::to_string(f + 1) + " RETURN up\n";
  }
  keys +=
      "1800-1900 LEFT\n1850 CONTROL down\n1850 SHIFT down\n1850 L down\n"
      "1851 L up\n1851 SHIFT up\n1851 CONTROL up\n1950 ESCAPE down\n1951 ESCAPE up\n";
  for (int f = 2000; f < 7000; f += 100) {
    keys += std::to_string(f) + " DOWN down\n" + std::to_string(f + 1) + " DOWN up\n" +
            std::to_string(f + 50) + " RETURN down\n" + std::to_string(f + 51) + " RETURN up\n";
  }
  return keys;
}

TEST(ReplayRecording, AGameFromTheTitleIsKeptFromItsFirstFrameToTheFrameBeforeItEnded) {
  GameFolder game;
  game.Script("keys.txt", ATitleToRankingGame());
  ASSERT_EQ(game.RunUndrawn("--frames 7000 --input keys.txt --record game.replay --until Scene=2 "
                            "--until Scene=3 --set StartLives=5 --set Lives=5"),
            0)
      << game.Output();
  const std::string ranking = FrameOfStop(game.Output());
  ASSERT_FALSE(ranking.empty()) << game.Output();

  std::string error;
  const auto replay = ReadReplayFile(game.Path("game.replay"), error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->lives, 5);
  ASSERT_EQ(replay->pauses.size(), 1u) << "the window's pause is not in the replay";
  ASSERT_FALSE(replay->checks.empty());
  EXPECT_EQ(replay->checks.back().frame, replay->endFrame);
  EXPECT_EQ(replay->checks.back().lives, -1) << "the replay ends before its game over";

  ASSERT_EQ(game.RunUndrawn("--replay game.replay --verify --dump end:end.json"), 0)
      << game.Output();
  const JsonValue end = JsonValue::ReadFile(game.Path("end.json"));
  EXPECT_EQ(end["Scene"].Int(), kGameScene);
  EXPECT_EQ(end["GamePhase"].Int(), kGameOver);
  EXPECT_EQ(end["MenuChoice"].Int(), kEndChosen);
  EXPECT_EQ(end["Showing"].Int(), kReplaying);

  // Without the window's pause the game parts from the replay.
  std::string text = ReplayText(*replay);
  text.erase(text.find("pause "), text.find('\n', text.find("pause ")) + 1 - text.find("pause "));
  game.Script("unpaused.replay", text);
  EXPECT_EQ(game.RunUndrawn("--replay unpaused.replay --verify"), 3) << game.Output();
}

bool Holds(const std::vector<KeyChange>& keys, long frame, int key) {
  for (const KeyChange& change : keys) {
    if (change.frame == frame)
      return std::ranges::find(change.keysDown, key) != change.keysDown.end();
  }
  return false;
}

// A pad's buttons are kept as the game keys they stand for, and the replay plays without the pad.
TEST(ReplayRecording, APadsButtonsAreKeptAsTheGameKeysTheyStandFor) {
  GameFolder game;
  game.Script("pad.txt", "1 plug\n10 A down\n40 A up\n50 DPAD_LEFT down\n80 DPAD_LEFT up\n");
  ASSERT_EQ(game.RunUndrawn("--scene 2 --frames 400 --pad pad.txt --record game.replay"), 0)
      << game.Output();
  std::string error;
  const auto replay = ReadReplayFile(game.Path("game.replay"), error);
  ASSERT_TRUE(replay) << error;
  EXPECT_TRUE(Holds(replay->keys, 10, 'Z')) << ReplayText(*replay);
  EXPECT_FALSE(Holds(replay->keys, 40, 'Z')) << ReplayText(*replay);
  EXPECT_TRUE(Holds(replay->keys, 50, VK_LEFT)) << ReplayText(*replay);
  EXPECT_EQ(game.RunUndrawn("--replay game.replay --verify"), 0) << game.Output();
}

TEST(ReplayPlayback, EscapeLeavesForTheTitleWithThePlayersOwnOptions) {
  GameFolder game;
  game.Script("keys.txt", "400 ESCAPE down\n401 ESCAPE up\n");
  ASSERT_EQ(game.RunUndrawn("--replay Replays/2-continue.replay --input keys.txt --until Scene=0 "
                            "--set StartLives=1 --dump 399:before.json --dump end:end.json"),
            0)
      << game.Output();
  EXPECT_EQ(FrameOfStop(game.Output()), "400") << game.Output();
  const JsonValue before = JsonValue::ReadFile(game.Path("before.json"));
  EXPECT_EQ(before["Scene"].Int(), kGameScene);
  EXPECT_EQ(before["StartLives"].Int(), 3) << "the replay's own lives";
  const JsonValue end = JsonValue::ReadFile(game.Path("end.json"));
  EXPECT_EQ(end["Showing"].Int(), kPlaying);
  EXPECT_EQ(end["StartLives"].Int(), 1) << "the player's lives are not given back";
}

TEST(WatchingAReplay, AFileTheGameCannotPlayIsRefusedWithItsReasonAndNothingStarts) {
  GameFolder game;
  game.Script("cut.replay", "ORVANTE REPLAY 1\ngame 1.0.0\nseed 1\n");
  // Status 2 is the refusal's alone: a game that went on to start up ends with 1, on this driver
  // as soon as it finds no window to play in.
  EXPECT_EQ(game.RunGame("dummy", "--replay cut.replay"), 2);
  const std::string said = game.Read("game.txt");
  EXPECT_NE(said.find("The replay cut.replay is refused: damaged at line 4: no generator state"),
            std::string::npos)
      << said;
}

// The name is the player's, from where the game was started, though the game then reads its
// data from its own folder; a replay watched is not kept again.
TEST(WatchingAReplay, AReplayNamedFromWhereTheGameWasStartedPlaysAndIsNotKeptAgain) {
  GameFolder game;
  std::filesystem::copy_file(std::string(ORVANTE_RUN_DIR) + "/Replays/3-base-run-game-over.replay",
                             game.Path("mine.replay"));
  EXPECT_EQ(game.RunGame("offscreen", "--replay mine.replay --frames 120"), 0)
      << game.Read("game.txt");
  const std::string said = game.Read("game.txt");
  EXPECT_EQ(said.find("refused"), std::string::npos) << said;
  EXPECT_EQ(said.find("parted"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(game.Path("home/data/orvante/replays")));
}

// The frame the title menu went live, or -1.
long MenuLiveFrame(GameFolder& game) {
  game.RunUndrawn("--frames 3000 --until IntroStep=3");
  const std::string frame = FrameOfStop(game.Output());
  return frame.empty() ? -1 : std::stol(frame);
}

// The checks read the state; the pictures of the demo and of the menu it gives back are saved to
// be looked at. The runs draw a sample of their frames (--draw-sample): the first 60 after the
// title starts, after the demo starts and after it ends, every tenth between, and the two
// pictures saved. The frames between run every update and skip only their draws, so the dumps
// are those of a run that draws every frame, and the title, the demo and the menu are still drawn
// as they come.
TEST(AttractMode, TheTitleMenuPlaysADemoAfter30SecondsWithoutAKeyAndAKeyEndsIt) {
  GameFolder game;
  const long live = MenuLiveFrame(game);
  ASSERT_GT(live, 0) << game.Output();
  const long demo = live + kIdleFrames;
  const std::string at = std::to_string(demo);
  ASSERT_EQ(game.Run("--attract --draw-sample 10 --frames " + std::to_string(demo + 400) +
                     " --dump " + std::to_string(demo - 1) + ":menu.json --dump " + at +
                     ":demo.json --shot " + std::to_string(demo + 300) + ":demo.png"),
            0)
      << game.Output();
  const JsonValue menu = JsonValue::ReadFile(game.Path("menu.json"));
  EXPECT_EQ(menu["Scene"].Int(), kTitleScene) << "a demo before 30 s";
  const JsonValue started = JsonValue::ReadFile(game.Path("demo.json"));
  EXPECT_EQ(started["Scene"].Int(), kGameScene);
  EXPECT_EQ(started["Showing"].Int(), kDemo);
  EXPECT_EQ(started["ShipModel"].Int(), 25) << "the first demo is the won game";

  // A key 10 s into the wait puts the demo off by as long; a key in the demo brings back the
  // menu as it was left.
  const long keyAt = live + 625;
  game.Script("keys.txt", std::to_string(keyAt) + " DOWN down\n" + std::to_string(keyAt + 1) +
                              " DOWN up\n" + std::to_string(demo + 1000) + " SPACE down\n" +
                              std::to_string(demo + 1001) + " SPACE up\n");
  ASSERT_EQ(
      game.Run("--attract --draw-sample 10 --input keys.txt --frames " +
               std::to_string(demo + 1100) + " --dump " + std::to_string(demo + 624) +
               ":put-off.json --dump " + std::to_string(demo + 625) + ":later.json --dump " +
               std::to_string(demo + 1000) + ":back.json --shot " + std::to_string(demo + 1060) +
               ":back.png"),
      0)
      << game.Output();
  EXPECT_EQ(JsonValue::ReadFile(game.Path("put-off.json"))["Scene"].Int(), kTitleScene);
  EXPECT_EQ(JsonValue::ReadFile(game.Path("later.json"))["Showing"].Int(), kDemo);
  const JsonValue back = JsonValue::ReadFile(game.Path("back.json"));
  EXPECT_EQ(back["Scene"].Int(), kTitleScene);
  EXPECT_EQ(back["Showing"].Int(), kPlaying);
  EXPECT_EQ(back["IntroStep"].Int(), kMenuLive);
  EXPECT_EQ(back["MenuCursor"].Int(), 1) << "the menu is not as Down left it";
}

}  // namespace
