/*
 * Tests for the title scene through the SceneTest fixture, where each UpdateTitle(ctx) call is one
 * frame. Hold and Release set the pressed keys for the frames that follow, and tests that start at
 * the menu call SkipIntro first. The tests cover the intro fade timeline, key repeat and wrapping
 * of the menu cursor, and the four menu actions, each checked through TitleState, the scene
 * globals and the shared state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "SceneFixture.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/TitleScene.h"

namespace {

using TitleScene = SceneTest;

// musicOn also stands for the expected ClearTargetsRequest, because both are 0 through the intro
// and become 1 together on frame 768.
struct IntroPoint {
  int frame, step, cover, logo, musicOn;  // the step by its number
};

// Frames 1 to 255 take the cover from 254 down to 0. Frames 257 to 511 bring it back up to 255,
// frames 513 to 767 take the logo from 255 down to 0, and frame 768 is the menu with music.
TEST_F(TitleScene, TheIntroFadesOutInAndOutAgainOver767Frames) {
  const std::vector<IntroPoint> expected = {
      {1, 0, 254, 255, 0}, {255, 0, 0, 255, 0},   {256, 1, 0, 255, 0},
      {257, 1, 1, 255, 0}, {511, 1, 255, 255, 0}, {512, 2, 255, 255, 0},
      {513, 2, 254, 0, 0}, {767, 2, 0, 0, 0},     {768, 3, 0, 0, 1}};
  std::size_t next = 0;
  // Runs one frame per pass until the last point is checked; frames between points are run but not
  // examined.
  for (int frame = 1; next < expected.size(); ++frame) {
    UpdateTitle(ctx);
    if (frame != expected[next].frame) continue;
    const IntroPoint& e = expected[next++];
    EXPECT_EQ(static_cast<int>(game.TitleState.IntroStep), e.step) << "frame " << frame;
    EXPECT_EQ(TheSceneGlobals.IntroCoverAlpha, e.cover) << "frame " << frame;
    EXPECT_EQ(TheSceneGlobals.IntroLogoAlpha, e.logo) << "frame " << frame;
    EXPECT_EQ(TheSceneGlobals.TitleMusicOn, e.musicOn) << "frame " << frame;
    // The targets are cleared once, on the first menu frame.
    EXPECT_EQ(state.ClearTargetsRequest, e.musicOn) << "frame " << frame;
  }
}

// Keys held during the intro are not read at all, so the first menu frame treats the held Down as
// a fresh press.
TEST_F(TitleScene, KeysHeldThroughTheIntroCountFirstOnFrame768) {
  Hold({VK_DOWN, VK_UP, VK_RETURN});
  for (int frame = 1; frame <= 767; ++frame) UpdateTitle(ctx);
  EXPECT_EQ(game.TitleState.MenuCursor, TitleItem::Start);
  EXPECT_EQ(game.TitleState.MenuChosen, 0);
  // A zero hold counter shows the intro never read the keys.
  EXPECT_EQ(state.Keys.HoldCounters[VK_RETURN], 0);  // not even looked at
  Hold({VK_DOWN});
  UpdateTitle(ctx);
  EXPECT_EQ(game.TitleState.MenuCursor, TitleItem::Option);
}

// Down moves the cursor on the first frame and then every 61 frames (1, 62, 123). Three moves from
// Start pass Option and Rank and stop on End.
TEST_F(TitleScene, AHeldCursorKeyMovesAtOnceThenEvery61Frames) {
  SkipIntro();
  Hold({VK_DOWN});
  std::vector<int> moves;
  TitleItem last = game.TitleState.MenuCursor;
  for (int frame = 1; frame <= 130; ++frame) {
    UpdateTitle(ctx);
    if (game.TitleState.MenuCursor != last) moves.push_back(frame);
    last = game.TitleState.MenuCursor;
  }
  EXPECT_EQ(moves, (std::vector<int>{1, 62, 123}));
  EXPECT_EQ(game.TitleState.MenuCursor, TitleItem::End);
}

TEST_F(TitleScene, TheCursorWrapsBothWays) {
  SkipIntro();
  using enum TitleItem;
  const struct {
    TitleItem from;
    int key;
    TitleItem to;
  } cases[] = {{Start, VK_UP, End}, {End, VK_DOWN, Start}, {Option, VK_UP, Start},
               {Rank, VK_DOWN, End}};
  for (const auto& c : cases) {
    game.TitleState.MenuCursor = c.from;
    // One frame with no keys makes the next Hold count as a new press, so the previous case's key
    // does not carry over.
    Release();
    UpdateTitle(ctx);
    Hold({c.key});
    UpdateTitle(ctx);
    EXPECT_EQ(game.TitleState.MenuCursor, c.to)
        << ::testing::PrintToString(c.from) << " " << c.key;
  }
}

// ExitFade reaches frame − 1 each frame, so it is 255 on frame 256, and the scene changes on frame
// 257. The press on frame 100 must not restart the fade.
TEST_F(TitleScene, StartSwirlsFor255FramesThenGoesToTheHangar) {
  SkipIntro();
  Hold({VK_RETURN});
  UpdateTitle(ctx);
  EXPECT_EQ(game.TitleState.MenuChosen, 1);
  Release();
  for (int frame = 2; frame <= 256; ++frame) {
    if (frame == 100) Hold({VK_RETURN});  // pressed again mid-swirl: nothing
    if (frame == 101) Release();
    UpdateTitle(ctx);
    ASSERT_EQ(state.Scene, Scene::Title) << "frame " << frame;
    ASSERT_EQ(game.TitleState.ExitFade, frame - 1) << "frame " << frame;
  }
  UpdateTitle(ctx);  // frame 257
  EXPECT_EQ(state.Scene, Scene::ShipSelect);
  EXPECT_EQ(game.TitleState.MenuChosen, 0);
  EXPECT_EQ(game.TitleState.MenuCursor, TitleItem::Start);
  EXPECT_EQ(TheSceneGlobals.TitleMusicOn, 0);
}

// The rank fade climbs by 3 a frame and reaches 3 × 85 = 255 on frame 86; frame 87 switches to the
// ranking.
TEST_F(TitleScene, RankFadesFor85FramesThenReloadsTheRankingAndShowsIt) {
  SkipIntro();
  game.TitleState.MenuCursor = TitleItem::Rank;
  // The third field is set to 1 here, so the check after the switch can tell that the table was
  // reloaded.
  state.RankingTable[0] = RankEntry{25, 700, 1};
  Hold({VK_RETURN});
  UpdateTitle(ctx);
  Release();
  for (int frame = 2; frame <= 86; ++frame) {
    UpdateTitle(ctx);
    ASSERT_EQ(state.Scene, Scene::Title) << "frame " << frame;
    ASSERT_EQ(game.TitleState.ExitFade, 3 * (frame - 1)) << "frame " << frame;
  }
  UpdateTitle(ctx);  // frame 87
  EXPECT_EQ(state.Scene, Scene::Ranking);
  EXPECT_EQ(game.TitleState.MenuCursor, TitleItem::Start);
  EXPECT_EQ(game.TitleState.MenuChosen, 0);
  EXPECT_EQ(TheSceneGlobals.TitleMusicOn, 1);                 // the title music plays on
  EXPECT_EQ(state.RankingTable[0], (RankEntry{25, 700, 0}));  // reloaded: no highlight
  EXPECT_TRUE(std::filesystem::exists("Data/ScoreData/Score.dat"));
}

// After Option opens the options screen, Down moves OptionsCursor, and MenuCursor stays on Option.
TEST_F(TitleScene, OptionOpensTheOptionsScreenWhichThenTakesTheKeys) {
  SkipIntro();
  game.TitleState.MenuCursor = TitleItem::Option;
  Hold({VK_RETURN});
  UpdateTitle(ctx);
  EXPECT_EQ(game.TitleState.OptionsOpen, 1);
  EXPECT_EQ(game.TitleState.MenuChosen, 0);
  Hold({VK_DOWN});
  UpdateTitle(ctx);
  EXPECT_EQ(game.TitleState.MenuCursor, TitleItem::Option);
  EXPECT_EQ(game.TitleState.OptionsCursor, OptionsRow::Bombs);
}

// End sets the loop's quit request in one frame, without a fade.
TEST_F(TitleScene, EndAsksTheLoopToClose) {
  SkipIntro();
  game.TitleState.MenuCursor = TitleItem::End;
  Hold({VK_RETURN});
  UpdateTitle(ctx);
  EXPECT_EQ(state.QuitRequest, 1);
  EXPECT_EQ(game.TitleState.MenuChosen, 0);
}

// With the music flag cleared, the next menu frame turns the music back on and requests that the
// targets be cleared.
TEST_F(TitleScene, ComingBackFromTheGameRestartsTheMusicAndClearsTheTargets) {
  SkipIntro();
  TheSceneGlobals.TitleMusicOn = 0;  // Start stopped it
  UpdateTitle(ctx);
  EXPECT_EQ(TheSceneGlobals.TitleMusicOn, 1);
  EXPECT_EQ(state.ClearTargetsRequest, 1);
}

}  // namespace
