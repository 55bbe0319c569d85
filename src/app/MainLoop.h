// One pass of the main loop, shared by the game and the headless runner: a waiting event is
// handled before anything else; a lost device is restored before any frame; a frame runs the
// current scene and sleeps away the rest of its 16 ms. While a menu or a box of the window is
// open no scene runs: the pass shows the last picture again under it, paced the same way.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/system/Clock.h"
#include "platform/system/Window.h"

constexpr std::uint32_t kFrameMs = 16;

struct LoopParts {
  std::function<bool(WindowEvent&)> pollEvent;          // one waiting event, if any
  std::function<void(const WindowEvent&)> handleEvent;  // the window procedure
  int* deviceLost;
  std::function<int()> restoreDevice;  // 0 = usable again
  std::function<void()> runScene;      // the frame routine of the current scene
  std::function<bool()> framesHeld;    // a menu or a box is open (none: never)
  std::function<void()> showHeld;      // the last picture again, with the menu or box over it
  int* quitRequest;
  std::function<void()> destroyWindow;
  Clock* clock;
};

enum class LoopPass { Quit, Event, StillLost, Frame, Held };

LoopPass RunLoopPass(LoopParts& loop);
