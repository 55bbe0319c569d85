// Replays: the file read back as written, every damaged file refused with its reason, the
// recorder's keys and check values, and a game recorded by the runner that plays again the same,
// or parts at the right check once one key is moved by a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeadlessFixture.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "platform/system/VirtualKeys.h"
#include "replay/Replay.h"

namespace {

Replay ARecordedGame() {
  Replay r;
  r.gameVersion = "1.0.0";
  r.seed = 77;
  // The value is above the signed 32-bit maximum, so the file must carry it as unsigned to read
  // back equal.
  r.random = 4000000000u;
  r.looks = 12;
  r.ship = 27;
  r.lives = 5;
  r.bombs = 0;
  // The key sets are ordered by frame, 1, 40, 41, and include an empty set at 40. The refused
  // cases below edit the text written for frame 40.
  r.keys = {{1, {VK_UP, 'Z'}}, {40, {}}, {41, {VK_LEFT, VK_ESCAPE}}};
  r.pauses = {200, 450};
  // Each check holds a frame, the score, a field, x and two more values. Values such as 0.3f * 7,
  // -14.5f and 1e-7f only compare equal after the round trip if the text keeps every bit of the
  // float. Both checks come before endFrame 611, so moving one to 700 puts it past the end.
  r.checks = {{300, 12300, 2, 0.3f * 7, -14.5f, 123456789u}, {600, 99999, 0, -12.3f, 1e-7f, 0}};
  r.endFrame = 611;
  return r;
}

// Operator == compares the whole record, so any field lost or rounded in ReplayText or ParseReplay
// fails here, and the mismatching text is printed.
TEST(ReplayFile, ReadsBackWhatWasWrittenFloatsBitForBit) {
  const Replay written = ARecordedGame();
  std::string error;
  const auto read = ParseReplay(ReplayText(written), error);
  ASSERT_TRUE(read) << error << "\n" << ReplayText(written);
  EXPECT_TRUE(*read == written) << ReplayText(*read);
}

// Each case turns a good file's text into a damaged one, and why is matched only as a prefix of
// the error.
struct RefusedCase {
  const char* what;
  std::string (*damage)(std::string text);
  const char* why;  // the start of the reason given
};

// Only the first occurrence is replaced. If from is absent, the text comes back undamaged, and
// that case then fails on EXPECT_FALSE rather than passing silently.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class RefusedReplay : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReplay, IsRefusedWithItsReason) {
  const RefusedCase& c = GetParam();
  const std::string text = c.damage(ReplayText(ARecordedGame()));
  std::string error;
  EXPECT_FALSE(ParseReplay(text, error)) << c.what << "\n" << text;
  EXPECT_TRUE(error.starts_with(c.why)) << c.what << ": " << error;
}

// The "line N" numbers follow the layout ReplayText writes for ARecordedGame, so changing either
// one shifts them. For example, "keys 40 256" names a code past the 256 entries of a snapshot.
// "keys 50" lands after frame 41, and "pause 500" lands after 450.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedReplay,
    ::testing::Values(
        RefusedCase{"empty", [](std::string) { return std::string(); },
                    "not a replay of this game"},
        RefusedCase{"another game's file", [](std::string) { return std::string("\x89PNG\r\n"); },
                    "not a replay of this game"},
        RefusedCase{"another format version",
                    [](std::string t) { return Replaced(t, "REPLAY 1", "REPLAY 2"); },
                    "a replay of format 2; this game plays format 1"},
        RefusedCase{"cut before its end", [](std::string t) { return t.substr(0, t.find("end ")); },
                    "truncated: it has no end"},
        RefusedCase{"cut in its header", [](std::string t) { return t.substr(0, t.find("ship ")); },
                    "damaged at line 6: no ship"},
        RefusedCase{"a ship the game does not have",
                    [](std::string t) { return Replaced(t, "ship 27", "ship 26"); },
                    "it names a ship the game does not have"},
        RefusedCase{"no lives", [](std::string t) { return Replaced(t, "lives 5", "lives 0"); },
                    "its start lives are not 1 to 5"},
        RefusedCase{"a key code past the snapshot",
                    [](std::string t) { return Replaced(t, "keys 40", "keys 40 256"); },
                    "damaged at line 10"},
        RefusedCase{"key changes out of order",
                    [](std::string t) { return Replaced(t, "keys 40", "keys 50"); },
                    "its key changes are out of order"},
        RefusedCase{"pauses out of order",
                    [](std::string t) { return Replaced(t, "pause 200", "pause 500"); },
                    "its pauses are out of order"},
        RefusedCase{"a pause without its frame",
                    [](std::string t) { return Replaced(t, "pause 200", "pause"); },
                    "damaged at line 12"},
        RefusedCase{"a check value past the end",
                    [](std::string t) { return Replaced(t, "check 600", "check 700"); },
                    "its check values are out of order"},
        RefusedCase{"a damaged check value",
                    [](std::string t) { return Replaced(t, "score 12300", "score 12x00"); },
                    "damaged at line 14"},
        RefusedCase{"a line it does not know",
                    [](std::string t) { return Replaced(t, "keys 40\n", "keys 40\nfire 3\n"); },
                    "damaged at line 11"},
        RefusedCase{"something after its end", [](std::string t) { return t + "keys 700\n"; },
                    "damaged at line 17: something after its end"}));

// Frames 1 to 650 with Z down from 10 to 19 and again from 649, the window's pause before 100,
// and the score counting the frames.
const Replay& RecordAGame(ReplayRecorder& recorder, SharedState& state, long lastFrame) {
  // There are 256 key entries, and 0x80 marks a key as down, as SnapshotAt reads it back.
  std::uint8_t keys[256] = {};
  const auto world = std::make_unique<GameWorld>();
  // The loop always runs all 650 frames and feeds keys on each one. Only FrameDone stops at
  // lastFrame, so later key changes still reach the recorder.
  for (long frame = 1; frame <= 650; ++frame) {
    // Z is down for frames 10 to 19 and again for 649 to 650. That gives three changes, at 10, 20
    // and 649.
    keys['Z'] = (frame >= 10 && frame < 20) || frame >= 649 ? 0x80 : 0;
    // The pause is reported before that frame's keys.
    if (frame == 100) recorder.WindowPaused(frame);
    recorder.Keys(frame, keys);
    // Setting the score to the frame number lets a check's score show which frame it was taken on.
    state.Score = static_cast<int>(frame);
    if (frame <= lastFrame) recorder.FrameDone(frame, state, *world);
  }
  return recorder.Finished(lastFrame);
}

TEST(ReplayRecorder, KeepsOnlyTheChangesOfTheKeysAndACheckEvery300FramesAndAtTheEnd) {
  const auto state = std::make_unique<SharedState>();
  state->ShipModel = 25;
  state->StartLives = state->StartBombs = 3;
  ReplayRecorder recorder("1.0.0", 7, *state);
  const Replay& replay = RecordAGame(recorder, *state, 650);
  const std::vector<KeyChange> expected = {{10, {'Z'}}, {20, {}}, {649, {'Z'}}};
  EXPECT_EQ(replay.keys, expected);
  EXPECT_EQ(replay.pauses, std::vector<long>{100});
  ASSERT_EQ(replay.checks.size(), 3u);
  EXPECT_EQ(replay.checks[0].frame, 300);
  EXPECT_EQ(replay.checks[1].frame, 600);
  EXPECT_EQ(replay.checks[2].frame, 650);
  EXPECT_EQ(replay.checks[2].score, 650);
  EXPECT_EQ(replay.endFrame, 650);
  // SnapshotAt rebuilds the whole key state from the changes. At frame 15 the change from frame 10
  // still holds, and at 25 the change from frame 20 has cleared it.
  std::uint8_t at15[256] = {}, at25[256] = {};
  replay.SnapshotAt(15, at15);
  replay.SnapshotAt(25, at25);
  EXPECT_EQ(at15['Z'], 0x80);
  EXPECT_EQ(at25['Z'], 0);
}

// A game that ended within a frame was already reset by it: the replay ends a frame before,
// with nothing of the frame that ended it.
TEST(ReplayRecorder, AGameEndedWithinAFrameEndsTheFrameBefore) {
  const auto state = std::make_unique<SharedState>();
  state->ShipModel = 27;
  state->StartLives = 5;
  ReplayRecorder recorder("1.0.0", 7, *state);
  // The recorder still receives the Z press at 649 through Keys, but Finished(648) drops it. The
  // last check also falls at 648, and the file must still parse.
  const Replay& replay = RecordAGame(recorder, *state, 648);
  const std::vector<KeyChange> expected = {{10, {'Z'}}, {20, {}}};
  EXPECT_EQ(replay.keys, expected);
  ASSERT_EQ(replay.checks.size(), 3u);
  EXPECT_EQ(replay.checks[2].frame, 648);
  EXPECT_EQ(replay.checks[2].score, 648);
  EXPECT_EQ(replay.endFrame, 648);
  std::string error;
  EXPECT_TRUE(ParseReplay(ReplayText(replay), error)) << error;
}

// Equal values give an empty string. Each differing field adds "name recorded A, played B", joined
// by "; " in field order.
TEST(ReplayCheck, NamesEachValueThatDiffers) {
  const CheckValue recorded{300, 100, 3, 1.5f, -2.0f, 9};
  CheckValue played = recorded;
  EXPECT_EQ(Differences(recorded, played), "");
  played.score = 200;
  played.x = 1.75f;
  EXPECT_EQ(Differences(recorded, played),
            "score recorded 100, played 200; x recorded 1.5, played 1.75");
}

class ReplayRun : public HeadlessRun {};

// A game of the base run with the ship moving and every weapon fired, recorded by the runner.
TEST_F(ReplayRun, ARecordedGamePlaysAgainTheSameAndOneKeyMovedPartsAtTheNextCheck) {
  Write("keys.txt",
        "1-700 Z\n100-130 LEFT\n140-160 RIGHT\n150 X down\n160 X up\n250 C down\n251 C up\n"
        "400-480 UP\n500 D down\n501 D up\n");
  // The run has 950 frames, so checks fall at 300, 600, 900 and the end, 950, which gives the four
  // counted below. A nonzero exit prints the runner's output.
  ASSERT_EQ(RunUndrawn("--scene 2 --ship 27 --seed 77 --frames 950 --input " + Path("keys.txt") +
                       " --record " + Path("game.replay") + " --dump end:" + Path("played.json")),
            0)
      << Read("out.txt");
  const std::string recorded = Read("game.replay");
  std::string error;
  const auto replay = ParseReplay(recorded, error);
  ASSERT_TRUE(replay) << error;
  // Every 300 frames and the last.
  ASSERT_EQ(replay->checks.size(), 4u);
  EXPECT_EQ(replay->checks[3].frame, 950);
  EXPECT_EQ(replay->endFrame, 950);

  ASSERT_EQ(
      RunUndrawn("--replay " + Path("game.replay") + " --verify --dump end:" + Path("again.json")),
      0)
      << Read("out.txt");
  // The whole state, but that the game played again knows it is a replay.
  EXPECT_TRUE(Replaced(Read("again.json"), "\"Showing\": 1,", "\"Showing\": 0,") ==
              Read("played.json"))
      << "the replay's game ends elsewhere";

  // The right arrow let go a frame later: the ship stands a step further right at frame 300.
  Write("moved.replay", Replaced(recorded, "\nkeys 161 ", "\nkeys 162 "));
  ASSERT_NE(Read("moved.replay"), recorded);
  // Exit status 3 marks a replay whose check differs from the played game. The message names the
  // frame and the differing field.
  EXPECT_EQ(RunUndrawn("--replay " + Path("moved.replay") + " --verify"), 3);
  const std::string said = Read("out.txt");
  EXPECT_NE(said.find("parts from the game at frame 300: "), std::string::npos) << said;
  EXPECT_NE(said.find("x recorded "), std::string::npos) << said;
}

TEST_F(ReplayRun, AFileTheGameCannotPlayIsRefusedAndNothingIsPlayed) {
  Write("bad.replay", "ORVANTE REPLAY 9\n");
  // Exit status 2 marks a refused file. No end dump may be written, which shows that no frame was
  // played.
  EXPECT_EQ(RunUndrawn("--replay " + Path("bad.replay") + " --dump end:" + Path("end.json")), 2);
  EXPECT_NE(Read("out.txt").find("is refused: a replay of format 9"), std::string::npos)
      << Read("out.txt");
  EXPECT_FALSE(std::filesystem::exists(Path("end.json")));
}

}  // namespace
