// When a presented picture reaches the screen: the display refreshes at its own rate, and a swap
// either waits for the next vertical blank or shows the picture at once, tearing. The main loop
// reads the refresh rate and chooses the wait; the swap itself is the device's Present.
#pragma once

struct SDL_Window;

// What a swap waits for: nothing (swap interval 0), the next vertical blank (1), or the next
// vertical blank unless the swap is already late for it, when it tears rather than wait (-1).
enum class SwapWait { None, Vblank, VblankUnlessLate };

class PresentClock {
 public:
  virtual ~PresentClock() = default;
  // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
  virtual double RefreshHz() = 0;
  // Asks the swaps to wait so from now on; gives the wait the driver granted, which is less than
  // the one asked for where the driver refuses it.
  virtual SwapWait UseSwapWait(SwapWait wanted) = 0;
};

// The window's display as SDL knows it, and the swap interval of its OpenGL context, which must
// be current.
class SdlPresentClock final : public PresentClock {
 public:
  explicit SdlPresentClock(SDL_Window* window) : window_(window) {}
  double RefreshHz() override;
  SwapWait UseSwapWait(SwapWait wanted) override;

 private:
  SDL_Window* window_;
};
