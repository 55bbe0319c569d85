// Windows virtual-key codes, the indices of the game's 256-byte keyboard snapshot.
#pragma once

enum VirtualKey : int {
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_0 = 48,
  VK_A = 65,
  VK_Z = 90,
};

// The virtual key of a letter key ('Z' → VK_Z).
constexpr int LetterKey(char letter) { return VK_A + (letter - 'A'); }

// Name of a key as the headless runner's key scripts spell it ("UP", "RETURN", "Z"), or -1.
int VirtualKeyFromName(const char* name);
