#include "app/MainLoop.h"

namespace {

// The scene has presented its step once; at 120 Hz it is presented once more, so that every step
// is shown for two refreshes.
void ShowForItsRefreshes(LoopParts& loop, std::uint32_t t0) {
  for (int shown = 1; shown < loop.pacer.Plan().refreshesPerStep; ++shown) {
    if (*loop.deviceLost || loop.pacer.HadItsRefreshes(loop.clock->Now() - t0)) return;
    loop.showAgain();
  }
}

}  // namespace

LoopPass RunLoopPass(LoopParts& loop) {
  WindowEvent event;
  if (loop.pollEvent(event)) {
    if (event.kind == WindowEvent::Quit) return LoopPass::Quit;
    loop.handleEvent(event);
    return LoopPass::Event;
  }

  if (*loop.deviceLost) {
    if (loop.restoreDevice() != 0) return LoopPass::StillLost;
    *loop.deviceLost = 0;
  }

  const bool held = loop.framesHeld && loop.framesHeld();
  const std::uint32_t t0 = loop.clock->Now();
  if (held) {
    loop.showAgain();
  } else {
    loop.runScene();
  }
  ShowForItsRefreshes(loop, t0);
  const std::uint32_t t1 = loop.clock->Now();

  if (!held && *loop.quitRequest == 1) {
    loop.destroyWindow();
    *loop.quitRequest = 0;
  }

  // Unsigned, so a clock that wraps between t0 and t1 still gives the time taken. A slow frame
  // is followed at once by the next: the game slows down rather than skipping.
  const std::uint32_t restMs = loop.pacer.RestMs(t1 - t0);
  if (restMs > 0) loop.clock->Sleep(restMs);
  return held ? LoopPass::Held : LoopPass::Frame;
}
