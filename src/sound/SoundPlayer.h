// The sound player. Every sound is a numbered cue loaded once at start-up; music plays
// as the performance's primary segment (a new piece replaces the old), effects as secondary
// segments over it. Built on the DirectMusic stand-in of platform/Audio.h.
#pragma once

#include <array>
#include <memory>

#include "platform/audio/Audio.h"
#include "sound/SoundLevels.h"

constexpr int kSegmentSlots = 20;  // cue slots 0-19; 16-19 are never loaded

class SoundPlayer {
 public:
  // Does nothing, so that the game's static SoundPlayer is ready (all null) before main.
  constexpr SoundPlayer() = default;
  ~SoundPlayer();  // Shutdown
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  std::unique_ptr<AudioLoader> Loader;
  std::unique_ptr<AudioPerformance> Performance;
  std::array<std::unique_ptr<AudioSegment>, kSegmentSlots> Segments;

  // Creates the loader and the performance and starts audio (SDL audio, the mixer with 64
  // channels). False when that fails (the caller shows "DirectMusic初期化ミス" and stops).
  bool Init();
  // Loads cues 0-15 from the cue table, in order.
  void LoadCues();
  // Loads one cue file into its slot; true when it did. A file that is missing or cannot be
  // played is named on stderr with why, and leaves its slot empty: that cue stays silent and
  // every other cue plays as ever. False without a word while the player is down.
  bool LoadCue(int cue, const char* path);
  // Plays a cue as the primary segment, replacing the one that plays; loop != 0 makes the
  // segment repeat without end, for this play and every later one. A cue that did not load
  // replaces the music with silence.
  void PlayMusic(int cue, int loop);
  // Plays a cue once over the music; the same cue may overlap itself.
  void PlaySound(int cue);
  // Stops the cue at once wherever it plays; no effect when it does not play.
  void Stop(int cue);
  // Stop for cues 0-15, in order.
  void StopAll();
  // Closes the performance down and releases every segment, the performance and the loader.
  // Harmless when already down.
  void Shutdown();

  // The music's and the effects' levels and the mute: heard at once in what plays and kept for
  // everything played later, through Init and Shutdown alike. Levels are held within 0–100 %.
  void SetLevels(const SoundLevels& levels);
  const SoundLevels& Levels() const { return levels_; }

  // The cue playing as the primary segment now, or -1 (for tests and the state dump).
  int PrimaryCue() const;
  // How many times each cue has been started since the program began, music and effects
  // alike: the player's own record of what it played (for tests and the state dump).
  const std::array<int, kSegmentSlots>& StartCounts() const { return startCounts_; }

 private:
  AudioSegment* Segment(int cue) const;  // null when the cue is out of range or not loaded

  void ApplyLevels();

  std::array<int, kSegmentSlots> startCounts_{};
  SoundLevels levels_ = kFullSoundLevels;
};
