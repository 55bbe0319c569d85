#include "app/MainLoop.h"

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
    loop.showHeld();
  } else {
    loop.runScene();
  }
  const std::uint32_t t1 = loop.clock->Now();

  if (!held && *loop.quitRequest == 1) {
    loop.destroyWindow();
    *loop.quitRequest = 0;
  }

  // Unsigned, so a clock that wraps between t0 and t1 still gives the time taken. A slow frame
  // is followed at once by the next: the game slows down rather than skipping.
  const std::uint32_t elapsed = t1 - t0;
  if (elapsed < kFrameMs) loop.clock->Sleep(kFrameMs - elapsed);
  return held ? LoopPass::Held : LoopPass::Frame;
}
