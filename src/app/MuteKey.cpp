/*
 * Hears M without Ctrl as the mute key and flips the muted flag in the sound levels.
 */
#include "app/MuteKey.h"

bool IsMuteKey(const WindowEvent& key) {
  return key.kind == WindowEvent::KeyDown && key.scancode == SDL_SCANCODE_M && !key.control;
}

bool RunMuteKey(SoundLevels& levels, const WindowEvent& key) {
  if (!IsMuteKey(key)) return false;
  levels.muted = !levels.muted;
  return true;
}
