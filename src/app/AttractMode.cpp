/*
 * Counts the frames the live title menu spends with no key down and, once the count reaches
 * kIdleFramesBeforeDemo, starts the next demo. WatchTitleForDemo runs before each scene frame. Any
 * break in the wait sets the count back to zero: demos off, a replay playing, another screen or a
 * key. Each start reads the demo folder afresh and takes the demos in turn by nextDemo.
 */
#include "app/AttractMode.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "app/App.h"
#include "game/Game.h"
#include "platform/system/Keyboard.h"
#include "scenes/TitleScene.h"

namespace {

bool NoKeyDown(App& app) {
  std::uint8_t keys[256];
  GetKeyboardState(keys, app.window);
  // A key is down when the high bit of its byte is set.
  return std::none_of(std::begin(keys), std::end(keys), [](std::uint8_t k) { return k & 0x80; });
}

std::vector<std::filesystem::path> ReplayFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives no files instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".replay") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<Replay> ReadDemo(const std::filesystem::path& file) {
  std::string error;
  std::optional<Replay> replay = ReadReplayFile(file, error);
  if (!replay) {
    std::fprintf(stderr, "orvante: the demo %s is left out: %s\n", file.string().c_str(),
                 error.c_str());
  }
  return replay;
}

void StartNextDemo(App& app) {
  AttractMode& attract = app.attract;
  const std::vector<Replay> demos = ReadDemoReplays(attract.folder);
  if (demos.empty()) return;
  // nextDemo only grows and the remainder picks the turn: with 3 demos and nextDemo at 4, demos[1]
  // plays and nextDemo becomes 5.
  StartReplay(app, demos[attract.nextDemo++ % demos.size()], Showing::Demo);
}

}  // namespace

std::vector<Replay> ReadDemoReplays(const std::filesystem::path& folder) {
  std::vector<Replay> demos;
  for (const auto& file : ReplayFilesIn(folder)) {
    if (auto replay = ReadDemo(file)) demos.push_back(std::move(*replay));
  }
  return demos;
}

void WatchTitleForDemo(App& app) {
  AttractMode& attract = app.attract;
  if (!attract.on || app.replays.playback || !OnLiveTitleMenu(app.state, app.game.TitleState) ||
      !NoKeyDown(app)) {
    attract.idleFrames = 0;
    return;
  }
  if (++attract.idleFrames < kIdleFramesBeforeDemo) return;
  attract.idleFrames = 0;
  StartNextDemo(app);
}
