/*
 * Turns the snapshot Refresh takes into held and repeating key presses.
 */
#include "input/KeyInput.h"

#include "platform/system/Keyboard.h"

void KeyInput::Refresh(const Window& window) { GetKeyboardState(KeyState, window); }

bool KeyInput::KeyDown(int virtualKey) const { return (KeyState[virtualKey & 0xFF] & 0x80) != 0; }

bool KeyInput::KeyTriggered(std::uint16_t virtualKey, int n) {
  const int key = virtualKey & 0xFF;
  if (KeyState[key] & 0x80) {
    if (HoldCounters[key] == 0) {
      // With n = 2: true on the first call, false on the next two, true again on the fourth.
      HoldCounters[key] = n;
      return true;
    }
    --HoldCounters[key];
    return false;
  }
  HoldCounters[key] = 0;
  return false;
}
