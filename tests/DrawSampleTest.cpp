// A run that draws a sample of its frames: the first 60 after each change of scene, stage or
// game phase, every Nth between, and the frames asked for; the frames between go by unseen and
// the game goes exactly as it does drawn.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DrawSample.h"
#include "HeadlessFixture.h"

namespace {

// The frames a sample draws through 400 frames of a game whose phase, stage and scene change at
// the frames given (the change is seen from the frame after it).
std::set<long> FramesDrawn(long every, std::vector<FrameSpan> asked) {
  DrawSample sample(every, std::move(asked));
  SharedState state{};
  state.Scene = Scene::Game;
  std::set<long> drawn;
  for (long frame = 1; frame <= 400; ++frame) {
    if (frame == 101) state.GamePhase = GamePhase::Paused;
    if (frame == 131) state.GamePhase = GamePhase::Play;  // a change back is a change too
    if (frame == 251) state.StageId = StageId::Interlude;
    if (frame == 381) state.Scene = Scene::Ranking;
    if (sample.Draws(frame, state)) drawn.insert(frame);
  }
  return drawn;
}

std::set<long> Stretch(long first, long last, long step = 1) {
  std::set<long> frames;
  for (long frame = first; frame <= last; frame += step) frames.insert(frame);
  return frames;
}

std::set<long> Together(std::initializer_list<std::set<long>> parts) {
  std::set<long> all;
  for (const auto& part : parts) all.insert(part.begin(), part.end());
  return all;
}

TEST(DrawSample, DrawsSixtyFramesAfterEachChangeEveryNthBetweenAndWhatIsAsked) {
  const struct {
    const char* what;
    long every;
    std::vector<FrameSpan> asked;
    std::set<long> drawn;
  } cases[] = {
      {"every tenth", 10, {},
       Together({Stretch(1, 60), Stretch(70, 100, 10), Stretch(101, 190), Stretch(200, 250, 10),
                 Stretch(251, 310), Stretch(320, 380, 10), Stretch(381, 400)})},
      {"every third, and two stretches asked for", 3, {{62, 64}, {333, 333}},
       Together({Stretch(1, 60), Stretch(62, 64), Stretch(63, 99, 3), Stretch(101, 190),
                 Stretch(192, 250, 3), Stretch(251, 310), Stretch(312, 380, 3), Stretch(333, 333),
                 Stretch(381, 400)})},
      {"every frame", 1, {}, Stretch(1, 400)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FramesDrawn(c.every, c.asked), c.drawn) << c.what;
  }
}

// Through the runner: the sight log has a line for each frame drawn and none for the others, a
// picture asked for is drawn, and the state goes as it does without any drawing.
TEST_F(HeadlessRun, ASampledRunDrawsItsSampleAndPlaysTheSameGameAsAnUndrawnOne) {
  Write("keys.txt", "20 ESCAPE down\n21 ESCAPE up\n");
  // The ship starts in control, so that Escape pauses at once.
  const std::string game =
      "--scene 2 --set PlayerShip.state=0 --frames 100 --input " + Path("keys.txt");
  ASSERT_EQ(Run(game + " --draw-sample 10 --draw-also 93-94 --shot 97:" + Path("97.png") +
                " --sight-log " + Path("sight.txt") + " --state-log " + Path("sampled.txt")),
            0)
      << Read("out.txt");
  ASSERT_EQ(RunUndrawn(game + " --state-log " + Path("undrawn.txt")), 0) << Read("out.txt");
  ASSERT_FALSE(Read("undrawn.txt").empty());
  EXPECT_EQ(Read("sampled.txt"), Read("undrawn.txt"));

  std::set<long> logged;
  std::istringstream sight(Read("sight.txt"));
  for (std::string line; std::getline(sight, line);) logged.insert(std::stol(line));
  // Escape in frame 20 pauses the game: the frames from 21 are drawn for 60 frames.
  EXPECT_EQ(logged, Together({Stretch(1, 80), Stretch(90, 100, 10), Stretch(93, 94), {97}}));
  EXPECT_GT(Read("97.png").size(), 10000u);
}

}  // namespace
