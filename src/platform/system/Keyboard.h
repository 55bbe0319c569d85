// The keyboard as the game polls it: a 256-byte snapshot indexed by virtual-key code, bit 0x80
// set for a key that is down, by the keyboard or by a pad (platform/system/Gamepad). Keys are seen
// only while the game's window has the focus.
#pragma once

#include <cstdint>
#include <vector>

class Window;

void GetKeyboardState(std::uint8_t (&state)[256], const Window& window);

// A key of the keyboard, by its place (an SDL scancode), and the virtual key it holds down.
struct KeyboardBinding {
  int scancode;
  int virtualKey;
};
// From now on the virtual keys the table names are held down by their rows' keys only; every
// other key holds its own virtual key as ever. An empty table gives every key its own.
void UseKeyboardBindings(std::vector<KeyboardBinding> table);
// Sets bit 0x80 of the virtual keys held by the scancodes down (SDL's keyboard state, `count`
// scancodes long), through the bindings.
void HoldKeysOfScancodes(const std::uint8_t* scancodesDown, int count, std::uint8_t (&state)[256]);

// Virtual-key code of an SDL scancode, or 0 for keys the game has no code for.
int VirtualKeyFromScancode(int scancode);
// The first scancode with that virtual-key code, or 0 (SDL's unknown key).
int ScancodeFromVirtualKey(int virtualKey);
// From now on a key is seen as up until it has once been seen released: the key that closed a
// box or a menu does not also reach the game.
void IgnoreHeldKeys();
// Makes GetKeyboardState copy this snapshot instead of reading the keyboard (the headless
// runner's key scripts); null goes back to the keyboard.
void UseScriptedKeyboard(const std::uint8_t* state);
// Makes GetKeyboardState give exactly this snapshot, pads and held keys left out, until null: a
// frame's keys read once at its start, or a replay's.
void UseFrameKeys(const std::uint8_t* state);
