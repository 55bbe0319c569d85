/*
 * Watches a long run frame by frame for signs of decay. FrameDone must be called once after each
 * frame, since it compares the scene and phase with those saved from the previous call. It counts
 * games started, continued, ended and returns to the title. When a game ends, any entity list left
 * holding nodes fails the run. Every kSoakEvery frames it takes a reading that writes a log line
 * and fails on the first fault it finds. Summary sums up the counts and the peaks.
 */
#include "Soak.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "ResidentMemory.h"
#include "game/EntityLists.h"
#include "game/Game.h"
#include "game/GameWorld.h"
#include "scenes/ScoreFile.h"

namespace {

struct ListLength {
  std::string name;
  int length = 0;
};

// The longest of the world's entity lists.
ListLength LongestList(GameWorld& world) {
  ListLength longest;
  // Only members for which CountAfter(member.head) compiles are counted; the empty-name test lets
  // the first list win even at length 0, and later lists replace it only when strictly longer.
  VisitGameWorld(world, [&](const char* name, auto& member) {
    if constexpr (requires { CountAfter(member.head); }) {
      const int length = CountAfter(member.head);
      if (length > longest.length || longest.name.empty()) longest = {name, length};
    }
  });
  return longest;
}

// The file as the game last wrote it: 120 bytes that read back as the ranking it holds.
std::string ScoreFileFault(const SharedState& s) {
  // Opened at its end so that tellg gives the file's size.
  std::ifstream in(kScoreFile, std::ios::binary | std::ios::ate);
  if (!in) return "the ranking's file is gone";
  if (in.tellg() != kScoreFileBytes) return "the ranking's file is not 120 bytes";
  RankEntry read[kRankCount] = {};
  if (ReadScoreFile(kScoreFile, read) != ScoreFileRead::Read) {
    return "the ranking's file cannot be read";
  }
  for (int i = 0; i < kRankCount; ++i) {
    const RankEntry& held = s.RankingTable[i];
    // Only the ship model and the points of each place are compared.
    if (read[i].shipModel != held.shipModel || read[i].points != held.points) {
      return "the ranking's file differs from the ranking at place " + std::to_string(i + 1);
    }
  }
  return "";
}

}  // namespace

Soak::Soak(const GameStateView& view, const std::string& logPath) : view_(view), log_(logPath) {}

void Soak::Count() {
  const SharedState& s = view_.shared;
  if (s.Scene == Scene::Game && scene_ != Scene::Game) ++counts_.games;
  if (s.Scene != Scene::Game && scene_ == Scene::Game) ++counts_.endedGames;
  if (s.Scene == Scene::Title && scene_ != Scene::Title) ++counts_.returnsToTitle;
  // A continue is the phase going from GameOver back to Play while the game scene stays.
  if (s.Scene == Scene::Game && phase_ == GamePhase::GameOver && s.GamePhase == GamePhase::Play) {
    ++counts_.continues;
  }
}

bool Soak::Reading(long frame) {
  const ListLength longest = LongestList(view_.game.GameWorld);
  if (longest.length > longestList_) longestList_ = longest.length, longestListName_ = longest.name;
  const long kib = ResidentKiB();
  // The first reading sets the starting figure; if it is -1, the next reading replaces it.
  if (firstKiB_ < 0) firstKiB_ = kib;
  peakKiB_ = std::max(peakKiB_, kib);
  log_ << frame << " " << static_cast<int>(view_.shared.Scene) << " " << kib << " "
       << longest.length << " " << longest.name << " " << counts_.games << " " << counts_.continues
       << " " << counts_.endedGames << " " << counts_.returnsToTitle << "\n"
       << std::flush;
  // Non-finite numbers are checked first, then the score file, then the list limit; only the first
  // fault found is reported.
  std::string fault = FirstNonFiniteNumber(view_);
  if (!fault.empty()) fault = "a number that is not finite: " + fault;
  if (fault.empty()) fault = ScoreFileFault(view_.shared);
  if (fault.empty() && longest.length > kLongestListAllowed) {
    fault = longest.name + " holds " + std::to_string(longest.length) + " nodes";
  }
  if (fault.empty()) return true;
  std::cerr << "orvante-headless: soak, frame " << frame << ": " << fault << "\n";
  return false;
}

bool Soak::FrameDone(long frame) {
  // Worked out before scene_ is overwritten, since it needs last frame's scene.
  const bool gameJustEnded = scene_ == Scene::Game && view_.shared.Scene != Scene::Game;
  Count();
  scene_ = view_.shared.Scene;
  phase_ = view_.shared.GamePhase;
  if (gameJustEnded) {
    const ListLength left = LongestList(view_.game.GameWorld);
    if (left.length > 0) {
      std::cerr << "orvante-headless: soak, frame " << frame << ": the game ended with "
                << left.length << " nodes left in " << left.name << "\n";
      return false;
    }
  }
  // Short-circuit: the reading runs only on frames that are multiples of kSoakEvery.
  return frame % kSoakEvery != 0 || Reading(frame);
}

std::string Soak::Summary() const {
  std::ostringstream line;
  line << "soak: " << counts_.games << " games, " << counts_.continues << " continues, "
       << counts_.endedGames << " ended, " << counts_.returnsToTitle
       << " returns to the title; longest list " << longestList_ << " (" << longestListName_
       << "); memory " << firstKiB_ << " KiB first, " << peakKiB_ << " KiB at its peak";
  return line.str();
}
