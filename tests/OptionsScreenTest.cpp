#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/OptionsScreen.h"
#include "scenes/TitleScene.h"

namespace {

struct OptionKeyCase {
  const char* what;
  int row, key, lives, bombs;
  int expectedRow, expectedLives, expectedBombs, expectedOpen;
};

class OptionKeys : public SceneTest, public ::testing::WithParamInterface<OptionKeyCase> {};

TEST_P(OptionKeys, EachKeyMovesTheCursorOrAValueWithinItsBounds) {
  const OptionKeyCase& c = GetParam();
  game.TitleState.OptionsOpen = 1;
  game.TitleState.OptionsCursor = c.row;
  state.StartLives = c.lives;
  state.StartBombs = c.bombs;
  state.Lives = state.BombStock = -7;
  Hold({c.key});
  OptionsInput(ctx);
  EXPECT_EQ(game.TitleState.OptionsCursor, c.expectedRow) << c.what;
  EXPECT_EQ(state.StartLives, c.expectedLives) << c.what;
  EXPECT_EQ(state.StartBombs, c.expectedBombs) << c.what;
  EXPECT_EQ(game.TitleState.OptionsOpen, c.expectedOpen) << c.what;
  // Only closing copies the values into the game.
  EXPECT_EQ(state.Lives, c.expectedOpen == 1 ? -7 : c.expectedLives) << c.what;
  EXPECT_EQ(state.BombStock, c.expectedOpen == 1 ? -7 : c.expectedBombs) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionKeys,
    ::testing::Values(
        OptionKeyCase{"Up from the top row wraps to the button", 0, VK_UP, 3, 3, 2, 3, 3, 1},
        OptionKeyCase{"Up from the button", 2, VK_UP, 3, 3, 1, 3, 3, 1},
        OptionKeyCase{"Down from the button wraps to the top", 2, VK_DOWN, 3, 3, 0, 3, 3, 1},
        OptionKeyCase{"Down from the lives", 0, VK_DOWN, 3, 3, 1, 3, 3, 1},
        OptionKeyCase{"Left takes a life", 0, VK_LEFT, 3, 3, 0, 2, 3, 1},
        OptionKeyCase{"never below one life", 0, VK_LEFT, 1, 3, 0, 1, 3, 1},
        OptionKeyCase{"Right adds a life", 0, VK_RIGHT, 4, 3, 0, 5, 3, 1},
        OptionKeyCase{"never above five lives", 0, VK_RIGHT, 5, 3, 0, 5, 3, 1},
        OptionKeyCase{"Left takes a bomb", 1, VK_LEFT, 3, 1, 1, 3, 0, 1},
        OptionKeyCase{"never below no bombs", 1, VK_LEFT, 3, 0, 1, 3, 0, 1},
        OptionKeyCase{"Right adds a bomb", 1, VK_RIGHT, 3, 4, 1, 3, 5, 1},
        OptionKeyCase{"never above five bombs", 1, VK_RIGHT, 3, 5, 1, 3, 5, 1},
        OptionKeyCase{"Left on the button does nothing", 2, VK_LEFT, 3, 3, 2, 3, 3, 1},
        OptionKeyCase{"Right on the button does nothing", 2, VK_RIGHT, 3, 3, 2, 3, 3, 1},
        OptionKeyCase{"Enter on the lives does nothing", 0, VK_RETURN, 3, 3, 0, 3, 3, 1},
        OptionKeyCase{"Enter on the bombs does nothing", 1, VK_RETURN, 3, 3, 1, 3, 3, 1},
        OptionKeyCase{"Enter on the button closes", 2, VK_RETURN, 3, 3, 0, 3, 3, 0}));

TEST_F(SceneTest, ClosingCopiesTheValuesIntoTheGameAtOnce) {
  game.TitleState.OptionsOpen = 1;
  game.TitleState.OptionsCursor = 2;
  state.StartLives = 5;
  state.StartBombs = 0;
  state.Lives = 3;
  state.BombStock = 3;
  Hold({VK_RETURN});
  OptionsInput(ctx);
  EXPECT_EQ(game.TitleState.OptionsOpen, 0);
  EXPECT_EQ(game.TitleState.OptionsCursor, 0);
  EXPECT_EQ(state.Lives, 5);
  EXPECT_EQ(state.BombStock, 0);
}

TEST_F(SceneTest, WhileTheScreenIsOpenTheTitleCursorStays) {
  SkipIntro();
  game.TitleState.OptionsOpen = 1;
  Hold({VK_DOWN});
  UpdateTitle(ctx);
  EXPECT_EQ(game.TitleState.MenuCursor, 0);
  EXPECT_EQ(game.TitleState.OptionsCursor, 1);
}

TEST(OptionsScreen, TheContinueCostIsHalfTheLivesAndBombsInHundredsShownTimesAHundred) {
  const struct {
    int lives, bombs, cost;
    const char* text;
  } cases[] = {{5, 5, 50000, "【スコア-50000】"},
               {1, 0, 5000, "【スコア-5000】"},
               {3, 3, 30000, "【スコア-30000】"},
               {2, 1, 15000, "【スコア-15000】"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ContinueCost(c.lives, c.bombs), c.cost) << c.lives << "+" << c.bombs;
    EXPECT_EQ(ContinueCostText(c.lives, c.bombs), c.text);
  }
  EXPECT_EQ(LivesText(4), "【4】機");
  EXPECT_EQ(BombsText(0), "【0】個");
}

}  // namespace
