/*
 * Drives UpdateRanking one frame at a time to check the ranking screen's timing. For 250 frames
 * slide grows by 2 each frame and Enter is not read. After that the screen waits for Enter, which
 * sets leaving. fade then rises by 3 each frame for 85 frames, up to 255. The next update goes
 * back to the title and resets slide, fade and leaving.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/RankingScene.h"

namespace {

using Ranking = SceneTest;

TEST_F(Ranking, RowsSlideInOver250FramesAndEnterIsIgnoredUntilThen) {
  state.Scene = Scene::Ranking;
  const RankingScreen& r = game.RankingScreen;
  for (int frame = 1; frame <= 250; ++frame) {
    if (frame == 100) Hold({VK_RETURN});
    if (frame == 101) Release();
    UpdateRanking(ctx);
    ASSERT_EQ(r.slide, 2 * frame);
    ASSERT_EQ(r.leaving, 0);
  }
  EXPECT_EQ(state.Keys.HoldCounters[VK_RETURN], 0);  // never read during the slide
  for (int frame = 251; frame <= 300; ++frame) UpdateRanking(ctx);
  EXPECT_EQ(r.leaving, 0);  // waits
  EXPECT_EQ(state.Scene, Scene::Ranking);
}

TEST_F(Ranking, EnterFadesOutOver85FramesThenTheTitleComesBackWithTheRecordCleared) {
  state.Scene = Scene::Ranking;
  const RankingScreen& r = game.RankingScreen;
  for (int frame = 1; frame <= 250; ++frame) UpdateRanking(ctx);
  Hold({VK_RETURN});
  UpdateRanking(ctx);
  EXPECT_EQ(r.leaving, 1);
  EXPECT_EQ(r.fade, 0);
  for (int frame = 1; frame <= 85; ++frame) {
    if (frame == 20) Hold({VK_RETURN});  // pressed again during the fade: nothing
    UpdateRanking(ctx);
    ASSERT_EQ(r.fade, 3 * frame);
    ASSERT_EQ(state.Scene, Scene::Ranking);
  }
  // The 86th update after leaving began is the one that changes the scene.
  UpdateRanking(ctx);
  EXPECT_EQ(state.Scene, Scene::Title);
  EXPECT_EQ(r.slide, 0);
  EXPECT_EQ(r.fade, 0);
  EXPECT_EQ(r.leaving, 0);
}

}  // namespace
