// One pass of the main loop, shared by the game and the headless runner: a waiting event is
// handled before anything else; a lost device is restored before any frame; a frame runs the
// current scene, which presents its picture, and the pacer decides the rest: the same picture
// presented again until the step has had its refreshes, then a sleep that keeps the pace. While
// a menu or a box of the window is open no scene runs: the pass shows the last picture again
// under it, paced the same way.
#pragma once

#include <functional>

#include "app/Pacing.h"
#include "platform/system/Clock.h"
#include "platform/system/Window.h"

struct LoopParts {
  std::function<bool(WindowEvent&)> pollEvent;          // one waiting event, if any
  std::function<void(const WindowEvent&)> handleEvent;  // the window procedure
  int* deviceLost;
  std::function<int()> restoreDevice;  // 0 = usable again
  std::function<void()> runScene;      // the frame routine of the current scene
  std::function<bool()> framesHeld;    // a menu or a box is open (none: never)
  // The last picture presented again, with the menu or box over it while one is open.
  std::function<void()> showAgain;
  int* quitRequest;
  std::function<void()> destroyWindow;
  Clock* clock;
  Pacer pacer;
};

enum class LoopPass { Quit, Event, StillLost, Frame, Held };

LoopPass RunLoopPass(LoopParts& loop);
