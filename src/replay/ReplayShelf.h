// The replay shelf: the folder where the game keeps the replays of the games a player played,
// each under a name that says when its game ended, with which ship and for how many points. The
// shelf keeps the newest kKeptReplays and, whatever their age, each ship's best game; it only
// ever touches files whose names it makes itself, so whatever else a player puts there stays.
#pragma once

#include <compare>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct Replay;

inline constexpr int kKeptReplays = 20;
// The most points a name holds: the eight digits the score shows.
inline constexpr long kMostShelvedPoints = 99999999;

// The folder the game keeps its replays in: $XDG_DATA_HOME/orvante/replays, or under
// $HOME/.local/share; none when neither names a folder.
std::optional<std::filesystem::path> ReplayShelfOfUser();

// The local date and time a game ended, to the second; a later moment compares greater.
struct ShelfTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  auto operator<=>(const ShelfTime&) const = default;
};

// What a shelved replay's name says.
struct ShelvedName {
  ShelfTime ended;
  int ship = 0;
  long points = 0;   // 0 to kMostShelvedPoints
  int sequence = 1;  // 2 for the second game of that name, 3 for the third…
  bool operator==(const ShelvedName&) const = default;
};

// "2026-12-14_10-31-05_ship25_00012300.replay", with "-2" before ".replay" for sequence 2. The
// points are zero-padded to one width, so that names that differ only in them sort as they do.
std::string ShelvedReplayName(const ShelvedName& name);
// What a name the shelf made says; none for any other name, however close.
std::optional<ShelvedName> ParseShelvedReplayName(std::string_view fileName);

// Writes the replay of a game that ended at `endedAt` for `points` into `shelf` (made when
// missing), whole or not at all, under the first of its names no file has yet, then prunes the
// shelf. Points a name cannot hold are named as the nearest it can. Gives the file written,
// or none after one line on stderr says why. Never throws.
std::optional<std::filesystem::path> ShelveReplay(const std::filesystem::path& shelf,
                                                  const Replay& replay, long points,
                                                  std::time_t endedAt);

// Keeps the newest kKeptReplays replays and each ship's highest-scoring one (the first written
// among equals), and removes the other replays. Newest is by the time in the name, then by its
// sequence, never by the files' own times: a copied or restored shelf keeps the same games. A
// replay that cannot be removed is named on stderr. Never throws.
void PruneShelf(const std::filesystem::path& shelf);
