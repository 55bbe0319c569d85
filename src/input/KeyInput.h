// The keyboard as each scene reads it: a snapshot taken at the start of the scene's own key
// handling, and one hold counter per key for the press-and-repeat test.
#pragma once

#include <cstdint>

class Window;

struct KeyInput {
  std::uint8_t KeyState[256];      // bit 0x80 set = key down
  std::int32_t HoldCounters[256];  // frames left until a held key counts again; 0 = at once

  void Refresh(const Window& window);
  bool KeyDown(int virtualKey) const;
  // True on the first call that sees the key down, then every n + 1 calls while it stays down;
  // releasing the key rearms it at once. The counter only moves when this is called for the key.
  bool KeyTriggered(std::uint16_t virtualKey, int n);
};
