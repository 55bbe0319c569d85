// The game keys' bindings: moving a key (a free one, a swap, a shared pad button), the tables the
// keyboard and the pads are read with, and the names the key page shows.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "input/GameKeys.h"
#include "platform/system/VirtualKeys.h"

namespace {

using K = GameKey;
// The virtual-key codes of the shot and the missile. Letter keys use their capital letter's
// character code, so the keyboard cases below can compare held keys against 'Z', 'X' and 'Q'
// directly.
constexpr int kShotKey = 'Z', kMissileKey = 'X';

// Returns a reference into the scancode array or the pad button array, whichever the kind picks,
// indexed by the game key's position. The tests can then read or overwrite one binding of either
// kind with the same call. Any kind other than Keyboard selects padButtons.
std::int32_t& Code(KeyBindings& b, BindingKind kind, GameKey key) {
  return (kind == BindingKind::Keyboard ? b.scancodes : b.padButtons)[static_cast<int>(key)];
}

// One rebinding row: the game key that moves, the kind of binding it moves in, and the code it
// moves to. An empty changed map means the move must leave every binding exactly as a new game has
// it.
struct RebindCase {
  const char* what;
  BindingKind kind;
  GameKey key;
  int code;
  std::map<GameKey, int> changed;  // every code that differs from a new game's afterwards
};

class RebindTable : public ::testing::TestWithParam<RebindCase> {};

// Builds the expected table by writing only c.changed over a fresh default table. It then compares
// every game key, so a key the move changed but the row does not list also fails. The other kind's
// array in expected is never written, so the second loop checks it against plain defaults.
TEST_P(RebindTable, MovesTheKeyAndSwapsOnlyWhereTwoKeysWouldClash) {
  const RebindCase& c = GetParam();
  KeyBindings bindings = DefaultKeyBindings();
  Rebind(bindings, c.key, c.kind, c.code);
  KeyBindings expected = DefaultKeyBindings();
  for (const auto& [key, code] : c.changed) Code(expected, c.kind, key) = code;
  for (int index = 0; index < kGameKeyCount; ++index) {
    const GameKey key = static_cast<GameKey>(index);
    EXPECT_EQ(Code(bindings, c.kind, key), Code(expected, c.kind, key))
        << c.what << ": " << InfoOf(key).name;
  }
  // A keyboard move leaves the pad alone, and the other way round.
  const BindingKind other =
      c.kind == BindingKind::Keyboard ? BindingKind::Pad : BindingKind::Keyboard;
  // For a keyboard row this walks padButtons, and for a pad row it walks scancodes; any change
  // there fails the case.
  for (int index = 0; index < kGameKeyCount; ++index) {
    const GameKey key = static_cast<GameKey>(index);
    EXPECT_EQ(Code(bindings, other, key), Code(expected, other, key)) << c.what;
  }
}

constexpr BindingKind kKeys = BindingKind::Keyboard, kPad = BindingKind::Pad;

// The rows show the rule that Rebind keeps. When the target code belongs to a key that is read
// together with the mover, the displaced key takes the mover's old code: Shot onto X sends Missile
// to Z. When two keys share the displaced code, they move as one. On the pad, A carries both Shot
// and Choose, so Up onto A sends both to Up's old button, DPAD_UP. Keys never read together share
// instead: Pause onto Return leaves Choose on Return.
INSTANTIATE_TEST_SUITE_P(
    Cases, RebindTable,
    ::testing::Values(
        RebindCase{"a free key", kKeys, K::Shot, SDL_SCANCODE_A, {{K::Shot, SDL_SCANCODE_A}}},
        RebindCase{"the key it already has", kKeys, K::Bomb, SDL_SCANCODE_D, {}},
        RebindCase{"the missile's key swaps",
                   kKeys,
                   K::Shot,
                   SDL_SCANCODE_X,
                   {{K::Shot, SDL_SCANCODE_X}, {K::Missile, SDL_SCANCODE_Z}}},
        RebindCase{"a direction's key swaps",
                   kKeys,
                   K::Up,
                   SDL_SCANCODE_DOWN,
                   {{K::Up, SDL_SCANCODE_DOWN}, {K::Down, SDL_SCANCODE_UP}}},
        RebindCase{"the pause takes Enter, which it never meets: they share",
                   kKeys,
                   K::Pause,
                   SDL_SCANCODE_RETURN,
                   {{K::Pause, SDL_SCANCODE_RETURN}}},
        RebindCase{"choosing takes a direction's key: they swap",
                   kKeys,
                   K::Choose,
                   SDL_SCANCODE_LEFT,
                   {{K::Choose, SDL_SCANCODE_LEFT}, {K::Left, SDL_SCANCODE_RETURN}}},
        RebindCase{"a free button",
                   kPad,
                   K::Missile,
                   SDL_CONTROLLER_BUTTON_B,
                   {{K::Missile, SDL_CONTROLLER_BUTTON_B}}},
        RebindCase{"the shot leaves A: choosing stays on it",
                   kPad,
                   K::Shot,
                   SDL_CONTROLLER_BUTTON_B,
                   {{K::Shot, SDL_CONTROLLER_BUTTON_B}}},
        RebindCase{"choosing takes the missile's X, which it never meets: they share",
                   kPad,
                   K::Choose,
                   SDL_CONTROLLER_BUTTON_X,
                   {{K::Choose, SDL_CONTROLLER_BUTTON_X}}},
        RebindCase{"the shot takes the D-pad's up: A's two keys swap with up as one",
                   kPad,
                   K::Shot,
                   SDL_CONTROLLER_BUTTON_DPAD_UP,
                   {{K::Shot, SDL_CONTROLLER_BUTTON_DPAD_UP},
                    {K::Choose, SDL_CONTROLLER_BUTTON_DPAD_UP},
                    {K::Up, SDL_CONTROLLER_BUTTON_A}}},
        RebindCase{"up takes A: the shot and choosing both go to the D-pad's up",
                   kPad,
                   K::Up,
                   SDL_CONTROLLER_BUTTON_A,
                   {{K::Up, SDL_CONTROLLER_BUTTON_A},
                    {K::Shot, SDL_CONTROLLER_BUTTON_DPAD_UP},
                    {K::Choose, SDL_CONTROLLER_BUTTON_DPAD_UP}}},
        RebindCase{"the pause takes A: the shot and choosing go to Start",
                   kPad,
                   K::Pause,
                   SDL_CONTROLLER_BUTTON_A,
                   {{K::Pause, SDL_CONTROLLER_BUTTON_A},
                    {K::Shot, SDL_CONTROLLER_BUTTON_START},
                    {K::Choose, SDL_CONTROLLER_BUTTON_START}}}));

// However many moves the player makes, every game key keeps a key and a button of its own among
// the keys read with it.
TEST(GameKeys, NoMovesEverLeaveTwoKeysReadTogetherOnOneKeyOrAKeyWithout) {
  // A fixed seed makes the 5000 moves the same on every run, so a failure reported at move N can
  // be replayed.
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> keyOf(0, kGameKeyCount - 1), kindOf(0, 1);
  // Scancodes are drawn only from the letter keys A to Z. Pad buttons run from 0 through
  // DPAD_RIGHT.
  std::uniform_int_distribution<int> scancodeOf(SDL_SCANCODE_A, SDL_SCANCODE_Z);
  std::uniform_int_distribution<int> buttonOf(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  KeyBindings bindings = DefaultKeyBindings();
  for (int move = 0; move < 5000; ++move) {
    // kindOf yields 0 or 1. A 1 picks the keyboard, so both kinds are rebound about equally often.
    const BindingKind kind = kindOf(random) ? kKeys : kPad;
    const int code = kind == kKeys ? scancodeOf(random) : buttonOf(random);
    Rebind(bindings, static_cast<GameKey>(keyOf(random)), kind, code);
    // After every move, each key must still hold a scancode other than 0 (SDL_SCANCODE_UNKNOWN).
    // No two keys that ReadTogether reports may share a scancode or a pad button. ASSERT stops at
    // the first clash so one bad move does not flood the output.
    for (int a = 0; a < kGameKeyCount; ++a) {
      EXPECT_NE(bindings.scancodes[a], 0) << "move " << move;
      for (int b = 0; b < kGameKeyCount; ++b) {
        if (!ReadTogether(static_cast<GameKey>(a), static_cast<GameKey>(b))) continue;
        ASSERT_NE(bindings.scancodes[a], bindings.scancodes[b]) << "move " << move;
        ASSERT_NE(bindings.padButtons[a], bindings.padButtons[b]) << "move " << move;
      }
    }
  }
}

// Checks ReadTogether for every ordered pair. A key is never read with itself. A direction is read
// with every other key. Choose is read with nothing but the directions. Every other pair is read
// together. For example, Choose and Pause gives false, Choose and Left gives true, and Shot and
// Pause gives true.
TEST(GameKeys, OnlyChoosingAndThePlayKeysBesideTheDirectionsAreNeverReadTogether) {
  for (int a = 0; a < kGameKeyCount; ++a) {
    for (int b = 0; b < kGameKeyCount; ++b) {
      const GameKey first = static_cast<GameKey>(a), second = static_cast<GameKey>(b);
      // Counts a key as a direction by its index being at most Right's. This holds only while the
      // directions are the first entries of GameKey.
      const bool directions = a <= static_cast<int>(K::Right) || b <= static_cast<int>(K::Right);
      const bool choosing = first == K::Choose || second == K::Choose;
      EXPECT_EQ(ReadTogether(first, second), a != b && (directions || !choosing))
          << InfoOf(first).name << " and " << InfoOf(second).name;
    }
  }
}

// Marks the given scancodes as down in an SDL-style keyboard array and runs it through
// HoldKeysOfScancodes into a 256-entry virtual-key state. It returns every key whose 0x80 bit ends
// up set. The state starts zeroed, so only keys the call sets are counted.
std::set<int> KeysOfScancodes(std::initializer_list<int> down) {
  std::uint8_t scancodes[SDL_NUM_SCANCODES] = {};
  for (int scancode : down) scancodes[scancode] = 1;
  std::uint8_t state[256] = {};
  HoldKeysOfScancodes(scancodes, SDL_NUM_SCANCODES, state);
  std::set<int> held;
  for (int vk = 0; vk < 256; ++vk) {
    if (state[vk] & 0x80) held.insert(vk);
  }
  return held;
}

// One keyboard row: an optional move of one game key's scancode, then the single scancode held
// down, and the set of virtual keys it must hold. When to is 0, moved is ignored.
struct KeyboardCase {
  const char* what;
  GameKey moved;
  int to;  // 0: a new game's bindings
  int down;
  std::set<int> held;
};

class KeyboardTable : public ::testing::TestWithParam<KeyboardCase> {
 protected:
  // Puts an empty table in place of the one the case installed, so one row's moved binding does
  // not stay in effect for the tests that run after it.
  void TearDown() override { UseKeyboardBindings({}); }
};

// The table from KeyboardTableOf is installed process-wide with UseKeyboardBindings before the
// scancode is read. So HoldKeysOfScancodes reads the bindings built for this row.
TEST_P(KeyboardTable, AKeyHoldsTheGameKeysBoundToItAndABoundKeyNoOther) {
  const KeyboardCase& c = GetParam();
  KeyBindings bindings = DefaultKeyBindings();
  if (c.to != 0) Rebind(bindings, c.moved, kKeys, c.to);
  UseKeyboardBindings(KeyboardTableOf(bindings));
  EXPECT_EQ(KeysOfScancodes({c.down}), c.held) << c.what;
}

// The rows pin how the table reads each key. An unbound key holds its own letter. A letter bound
// to the shot holds both kShotKey and itself. A key that lost its game key holds nothing. Keypad
// Enter bound to Up holds only VK_UP and no longer chooses. Return carrying the pause holds
// VK_ESCAPE and still VK_RETURN.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardTable,
    ::testing::Values(
        KeyboardCase{"Z fires", K::Shot, 0, SDL_SCANCODE_Z, {kShotKey}},
        KeyboardCase{"the keypad's Enter chooses", K::Shot, 0, SDL_SCANCODE_KP_ENTER, {VK_RETURN}},
        KeyboardCase{"a key no game key is on is itself", K::Shot, 0, SDL_SCANCODE_Q, {'Q'}},
        KeyboardCase{
            "the shot on A: A fires", K::Shot, SDL_SCANCODE_A, SDL_SCANCODE_A, {kShotKey, 'A'}},
        KeyboardCase{
            "the shot on A: Z no longer does", K::Shot, SDL_SCANCODE_A, SDL_SCANCODE_Z, {}},
        KeyboardCase{"the shot on X: Z is the missile's",
                     K::Shot,
                     SDL_SCANCODE_X,
                     SDL_SCANCODE_Z,
                     {kMissileKey}},
        KeyboardCase{"up on the keypad's Enter: it no longer chooses",
                     K::Up,
                     SDL_SCANCODE_KP_ENTER,
                     SDL_SCANCODE_KP_ENTER,
                     {VK_UP}},
        KeyboardCase{"the pause on Enter: Enter pauses and chooses",
                     K::Pause,
                     SDL_SCANCODE_RETURN,
                     SDL_SCANCODE_RETURN,
                     {VK_ESCAPE, VK_RETURN}}));

// With the pause moved from Start to B, the table gives B both VK_ESCAPE and VK_RETURN, so the
// pausing button also chooses, and Start holds nothing. The left stick and the right trigger are
// not pad buttons, and they keep their fixed keys whatever the button bindings are.
TEST(GameKeys, ThePadTableFollowsTheButtonsAndKeepsTheStickAndTrigger) {
  KeyBindings bindings = DefaultKeyBindings();
  Rebind(bindings, K::Pause, kPad, SDL_CONTROLLER_BUTTON_B);
  const PadBindings table = PadTableOf(bindings);
  auto held = [&](PadReading pad) {
    std::uint8_t state[256] = {};
    table.PressKeys(pad, state);
    std::set<int> keys;
    for (int vk = 0; vk < 256; ++vk) {
      if (state[vk] & 0x80) keys.insert(vk);
    }
    return keys;
  };
  PadReading b, start, stick, trigger;
  b.buttons[SDL_CONTROLLER_BUTTON_B] = true;
  start.buttons[SDL_CONTROLLER_BUTTON_START] = true;
  stick.axes[SDL_CONTROLLER_AXIS_LEFTX] = -30000;
  trigger.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 30000;
  EXPECT_EQ(held(b), (std::set<int>{VK_ESCAPE, VK_RETURN})) << "the pausing button chooses";
  EXPECT_EQ(held(start), std::set<int>{}) << "Start is free";
  EXPECT_EQ(held(stick), std::set<int>{VK_LEFT});
  EXPECT_EQ(held(trigger), std::set<int>{'D'});
}

// Before the game's first frame hands the pads its bindings, they play with their own defaults:
// a new game's bindings must read every control the same way.
TEST(GameKeys, ANewGamesPadTableIsThePadsOwnDefault) {
  // Compares the two tables' complete 256-byte key states, one button at a time, then each axis at
  // both int16 extremes. An extra or a missing key in either table fails the comparison.
  const PadBindings fromGame = PadTableOf(DefaultKeyBindings());
  const PadBindings padsOwn = PadBindings::Defaults();
  const auto held = [](const PadBindings& table, const PadReading& pad) {
    std::uint8_t state[256] = {};
    table.PressKeys(pad, state);
    return std::vector<std::uint8_t>(std::begin(state), std::end(state));
  };
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    PadReading pad;
    pad.buttons[button] = true;
    EXPECT_EQ(held(fromGame, pad), held(padsOwn, pad)) << "button " << button;
  }
  for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
    for (const int value : {-32768, 32767}) {
      PadReading pad;
      pad.axes[axis] = static_cast<std::int16_t>(value);
      EXPECT_EQ(held(fromGame, pad), held(padsOwn, pad)) << "axis " << axis << " at " << value;
    }
  }
}

// KeyLabel gives the short names the key page shows, and "-" for SDL_SCANCODE_UNKNOWN.
// PadButtonLabel gives "-" for anything outside the button range: BUTTON_MAX and -1 both get it.
TEST(GameKeys, TheKeyPageNamesKeysAndButtonsShortly) {
  const std::pair<int, const char*> keys[] = {{SDL_SCANCODE_Z, "Z"},
                                              {SDL_SCANCODE_LEFT, "LEFT"},
                                              {SDL_SCANCODE_KP_ENTER, "KP ENTER"},
                                              {SDL_SCANCODE_RSHIFT, "R SHIFT"},
                                              {SDL_SCANCODE_RETURN, "RETURN"},
                                              {SDL_SCANCODE_UNKNOWN, "-"}};
  for (const auto& [scancode, label] : keys) EXPECT_EQ(KeyLabel(scancode), label) << label;
  const std::pair<int, const char*> buttons[] = {{SDL_CONTROLLER_BUTTON_A, "A"},
                                                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
                                                 {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-RIGHT"},
                                                 {SDL_CONTROLLER_BUTTON_MAX, "-"},
                                                 {-1, "-"}};
  for (const auto& [button, label] : buttons) EXPECT_EQ(PadButtonLabel(button), label) << label;
}

}  // namespace
