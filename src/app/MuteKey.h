// The key that silences the game and gives its sound back, heard with the window's other keys
// so that it works in every scene, in play and in the menus alike.
#pragma once

#include "platform/system/Window.h"
#include "sound/SoundLevels.h"

// M on its own (Ctrl+Shift combinations belong to the window's menu); no game key may stand on it.
bool IsMuteKey(const WindowEvent& key);
// Mutes or unmutes when the key pressed is the mute key; true when it did. The levels are kept
// either way.
bool RunMuteKey(SoundLevels& levels, const WindowEvent& key);
