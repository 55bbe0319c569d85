// The key that silences the game and gives its sound back, heard with the window's other keys
// so that it works in every scene, in play and in the menus alike.
#pragma once

#include "platform/system/Window.h"
#include "sound/SoundLevels.h"

// M: no game key uses it.
inline constexpr int kMuteKey = 'M';

// Mutes or unmutes when the key pressed is the mute key on its own (Ctrl+Shift combinations
// belong to the window's menu); true when it did. The levels are kept either way.
inline bool RunMuteKey(SoundLevels& levels, const WindowEvent& key) {
  if (key.kind != WindowEvent::KeyDown || key.virtualKey != kMuteKey || key.control) return false;
  levels.muted = !levels.muted;
  return true;
}
