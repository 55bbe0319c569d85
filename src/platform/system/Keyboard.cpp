#include "platform/system/Keyboard.h"

#include <SDL.h>

#include <cstring>
#include <utility>

#include "platform/system/Gamepad.h"
#include "platform/system/VirtualKeys.h"
#include "platform/system/Window.h"

int VirtualKeyFromScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return VK_A + (scancode - SDL_SCANCODE_A);
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return VK_0 + 1 + (scancode - SDL_SCANCODE_1);
  }
  switch (scancode) {
    case SDL_SCANCODE_0: return VK_0;
    case SDL_SCANCODE_RETURN: return VK_RETURN;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_LSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL: return VK_CONTROL;
    case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    default: return 0;
  }
}

int ScancodeFromVirtualKey(int virtualKey) {
  for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (VirtualKeyFromScancode(scancode) == virtualKey) return scancode;
  }
  return 0;
}

namespace {

const std::uint8_t* scripted = nullptr;
const std::uint8_t* frameKeys = nullptr;
std::vector<KeyboardBinding> bindings;
// The virtual keys the bindings name: no key holds them but through a binding.
bool bound[256] = {};

void PressKey(int scancode, std::uint8_t (&state)[256]) {
  const int own = VirtualKeyFromScancode(scancode);
  if (own != 0 && !bound[own]) state[own] = 0x80;
  for (const KeyboardBinding& binding : bindings) {
    if (binding.scancode == scancode) state[binding.virtualKey] = 0x80;
  }
}
// Keys not yet seen up since a box or a menu closed: they count as up until they are let go.
bool ignored[256] = {};

// False when the keys cannot be seen (another window has the focus): all are then up. The pads'
// keys are held down in the same snapshot; a scripted run stands for a player at the window, with
// the pads it plugs in.
bool ReadKeys(std::uint8_t (&state)[256], const Window& window) {
  if (scripted) {
    std::memcpy(state, scripted, sizeof state);
    AddGamepadKeys(state);
    return true;
  }
  std::memset(state, 0, sizeof state);
  if (!window.HasFocus()) return false;
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  HoldKeysOfScancodes(keys, count, state);
  AddGamepadKeys(state);
  return true;
}

}  // namespace

void HoldKeysOfScancodes(const std::uint8_t* scancodesDown, int count, std::uint8_t (&state)[256]) {
  for (int scancode = 0; scancode < count; ++scancode) {
    if (scancodesDown[scancode]) PressKey(scancode, state);
  }
}

void UseScriptedKeyboard(const std::uint8_t* state) { scripted = state; }

void UseFrameKeys(const std::uint8_t* state) { frameKeys = state; }

void UseKeyboardBindings(std::vector<KeyboardBinding> table) {
  std::erase_if(table, [](const KeyboardBinding& b) {
    return b.scancode <= 0 || b.scancode >= SDL_NUM_SCANCODES || b.virtualKey <= 0 ||
           b.virtualKey > 255;
  });
  bindings = std::move(table);
  for (bool& key : bound) key = false;
  for (const KeyboardBinding& binding : bindings) bound[binding.virtualKey] = true;
}

// Every key, not only those down now: a box of the system takes the focus, and a key that
// closed it shows up as down again only once the focus is back.
void IgnoreHeldKeys() {
  for (bool& key : ignored) key = true;
}

void GetKeyboardState(std::uint8_t (&state)[256], const Window& window) {
  if (frameKeys) {
    std::memcpy(state, frameKeys, sizeof state);
    return;
  }
  if (!ReadKeys(state, window)) return;
  for (int vk = 0; vk < 256; ++vk) {
    if (!ignored[vk]) continue;
    if (state[vk] & 0x80) {
      state[vk] = 0;
    } else {
      ignored[vk] = false;
    }
  }
}
