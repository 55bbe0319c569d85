// The key page's own keys: moving along its rows, choosing a row, and the key or button that
// answers a waiting row (bound, swapped, or cancelled by Escape).
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "input/GameKeys.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/KeysScreen.h"
#include "scenes/OptionsScreen.h"
#include "scenes/TitleScene.h"

namespace {

// The page's first rows are the game keys in GameKey order, so a cast gives a key's row; Defaults
// follows the last key (Choose) and Close comes last, as the wrap cases below show.
constexpr KeysRow RowOf(GameKey key) { return static_cast<KeysRow>(key); }

struct PageKeyCase {
  const char* what;
  KeysRow row;
  int key;
  KeysRow expectedRow;
  // KeysWaiting and KeysOpen as expected after one call to KeysPageInput.
  int expectedWaiting, expectedOpen;
};

class KeyPageKeys : public SceneTest, public ::testing::WithParamInterface<PageKeyCase> {};

TEST_P(KeyPageKeys, MoveTheCursorOrChooseItsRow) {
  const PageKeyCase& c = GetParam();
  game.TitleState.OptionsOpen = 1;
  game.TitleState.KeysOpen = 1;
  game.TitleState.KeysCursor = c.row;
  // Shot is moved off its default so that a stray reset to the defaults, or any rebind, fails the
  // bindings check at the end.
  state.KeyBindings = DefaultKeyBindings();
  Rebind(state.KeyBindings, GameKey::Shot, BindingKind::Keyboard, SDL_SCANCODE_A);
  const KeyBindings before = state.KeyBindings;
  Hold({c.key});
  KeysPageInput(ctx);
  EXPECT_EQ(game.TitleState.KeysCursor, c.expectedRow) << c.what;
  EXPECT_EQ(game.TitleState.KeysWaiting, c.expectedWaiting) << c.what;
  EXPECT_EQ(game.TitleState.KeysOpen, c.expectedOpen) << c.what;
  EXPECT_EQ(game.TitleState.OptionsOpen, 1) << c.what << ": the options stay under the page";
  EXPECT_TRUE(state.KeyBindings == before) << c.what;
}

// Each case is one press from the given row. Enter on a key row starts the wait without binding,
// and Enter on Close shuts the page and puts the cursor back on the first key.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyPageKeys,
    ::testing::Values(PageKeyCase{"Down from the first key", RowOf(GameKey::Up), VK_DOWN,
                                  RowOf(GameKey::Down), 0, 1},
                      PageKeyCase{"Up from the first key wraps to the button", RowOf(GameKey::Up),
                                  VK_UP, KeysRow::Close, 0, 1},
                      PageKeyCase{"Down from the last key to the defaults", RowOf(GameKey::Choose),
                                  VK_DOWN, KeysRow::Defaults, 0, 1},
                      PageKeyCase{"Down from the button wraps to the first key", KeysRow::Close,
                                  VK_DOWN, RowOf(GameKey::Up), 0, 1},
                      PageKeyCase{"Enter on a key waits for its new key", RowOf(GameKey::Bomb),
                                  VK_RETURN, RowOf(GameKey::Bomb), 1, 1},
                      PageKeyCase{"Enter on the button closes the page", KeysRow::Close, VK_RETURN,
                                  RowOf(GameKey::Up), 0, 0},
                      PageKeyCase{"Left does nothing", RowOf(GameKey::Bomb), VK_LEFT,
                                  RowOf(GameKey::Bomb), 0, 1}));

// Both a keyboard and a pad binding are moved first, so the check shows the defaults row resets
// both tables; the page stays open.
TEST_F(SceneTest, TheDefaultsRowPutsEveryKeyBack) {
  game.TitleState.KeysOpen = 1;
  game.TitleState.KeysCursor = KeysRow::Defaults;
  state.KeyBindings = DefaultKeyBindings();
  Rebind(state.KeyBindings, GameKey::Shot, BindingKind::Keyboard, SDL_SCANCODE_A);
  Rebind(state.KeyBindings, GameKey::Pause, BindingKind::Pad, SDL_CONTROLLER_BUTTON_B);
  Hold({VK_RETURN});
  KeysPageInput(ctx);
  EXPECT_TRUE(state.KeyBindings == DefaultKeyBindings());
  EXPECT_EQ(game.TitleState.KeysOpen, 1);
}

// While a row waits, KeysPageInput neither moves the cursor nor ends the wait; the answer comes
// through TakeKeyForBinding.
TEST_F(SceneTest, AWaitingRowTakesNoneOfThePagesOwnKeys) {
  game.TitleState.KeysOpen = 1;
  game.TitleState.KeysCursor = RowOf(GameKey::Laser);
  game.TitleState.KeysWaiting = 1;
  Hold({VK_DOWN});
  KeysPageInput(ctx);
  EXPECT_EQ(game.TitleState.KeysCursor, RowOf(GameKey::Laser));
  EXPECT_EQ(game.TitleState.KeysWaiting, 1);
}

struct TakenCase {
  const char* what;
  int waiting;
  KeysRow row;
  BindingKind kind;
  int code;
  bool taken;
  // The Shot scancode, Missile scancode and Shot pad button expected afterwards; taken is what
  // TakeKeyForBinding should return.
  int shotKey, missileKey, shotButton;
};

class TakenKey : public SceneTest, public ::testing::WithParamInterface<TakenCase> {};

TEST_P(TakenKey, BindsSwapsOrCancelsAndEndsTheWait) {
  const TakenCase& c = GetParam();
  game.TitleState.KeysCursor = c.row;
  game.TitleState.KeysWaiting = c.waiting;
  state.KeyBindings = DefaultKeyBindings();
  EXPECT_EQ(TakeKeyForBinding(game.TitleState, state.KeyBindings, c.kind, c.code), c.taken)
      << c.what;
  // The wait ends in every case, Escape and the defaults row included.
  EXPECT_EQ(game.TitleState.KeysWaiting, 0) << c.what;
  const auto& b = state.KeyBindings;
  EXPECT_EQ(b.scancodes[static_cast<int>(GameKey::Shot)], c.shotKey) << c.what;
  EXPECT_EQ(b.scancodes[static_cast<int>(GameKey::Missile)], c.missileKey) << c.what;
  EXPECT_EQ(b.padButtons[static_cast<int>(GameKey::Shot)], c.shotButton) << c.what;
}

// Shorthands for the defaults the cases start from: Shot on Z, Missile on X, and Shot's pad button
// A.
constexpr auto kKeys = BindingKind::Keyboard, kPad = BindingKind::Pad;
constexpr KeysRow kShotRow = RowOf(GameKey::Shot);
constexpr int kZ = SDL_SCANCODE_Z, kX = SDL_SCANCODE_X, kA = SDL_CONTROLLER_BUTTON_A;

// Swap: giving Shot the X that Missile holds moves Z to Missile. Escape returns true yet binds
// nothing, while the pad's Back binds like any other button. With no row waiting the key is
// refused (false) and nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakenKey,
    ::testing::Values(
        TakenCase{"a free key is bound", 1, kShotRow, kKeys, SDL_SCANCODE_S, true, SDL_SCANCODE_S,
                  kX, kA},
        TakenCase{"a taken key swaps", 1, kShotRow, kKeys, kX, true, kX, kZ, kA},
        TakenCase{"Escape cancels", 1, kShotRow, kKeys, SDL_SCANCODE_ESCAPE, true, kZ, kX, kA},
        TakenCase{"a pad button binds the pad", 1, kShotRow, kPad, SDL_CONTROLLER_BUTTON_B, true,
                  kZ, kX, SDL_CONTROLLER_BUTTON_B},
        TakenCase{"the pad's Back is a button like any", 1, kShotRow, kPad,
                  SDL_CONTROLLER_BUTTON_BACK, true, kZ, kX, SDL_CONTROLLER_BUTTON_BACK},
        TakenCase{"no row waits: the key is not the page's", 0, kShotRow, kKeys, SDL_SCANCODE_S,
                  false, kZ, kX, kA},
        TakenCase{"the defaults row binds nothing", 1, KeysRow::Defaults, kKeys, SDL_SCANCODE_S,
                  true, kZ, kX, kA}));

// Enter on the options' Keys row opens the page through UpdateTitle. After a frame with nothing
// held, Down moves the page's cursor and leaves the options' cursor, so the title now hands its
// keys to the page.
TEST_F(SceneTest, EnterOnTheKeysRowOpensThePageAndTheTitleThenReadsThePage) {
  SkipIntro();
  game.TitleState.OptionsOpen = 1;
  game.TitleState.OptionsCursor = OptionsRow::Keys;
  Hold({VK_RETURN});
  UpdateTitle(ctx);
  EXPECT_EQ(game.TitleState.KeysOpen, 1);
  Release();
  UpdateTitle(ctx);
  Hold({VK_DOWN});
  UpdateTitle(ctx);
  EXPECT_EQ(game.TitleState.KeysCursor, RowOf(GameKey::Down)) << "the page's cursor moves";
  EXPECT_EQ(game.TitleState.OptionsCursor, OptionsRow::Keys) << "the options' cursor stays";
}

}  // namespace
