// A message box in a small window of our own, drawn with Dear ImGui in the game's face: what the
// player is asked where the system cannot show its own box. Same texts, same buttons; Enter
// gives the default, Escape or closing the window the escape answer, Y and N answer a yes/no
// question.
#pragma once

#include <optional>

#include "platform/system/MessageBox.h"

// Nothing when no window can be opened for it.
std::optional<BoxAnswer> AskInOwnWindow(const BoxRequest& request);
