/*
 * Compares two 256-entry keyboard snapshots by their 0x80 bit and pushes an SDL key-down or key-up
 * event for each key whose bit changed, in virtual-key order. The modifiers come from the after
 * snapshot, so a Control pressed in the same frame as L already modifies L's event. Events get
 * window id 0 when there is no window.
 */
#include "KeyEvents.h"

#include "platform/system/Keyboard.h"
#include "platform/system/VirtualKeys.h"

void PushKeyChanges(const std::uint8_t (&before)[256], const std::uint8_t (&after)[256],
                    SDL_Window* window) {
  Uint16 modifiers = KMOD_NONE;
  if (after[VK_CONTROL] & 0x80) modifiers |= KMOD_LCTRL;
  if (after[VK_SHIFT] & 0x80) modifiers |= KMOD_LSHIFT;
  for (int vk = 0; vk < 256; ++vk) {
    const bool down = (after[vk] & 0x80) != 0;
    if (down == ((before[vk] & 0x80) != 0)) continue;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window ? SDL_GetWindowID(window) : 0;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(ScancodeFromVirtualKey(vk));
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }
}
