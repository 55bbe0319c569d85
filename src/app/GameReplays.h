// Replays around the game scene's frames: every game the player plays is recorded from its first
// frame to its last, and a replay can be played in the player's place, asked for or as the
// title's demo. A recorded frame's keys are read once at its start, so that what the replay holds
// is exactly what the game was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/SharedState.h"
#include "replay/Replay.h"

struct App;

struct ReplayPlayback {
  Replay replay;
  long frame = 0;  // the frames played
  std::size_t nextCheck = 0, nextPause = 0;
  int playerStartLives = 0, playerStartBombs = 0;  // the options', given back at the end
};

struct GameReplays {
  // The game records every game; the headless runner only when asked to.
  bool recordGames = false;
  std::uint32_t startSeed = 0;  // the seed the program started up with
  std::string gameVersion;
  // Where the replay of a game that has ended goes.
  std::function<void(const Replay&)> keep;
  std::optional<ReplayRecorder> recorder;
  long recordedFrames = 0;
  std::optional<ReplayPlayback> playback;
  // The first check value a replay's game did not give again, "frame 300: x recorded …"; empty
  // while it plays the same.
  std::string parting;
  std::uint8_t frameKeys[256] = {};
};

// Plays `replay` from the next frame on, in place of whatever scene runs now.
void StartReplay(App& app, Replay replay, Showing showing);
// Before a scene's frame: a recording ends with its game and starts with the next, a replay that
// has played its last frame (or that the player left) gives the title back, and the frame's keys
// are chosen.
void BeforeSceneFrame(App& app);
// After it: the frame recorded, or the replay's check value compared.
void AfterSceneFrame(App& app);
// The program ends: a game being recorded is kept as far as it was played.
void FinishRecording(App& app);
// The window paused the game (it lost the focus): the replay pauses it there too.
void NoteWindowPause(App& app);
