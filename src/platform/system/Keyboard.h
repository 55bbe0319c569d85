// The keyboard as the game polls it: a 256-byte snapshot indexed by virtual-key code, bit 0x80
// set for a key that is down, by the keyboard or by a pad (platform/system/Gamepad). Keys are seen
// only while the game's window has the focus.
#pragma once

#include <cstdint>

class Window;

void GetKeyboardState(std::uint8_t (&state)[256], const Window& window);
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
