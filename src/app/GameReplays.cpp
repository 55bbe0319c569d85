#include "app/GameReplays.h"

#include <algorithm>
#include <utility>

#include "app/App.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "platform/system/Keyboard.h"
#include "platform/system/Random.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/SceneGlobals.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"
#include "stage/CloudLayer.h"

namespace {

bool InGame(const App& app) { return app.state.Scene == Scene::Game; }

// The game as the recording's first frame found it: a fresh game with the recorded ship, lives
// and bombs, the clouds its start-up scattered, and both random sequences where they stood.
void SetUpRecordedGame(App& app, const Replay& replay) {
  GameContext ctx = ContextOf(app);
  SharedState& s = app.state;
  ReturnToTitle(ctx);
  SeedRandom(replay.seed);
  ScatterClouds(app.game.GameWorld);
  s.ShipModel = replay.ship;
  s.StartLives = s.Lives = replay.lives;
  s.StartBombs = s.BombStock = replay.bombs;
  SeedRandom(replay.random);
  SeedLooksRandom(replay.looks);
  s.Scene = Scene::Game;
}

// The title comes back as the game's own return to it leaves it, with the player's options and
// without the key that ended the replay.
void EndPlayback(App& app) {
  const ReplayPlayback& playback = *app.replays.playback;
  GameContext ctx = ContextOf(app);
  SharedState& s = app.state;
  ReturnToTitle(ctx);
  s.StartLives = s.Lives = playback.playerStartLives;
  s.StartBombs = s.BombStock = playback.playerStartBombs;
  s.Showing = Showing::Play;
  app.game.MusicStarted = 0;
  app.game.FadeInDone = 0;
  // The title starts its own music once its menu is up.
  app.sound.StopAll();
  app.replays.playback.reset();
  IgnoreHeldKeys();
}

bool AnyKeyDown(const std::uint8_t (&keys)[256]) {
  return std::any_of(std::begin(keys), std::end(keys), [](std::uint8_t key) { return key & 0x80; });
}

// The player may leave a replay with Escape, and the demo with any key.
bool PlayerLeaves(App& app) {
  std::uint8_t player[256];
  GetKeyboardState(player, app.window);
  return app.state.Showing == Showing::Demo ? AnyKeyDown(player) : (player[VK_ESCAPE] & 0x80);
}

// The replay's keys for its next frame, and the window's pause where it paused the game.
void PlayNextFrame(App& app) {
  ReplayPlayback& playback = *app.replays.playback;
  const Replay& replay = playback.replay;
  ++playback.frame;
  if (playback.nextPause < replay.pauses.size() &&
      replay.pauses[playback.nextPause] == playback.frame) {
    ++playback.nextPause;
    PauseGame(app.state);
  }
  replay.SnapshotAt(playback.frame, app.replays.frameKeys);
  UseFrameKeys(app.replays.frameKeys);
}

void PlayReplayFrame(App& app) {
  const ReplayPlayback& playback = *app.replays.playback;
  if (!InGame(app) || playback.frame >= playback.replay.endFrame || PlayerLeaves(app)) {
    EndPlayback(app);
    return;
  }
  PlayNextFrame(app);
}

void KeepRecording(App& app, long lastFrame) {
  GameReplays& replays = app.replays;
  const Replay& replay = replays.recorder->Finished(lastFrame);
  if (lastFrame > 0 && replays.keep) replays.keep(replay);
  replays.recorder.reset();
  replays.recordedFrames = 0;
}

void RecordFrameKeys(App& app) {
  GameReplays& replays = app.replays;
  if (!replays.recorder) {
    replays.recorder.emplace(replays.gameVersion, replays.startSeed, app.state);
  }
  GetKeyboardState(replays.frameKeys, app.window);
  replays.recorder->Keys(++replays.recordedFrames, replays.frameKeys);
  UseFrameKeys(replays.frameKeys);
}

// After a replay's frame: its check value, if it has one there, against the game's.
void CompareCheck(App& app) {
  ReplayPlayback& playback = *app.replays.playback;
  const auto& checks = playback.replay.checks;
  if (playback.nextCheck == checks.size() || checks[playback.nextCheck].frame != playback.frame) {
    return;
  }
  const CheckValue& recorded = checks[playback.nextCheck++];
  const std::string differences =
      Differences(recorded, CheckValueOf(playback.frame, app.state, app.game.GameWorld));
  if (differences.empty() || !app.replays.parting.empty()) return;
  app.replays.parting = "frame " + std::to_string(playback.frame) + ": " + differences;
}

}  // namespace

void StartReplay(App& app, Replay replay, Showing showing) {
  GameReplays& replays = app.replays;
  if (replays.recorder) KeepRecording(app, replays.recordedFrames);
  if (replays.playback) EndPlayback(app);
  const SharedState& s = app.state;
  replays.playback.emplace(ReplayPlayback{std::move(replay), 0, 0, 0, s.StartLives, s.StartBombs});
  replays.parting.clear();
  SetUpRecordedGame(app, replays.playback->replay);
  app.state.Showing = showing;
  app.sound.Stop(CueSlot::TitleMusic);
  TheSceneGlobals.TitleMusicOn = 0;
  app.game.MusicStarted = 0;
  app.game.FadeInDone = 0;
}

void BeforeSceneFrame(App& app) {
  GameReplays& replays = app.replays;
  if (replays.recorder && !InGame(app)) KeepRecording(app, replays.recordedFrames);
  if (replays.playback) {
    PlayReplayFrame(app);
    return;
  }
  if (replays.recordGames && InGame(app)) RecordFrameKeys(app);
}

void AfterSceneFrame(App& app) {
  UseFrameKeys(nullptr);
  GameReplays& replays = app.replays;
  if (replays.playback && replays.playback->frame > 0) CompareCheck(app);
  if (!replays.recorder) return;
  // A game that ended in this frame has already been reset: its last frame is the one before.
  if (!InGame(app)) {
    KeepRecording(app, replays.recordedFrames - 1);
    return;
  }
  replays.recorder->FrameDone(replays.recordedFrames, app.state, app.game.GameWorld);
}

void FinishRecording(App& app) {
  if (app.replays.recorder) KeepRecording(app, app.replays.recordedFrames);
}

void NoteWindowPause(App& app) {
  GameReplays& replays = app.replays;
  if (replays.recorder) replays.recorder->WindowPaused(replays.recordedFrames + 1);
}
