// The ranking file, Data/ScoreData/Score.dat beside the assets (or the player's own, once the game
// is installed): the ten entries of the ranking in order, each as three 32-bit little-endian
// integers (ship model, points, new flag), 120 bytes in all.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "scenes/RankingScreen.h"

struct GameContext;

inline constexpr const char* kScoreFile = "Data/ScoreData/Score.dat";
inline constexpr int kRankEntryBytes = 12;
inline constexpr int kScoreFileBytes = kRankCount * kRankEntryBytes;

enum class ScoreFileRead {
  Read,        // the file's whole entries are in the table
  Missing,     // there is no file (yet): the table is left as it was
  Unreadable,  // the file is there but could not be read: the table is left as it was
};

// Reads the first 120 bytes of the file into the table as ReadScoreBytes does.
ScoreFileRead ReadScoreFile(const std::string& path, RankEntry (&table)[kRankCount]);

// The table a score file's bytes give. Of the first 120 bytes only whole 12-byte entries count,
// and of those only ones that can be real (ship 0, 25 or 27, points not negative): they fill the
// table from the top in the file's order and every place after them is empty. The new flags are
// not read.
void ReadScoreBytes(std::span<const unsigned char> bytes, RankEntry (&table)[kRankCount]);

// Replaces the file with the table's 120 bytes without ever leaving it half written: the bytes
// go to a temporary file in the same folder (made when missing), which is synced and then
// renamed over the old file. beforeReplace runs between the sync and the rename. False, with
// the reason on stderr, when any step fails; the old file is then untouched.
bool WriteScoreFile(const std::string& path, const RankEntry (&table)[kRankCount],
                    const std::function<void()>& beforeReplace = {});

// The ranking's points for a game's Score (kept in hundreds): Score × 100, held to what the
// file's 32-bit field can hold.
std::int32_t PointsOfScore(int score);

// Enters {shipModel, points, new} above the first entry it beats: equal points go below, and
// 0 never enters. Gives the place taken, or −1.
int InsertScore(RankEntry (&table)[kRankCount], std::int32_t shipModel, std::int32_t points);

// The file SubmitScore reads and writes from now on (kScoreFile until told otherwise); none keeps
// the ranking in memory for this run.
void UseScoreFile(std::optional<std::string> path);

// Enters the finished game's score into the ranking and rewrites the file; with a score of 0 it
// only loads the file into RankingTable and writes it back. Every new flag is cleared first, so
// only this submission's entry, if any, is highlighted. A file that cannot be written is said
// once on stderr and left as it is: the ranking then lives in memory for the rest of the run.
void SubmitScore(GameContext& ctx);
