// The keys of the game the player can move: each is one key of the keyboard (by its place on the
// keyboard, an SDL scancode, so that the layout does not matter) and one button of a pad. The
// game itself only ever sees the virtual key each stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Gamepad.h"
#include "platform/system/Keyboard.h"

enum class GameKey : std::int32_t {
  Up = 0,
  Down = 1,
  Left = 2,
  Right = 3,
  Shot = 4,
  Missile = 5,
  Laser = 6,
  Bomb = 7,
  Pause = 8,
  Choose = 9,
};
inline constexpr int kGameKeyCount = 10;

struct GameKeyInfo {
  const char* name;  // the settings file's word and the key page's label
  int virtualKey;
  int defaultScancode;
  int defaultPadButton;
};

const GameKeyInfo& InfoOf(GameKey key);

// No member starts itself: the shared state holding these starts all zero, as every record of
// the game does, and the game's start-up gives it DefaultKeyBindings().
struct KeyBindings {
  std::int32_t scancodes[kGameKeyCount];
  std::int32_t padButtons[kGameKeyCount];

  bool operator==(const KeyBindings&) const = default;
};

KeyBindings DefaultKeyBindings();

template <typename Visit>
void VisitKeyBindings(KeyBindings& bindings, Visit&& visit) {
  visit("scancodes", bindings.scancodes);
  visit("padButtons", bindings.padButtons);
}

enum class BindingKind { Keyboard, Pad };

// Whether the game reads both keys on one screen, so that one key cannot stand for both. The
// choosing key is read only in the menus and the weapons and the pause only in play: those may
// share a key, as the pad's A both fires and chooses.
bool ReadTogether(GameKey a, GameKey b);

// Puts `key` on the keyboard key or pad button `code`. When a key read together with it is
// already there, the two swap: every game key on `code` goes to the one `key` had, and every
// game key there comes to `code`, so that keys sharing a button (A fires and chooses) move as one
// and no key is lost.
void Rebind(KeyBindings& bindings, GameKey key, BindingKind kind, int code);

// The tables the keyboard and the pads are read with. Beside the bindings, the keypad's Enter
// chooses, the left stick moves, the right trigger drops a bomb and the pausing button chooses,
// each as long as its key or button stands for nothing read together with it.
std::vector<KeyboardBinding> KeyboardTableOf(const KeyBindings& bindings);
PadBindings PadTableOf(const KeyBindings& bindings);

// A keyboard key as the key page shows it: SDL's name in capitals, at most 10 letters ("LEFT",
// "KP ENTER", "R SHIFT"); "-" for none.
std::string KeyLabel(int scancode);
// A pad button as the key page shows it ("A", "START", "RB", "D-UP"); "-" for none.
std::string PadButtonLabel(int button);
