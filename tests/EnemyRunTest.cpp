// The waves in the real game, through the headless runner.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessFixture.h"

namespace {

class EnemyRun : public HeadlessRun {};

// One run from the start of the base run to the first wave of the town run, the ship given
// lives enough for all of it: the base run's first wave on the stage clock's 171st frame, the
// first column shot down for points, the base's bursts at clock 1900, both clocks standing
// still through the interlude, and the town run's first pair 41 frames into the town run.
TEST_F(EnemyRun, TheWavesComeAtTheirFramesAndFallForPoints) {
  Write("keys.txt", "100-133 LEFT\n100-600 Z\n");
  std::string args = "--scene 2 --frames 2820 --set Lives=99 --input " + Path("keys.txt");
  for (int f : {170, 171, 600, 2050, 2051, 2544, 2779, 2819, 2820}) {
    args += " --dump " + std::to_string(f) + ":" + Path(std::to_string(f));
  }
  ASSERT_EQ(RunUndrawn(args), 0) << Read("out.txt");

  EXPECT_EQ(Dump("170")["enemyHead"].Size(), 0u);
  const JsonValue first = Dump("171");
  ASSERT_EQ(first["enemyHead"].Size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const JsonValue& u = first["enemyHead"][i];
    EXPECT_EQ(u["mesh"].Int(), 58);
    EXPECT_EQ(u["name"].String(), "Enemy");
    EXPECT_NEAR(u["pos"][0].Number(), -10, 1e-4);
    EXPECT_NEAR(u["pos"][1].Number(), 25 + 10 * i - 0.15, 1e-4);  // moved in its first frame
  }

  const JsonValue afterTheColumn = Dump("600");
  EXPECT_GE(afterTheColumn["Score"].Int(), 30);  // at least one drone of mesh 58
  EXPECT_GT(afterTheColumn["SoundStarts"][10].Int(), 0);

  const JsonValue beforeBurst = Dump("2050"), burst = Dump("2051");
  EXPECT_EQ(burst["SoundStarts"][11].Int() - beforeBurst["SoundStarts"][11].Int(), 5);
  EXPECT_GE(burst["ExplosionList"].Size(), 20u);

  // The base run ends in frame 2544, after that frame's waves.
  EXPECT_EQ(Dump("2544")["StageId"].Int(), 1);
  EXPECT_EQ(Dump("2544")["scriptClock0"].Int(), Dump("2779")["scriptClock0"].Int());
  EXPECT_EQ(Dump("2779")["scriptClock2"].Int(), -20);
  const JsonValue town = Dump("2820");
  EXPECT_EQ(town["StageId"].Int(), 2);
  EXPECT_EQ(town["scriptClock2"].Int(), 21);
  int pair = 0;
  for (std::size_t i = 0; i < town["enemyHead"].Size(); ++i) {
    const JsonValue& u = town["enemyHead"][i];
    if (u["mesh"].Int() == 57 && u["age"].Int() == 2) ++pair;
  }
  EXPECT_EQ(pair, 2);
  EXPECT_EQ(Dump("2819")["scriptClock2"].Int(), 20);
}

}  // namespace
