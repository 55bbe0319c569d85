// What a long run checks as it goes, for games left running overnight: every 1 000 frames a line
// of the soak log (the frame, the scene, the memory held, the longest entity list, and the games,
// continues, ended games and returns to the title so far), and three checks. No number in the
// state may be NaN or infinite; the ranking's file must be whole, 120 bytes that read back as the
// ranking the game holds; and the entity lists must stay bounded, and be empty whenever a game
// has just ended. Whether memory stays flat is read from the log afterwards.
#pragma once

#include <fstream>
#include <string>

#include "StateAccess.h"
#include "game/SharedState.h"

inline constexpr long kSoakEvery = 1000;  // frames between readings
// Far above what any wave, boss or bomb puts on screen at once, far below what a list that only
// ever grows reaches in a long run.
inline constexpr int kLongestListAllowed = 5000;

struct SoakCounts {
  long games = 0, continues = 0, endedGames = 0, returnsToTitle = 0;
};

class Soak {
 public:
  Soak(const GameStateView& view, const std::string& logPath);
  // After each frame. False, with the frame and what failed on stderr, at the first check that
  // fails.
  bool FrameDone(long frame);
  // One line: the counts, the longest list, and the memory at the first reading and at its peak.
  std::string Summary() const;

 private:
  void Count();
  bool Reading(long frame);

  GameStateView view_;
  std::ofstream log_;
  Scene scene_ = Scene::Title;
  GamePhase phase_ = GamePhase::Play;
  SoakCounts counts_;
  int longestList_ = 0;
  std::string longestListName_;
  long firstKiB_ = -1, peakKiB_ = 0;
};
