// Scripted keys as the window sees real ones: every key that goes down or up between two frames
// of the script becomes a key event in the window's queue, with Control and Shift as modifiers
// when the script holds them, so that the window's accelerators can be scripted too.
#pragma once

#include <SDL.h>

#include <cstdint>

void PushKeyChanges(const std::uint8_t (&before)[256], const std::uint8_t (&after)[256],
                    SDL_Window* window);
