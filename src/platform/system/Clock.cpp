/*
 * Reads SDL's millisecond ticks and sleeps with SDL_Delay, then spins on the performance counter
 * until the deadline.
 */
#include "platform/system/Clock.h"

#include <SDL.h>

std::uint32_t SystemClock::Now() { return SDL_GetTicks(); }

void SystemClock::Sleep(std::uint32_t ms) {
  if (ms == 0) return;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // The deadline is fixed before the delay, so any delay overshoot is taken out of the spin.
  const Uint64 deadline = SDL_GetPerformanceCounter() + frequency * ms / 1000;
  if (ms > 1) SDL_Delay(ms - 1);
  while (SDL_GetPerformanceCounter() < deadline) {
  }
}
