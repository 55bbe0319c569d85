// How loud the music and the effects play, and whether the player has silenced them: the game
// keeps them in its shared state and the sound player follows them. The levels go in steps of
// 10 %; muting keeps them, so that unmuting gives back the same sound.
#pragma once

#include <algorithm>

inline constexpr int kMinSoundPercent = 0;
inline constexpr int kMaxSoundPercent = 100;
inline constexpr int kSoundPercentStep = 10;

// No member starts itself: the shared state holding these starts all zero, as every record of
// the game does, and the game's start-up gives it kFullSoundLevels.
struct SoundLevels {
  int musicPercent;
  int effectPercent;
  bool muted;

  bool operator==(const SoundLevels&) const = default;
};

// A new player's levels: both at full, not muted.
inline constexpr SoundLevels kFullSoundLevels{kMaxSoundPercent, kMaxSoundPercent, false};

template <typename Visit>
void VisitSoundLevels(SoundLevels& levels, Visit&& visit) {
  visit("musicPercent", levels.musicPercent);
  visit("effectPercent", levels.effectPercent);
  visit("muted", levels.muted);
}

// A level moved by `steps` steps of 10 %, held within 0–100 %.
constexpr int SteppedPercent(int percent, int steps) {
  const int moved = percent + steps * kSoundPercentStep;
  return std::clamp(moved, kMinSoundPercent, kMaxSoundPercent);
}
