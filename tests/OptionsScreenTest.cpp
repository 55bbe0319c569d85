/*
 * Tests the options panel's key handling through OptionsInput, and the text helpers it shows. Two
 * parameterised tables set the cursor row, the start lives and bombs and the sound levels, hold
 * one key, run one input step and then check every value, so each case also proves what the key
 * left alone. The cases trace the row order Lives, Bombs, Music, Effects, Keys, Close, with Up and
 * Down wrapping at both ends. Start values reach the live Lives and BombStock only when Enter on
 * Close shuts the panel.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/OptionsScreen.h"
#include "scenes/TitleScene.h"

namespace {

// Short names keep each case in the tables below on one or two lines.
constexpr OptionsRow kLives = OptionsRow::Lives, kBombs = OptionsRow::Bombs,
                     kButton = OptionsRow::Close;

// One key press: the row and values before it, then the row, values and open flag expected after
// it.
struct OptionKeyCase {
  // Streamed with each failed expectation to name the case.
  const char* what;
  OptionsRow row;
  int key, lives, bombs;
  OptionsRow expectedRow;
  // expectedOpen is 1 when the panel should still be open, and 0 once Enter on Close has shut it.
  int expectedLives, expectedBombs, expectedOpen;
};

// gtest builds a fresh fixture for each case, so no case sees the state another left behind.
class OptionKeys : public SceneTest, public ::testing::WithParamInterface<OptionKeyCase> {};

TEST_P(OptionKeys, EachKeyMovesTheCursorOrAValueWithinItsBounds) {
  const OptionKeyCase& c = GetParam();
  // The panel is opened directly, so the held key goes to OptionsInput without passing through the
  // title menu.
  game.TitleState.OptionsOpen = 1;
  game.TitleState.OptionsCursor = c.row;
  state.StartLives = c.lives;
  state.StartBombs = c.bombs;
  // -7 lies outside both ranges the panel allows (lives 1 to 5, bombs 0 to 5), so finding it
  // afterwards proves nothing was copied; the last two checks expect it kept while the panel is
  // open and replaced on closing.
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

// The limits these cases trace: Left at 1 life or 0 bombs, and Right at 5 of either, leave the
// value as it was. Left, Right and Enter do nothing on rows they do not apply to, and Enter on
// Close both closes the panel and returns the cursor to Lives.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionKeys,
    ::testing::Values(
        OptionKeyCase{"Up from the top row wraps to the button", kLives, VK_UP, 3, 3, kButton, 3, 3,
                      1},
        OptionKeyCase{"Up from the button", kButton, VK_UP, 3, 3, OptionsRow::Keys, 3, 3, 1},
        OptionKeyCase{"Up from the keys", OptionsRow::Keys, VK_UP, 3, 3, OptionsRow::Effects, 3, 3,
                      1},
        OptionKeyCase{"Down from the button wraps to the top", kButton, VK_DOWN, 3, 3, kLives, 3, 3,
                      1},
        OptionKeyCase{"Down from the lives", kLives, VK_DOWN, 3, 3, kBombs, 3, 3, 1},
        OptionKeyCase{"Left takes a life", kLives, VK_LEFT, 3, 3, kLives, 2, 3, 1},
        OptionKeyCase{"never below one life", kLives, VK_LEFT, 1, 3, kLives, 1, 3, 1},
        OptionKeyCase{"Right adds a life", kLives, VK_RIGHT, 4, 3, kLives, 5, 3, 1},
        OptionKeyCase{"never above five lives", kLives, VK_RIGHT, 5, 3, kLives, 5, 3, 1},
        OptionKeyCase{"Left takes a bomb", kBombs, VK_LEFT, 3, 1, kBombs, 3, 0, 1},
        OptionKeyCase{"never below no bombs", kBombs, VK_LEFT, 3, 0, kBombs, 3, 0, 1},
        OptionKeyCase{"Right adds a bomb", kBombs, VK_RIGHT, 3, 4, kBombs, 3, 5, 1},
        OptionKeyCase{"never above five bombs", kBombs, VK_RIGHT, 3, 5, kBombs, 3, 5, 1},
        OptionKeyCase{"Left on the button does nothing", kButton, VK_LEFT, 3, 3, kButton, 3, 3, 1},
        OptionKeyCase{"Right on the button does nothing", kButton, VK_RIGHT, 3, 3, kButton, 3, 3,
                      1},
        OptionKeyCase{"Enter on the lives does nothing", kLives, VK_RETURN, 3, 3, kLives, 3, 3, 1},
        OptionKeyCase{"Enter on the bombs does nothing", kBombs, VK_RETURN, 3, 3, kBombs, 3, 3, 1},
        OptionKeyCase{"Enter on the button closes", kButton, VK_RETURN, 3, 3, kLives, 3, 3, 0}));

// Like OptionKeyCase, but the values are sound levels, written as music percent, effect percent
// and the mute flag, in that order.
struct VolumeKeyCase {
  const char* what;
  OptionsRow row;
  int key;
  SoundLevels before;
  OptionsRow expectedRow;
  SoundLevels expected;
};

class VolumeKeys : public SceneTest, public ::testing::WithParamInterface<VolumeKeyCase> {};

TEST_P(VolumeKeys, TheVolumeRowsStepByTenWithinTheirBoundsAndTheCursorPassesThroughThem) {
  const VolumeKeyCase& c = GetParam();
  game.TitleState.OptionsOpen = 1;
  game.TitleState.OptionsCursor = c.row;
  // One life: Left on the lives row changes nothing of its own, so only the volumes could move.
  state.StartLives = kMinStartLives;
  // Bombs start at 3, away from both limits, and are checked unchanged below, which catches a key
  // on a volume row that leaks into them.
  state.StartBombs = 3;
  state.SoundLevels = c.before;
  // A single key is held for the one OptionsInput call that follows.
  Hold({c.key});
  OptionsInput(ctx);
  EXPECT_EQ(game.TitleState.OptionsCursor, c.expectedRow) << c.what;
  EXPECT_EQ(state.SoundLevels.musicPercent, c.expected.musicPercent) << c.what;
  EXPECT_EQ(state.SoundLevels.effectPercent, c.expected.effectPercent) << c.what;
  EXPECT_EQ(state.SoundLevels.muted, c.expected.muted) << c.what;
  // Lives stay at the minimum even in the Left-on-lives case, because the lower limit stops them.
  EXPECT_EQ(state.StartLives, kMinStartLives) << c.what;
  EXPECT_EQ(state.StartBombs, 3) << c.what;
  EXPECT_EQ(game.TitleState.OptionsOpen, 1) << c.what;
}

constexpr OptionsRow kMusic = OptionsRow::Music, kEffects = OptionsRow::Effects;

// Each step is 10 percent, clamped to 0 and 100: from 10, Left gives 0, and from 100, Right stays
// at 100. A step changes only its own level, as with {50, 30} Right on Music giving {60, 30}, and
// it leaves the mute flag as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeKeys,
    ::testing::Values(
        VolumeKeyCase{"Left on the music from 100",
                      kMusic,
                      VK_LEFT,
                      {100, 100, false},
                      kMusic,
                      {90, 100, false}},
        VolumeKeyCase{"Left on the music from 50",
                      kMusic,
                      VK_LEFT,
                      {50, 100, false},
                      kMusic,
                      {40, 100, false}},
        VolumeKeyCase{"Left on the music from 10",
                      kMusic,
                      VK_LEFT,
                      {10, 100, false},
                      kMusic,
                      {0, 100, false}},
        VolumeKeyCase{
            "never below silence", kMusic, VK_LEFT, {0, 100, false}, kMusic, {0, 100, false}},
        VolumeKeyCase{"Right on the music from 0",
                      kMusic,
                      VK_RIGHT,
                      {0, 100, false},
                      kMusic,
                      {10, 100, false}},
        VolumeKeyCase{"Right on the music from 50",
                      kMusic,
                      VK_RIGHT,
                      {50, 30, false},
                      kMusic,
                      {60, 30, false}},
        VolumeKeyCase{
            "never above full", kMusic, VK_RIGHT, {100, 100, false}, kMusic, {100, 100, false}},
        VolumeKeyCase{"Left on the effects from 100",
                      kEffects,
                      VK_LEFT,
                      {100, 100, false},
                      kEffects,
                      {100, 90, false}},
        VolumeKeyCase{"Left on the effects from 10",
                      kEffects,
                      VK_LEFT,
                      {70, 10, false},
                      kEffects,
                      {70, 0, false}},
        VolumeKeyCase{"effects never below silence",
                      kEffects,
                      VK_LEFT,
                      {100, 0, false},
                      kEffects,
                      {100, 0, false}},
        VolumeKeyCase{"Right on the effects from 50",
                      kEffects,
                      VK_RIGHT,
                      {100, 50, false},
                      kEffects,
                      {100, 60, false}},
        VolumeKeyCase{"effects never above full",
                      kEffects,
                      VK_RIGHT,
                      {20, 100, false},
                      kEffects,
                      {20, 100, false}},
        VolumeKeyCase{"a level moves while muted, the mute stays",
                      kMusic,
                      VK_LEFT,
                      {50, 50, true},
                      kMusic,
                      {40, 50, true}},
        VolumeKeyCase{"Left on the lives leaves the volumes",
                      kLives,
                      VK_LEFT,
                      {50, 50, false},
                      kLives,
                      {50, 50, false}},
        VolumeKeyCase{"Right on the button leaves the volumes",
                      kButton,
                      VK_RIGHT,
                      {50, 50, false},
                      kButton,
                      {50, 50, false}},
        VolumeKeyCase{"Enter on a volume row does nothing",
                      kMusic,
                      VK_RETURN,
                      {50, 50, false},
                      kMusic,
                      {50, 50, false}},
        VolumeKeyCase{"Down from the bombs to the music",
                      kBombs,
                      VK_DOWN,
                      {50, 50, false},
                      kMusic,
                      {50, 50, false}},
        VolumeKeyCase{"Down from the music to the effects",
                      kMusic,
                      VK_DOWN,
                      {50, 50, false},
                      kEffects,
                      {50, 50, false}},
        VolumeKeyCase{"Down from the effects to the keys",
                      kEffects,
                      VK_DOWN,
                      {50, 50, false},
                      OptionsRow::Keys,
                      {50, 50, false}},
        VolumeKeyCase{"Up from the music to the bombs",
                      kMusic,
                      VK_UP,
                      {50, 50, false},
                      kBombs,
                      {50, 50, false}}));

// VolumeText writes the bare percentage between the panel's brackets, with no padding.
TEST(OptionsScreen, AVolumeIsShownAsItsPercentage) {
  EXPECT_EQ(VolumeText(0), "【0%】");
  EXPECT_EQ(VolumeText(70), "【70%】");
  EXPECT_EQ(VolumeText(100), "【100%】");
}

// Both values are copied even when a bomb count of 0 replaces 3, and the cursor is left on Lives
// for the next opening.
TEST_F(SceneTest, ClosingCopiesTheValuesIntoTheGameAtOnce) {
  game.TitleState.OptionsOpen = 1;
  game.TitleState.OptionsCursor = OptionsRow::Close;
  state.StartLives = 5;
  state.StartBombs = 0;
  state.Lives = 3;
  state.BombStock = 3;
  Hold({VK_RETURN});
  OptionsInput(ctx);
  EXPECT_EQ(game.TitleState.OptionsOpen, 0);
  EXPECT_EQ(game.TitleState.OptionsCursor, OptionsRow::Lives);
  EXPECT_EQ(state.Lives, 5);
  EXPECT_EQ(state.BombStock, 0);
}

// SkipIntro first takes the title past its intro. With the panel open, UpdateTitle hands the held
// Down to the options cursor, which moves to Bombs, while the title menu cursor stays on Start.
TEST_F(SceneTest, WhileTheScreenIsOpenTheTitleCursorStays) {
  SkipIntro();
  game.TitleState.OptionsOpen = 1;
  Hold({VK_DOWN});
  UpdateTitle(ctx);
  EXPECT_EQ(game.TitleState.MenuCursor, TitleItem::Start);
  EXPECT_EQ(game.TitleState.OptionsCursor, OptionsRow::Bombs);
}

// The cost is 5000 for each life and bomb together: 2 lives and 1 bomb give (2 + 1) × 5000 =
// 15000, shown as 【スコア-15000】.
TEST(OptionsScreen, TheContinueCostIsHalfTheLivesAndBombsInHundredsShownTimesAHundred) {
  const struct {
    int lives, bombs, cost;
    const char* text;
  } cases[] = {{5, 5, 50000, "【スコア-50000】"},
               {1, 0, 5000, "【スコア-5000】"},
               {3, 3, 30000, "【スコア-30000】"},
               {2, 1, 15000, "【スコア-15000】"}};
  for (const auto& c : cases) {
    // The stream names the lives and bombs pair, as in "2+1", when a cost comes out wrong.
    EXPECT_EQ(ContinueCost(c.lives, c.bombs), c.cost) << c.lives << "+" << c.bombs;
    EXPECT_EQ(ContinueCostText(c.lives, c.bombs), c.text);
  }
  // Lives and bombs counts use the same brackets, each followed by its own suffix.
  EXPECT_EQ(LivesText(4), "【4】機");
  EXPECT_EQ(BombsText(0), "【0】個");
}

}  // namespace
