#include "platform/system/PresentClock.h"

#include <SDL.h>

double SdlPresentClock::RefreshHz() {
  // A window, or a full screen on the desktop's own mode, is shown at the display's current mode.
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode{};
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

SwapWait SdlPresentClock::UseSwapWait(SwapWait wanted) {
  // Adaptive swaps need a driver extension; without it the swap waits as it does with vsync on.
  if (wanted == SwapWait::VblankUnlessLate) {
    if (SDL_GL_SetSwapInterval(-1) == 0) return wanted;
    wanted = SwapWait::Vblank;
  }
  if (wanted == SwapWait::Vblank && SDL_GL_SetSwapInterval(1) == 0) return wanted;
  // A driver that cannot set an interval at all (Xvfb's) swaps at once.
  SDL_GL_SetSwapInterval(0);
  return SwapWait::None;
}
