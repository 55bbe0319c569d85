// The title's demo: when the title menu has waited 30 s without a key, the game plays one of its
// own replays with the HUD marked DEMO, each in its turn, and any key gives the menu back.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "replay/Replay.h"

struct App;

inline constexpr long kIdleFramesBeforeDemo = 1875;  // 30 s of 16 ms frames

struct AttractMode {
  bool on = false;  // the game plays demos; the headless runner when asked to
  std::filesystem::path folder = "Replays";  // the game's own replays, among its assets
  long idleFrames = 0;                       // on the live title menu, without a key
  std::size_t nextDemo = 0;
};

// Before a scene's frame: counts the title menu's frames without a key, and after 30 s of them
// starts the next demo.
void WatchTitleForDemo(App& app);
// The replays in `folder`, in the order of their names; each one the game cannot play is named on
// stderr and left out.
std::vector<Replay> ReadDemoReplays(const std::filesystem::path& folder);
