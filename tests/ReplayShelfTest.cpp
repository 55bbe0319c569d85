// The replay shelf: each game's replay kept under a name of when it ended, its ship and its
// points; the newest twenty and each ship's best stay, the rest go, and nothing else in the
// folder is ever touched.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EnvironmentVariable.h"
#include "FileText.h"
#include "TempFolder.h"
#include "replay/Replay.h"
#include "replay/ReplayShelf.h"

namespace {

namespace fs = std::filesystem;

// 2026-12-14 10:31:05 UTC.
constexpr std::time_t kGameOverAt = 1797244265;
// The name expected for kGameOverAt in UTC0 with ship 25 and 12300 points: the local date and
// time, the ship, then the points padded to eight digits.
constexpr const char* kGameOverName = "2026-12-14_10-31-05_ship25_00012300.replay";

// Builds one fixed replay in which only the seed varies, so replays with different seeds have
// different text for the file checks.
Replay AShelvedGame(int ship, std::uint32_t seed = 9) {
  Replay r;
  r.gameVersion = "1.0.0";
  r.seed = seed;
  r.random = 31;
  r.looks = 7;
  r.ship = ship;
  r.lives = 3;
  r.bombs = 2;
  r.keys = {{1, {'Z'}}, {75, {}}};
  r.checks = {{300, 123, 3, 1.5f, -20.25f, 99u}};
  r.endFrame = 420;
  return r;
}

// Lists the names directly inside shelf, sorted because directory_iterator gives no set order; it
// throws if shelf does not exist.
std::vector<std::string> NamesOnShelf(const fs::path& shelf) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(shelf)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The local time is what TZ says; the zone the tests ran in is put back afterwards.
class LocalZone {
 public:
  // tzset makes the C library read TZ again, so local times follow the zone for this object's
  // lifetime.
  explicit LocalZone(const char* zone) : tz_(std::in_place, "TZ", zone) { tzset(); }
  // tz_ is reset first so the earlier TZ is back before tzset reads it again; in the other order
  // the test's zone would stay.
  ~LocalZone() {
    tz_.reset();
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  std::optional<EnvironmentVariable> tz_;
};

// ---- Names ----

struct ShelvedAsCase {
  const char* zone;
  std::time_t endedAt;
  int ship;
  long points;
  const char* name;
};

void PrintTo(const ShelvedAsCase& c, std::ostream* out) { *out << c.name << " in " << c.zone; }

class ShelvedAs : public ::testing::TestWithParam<ShelvedAsCase> {};

TEST_P(ShelvedAs, TheLocalEndShipAndPointsAndHoldsTheReplayText) {
  const ShelvedAsCase& c = GetParam();
  LocalZone zone(c.zone);
  TempFolder folder;
  // Neither the shelf nor its parents exist yet, so ShelveReplay has to create them, or
  // NamesOnShelf would throw.
  const fs::path shelf = folder.Path() / "data" / "orvante" / "replays";
  const Replay replay = AShelvedGame(c.ship);

  const auto kept = ShelveReplay(shelf, replay, c.points, c.endedAt);

  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, shelf / c.name);
  EXPECT_EQ(FileText(*kept), ReplayText(replay));
  EXPECT_EQ(NamesOnShelf(shelf), std::vector<std::string>{c.name}) << "nothing left beside it";
}

// EST5 is five hours behind UTC, so the clock reads 05-31-05. ABC-14 is fourteen hours ahead, so
// 10:31 plus 14 h rolls over to 00:31 of the next day. Points are clamped to eight digits:
// 123456789 becomes 99999999 and -500 becomes 00000000.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShelvedAs,
    ::testing::Values(
        ShelvedAsCase{"UTC0", kGameOverAt, 25, 12300, kGameOverName},
        ShelvedAsCase{"EST5", kGameOverAt, 27, 12300, "2026-12-14_05-31-05_ship27_00012300.replay"},
        ShelvedAsCase{"ABC-14", kGameOverAt, 25, 7, "2026-12-15_00-31-05_ship25_00000007.replay"},
        // 2027-01-02 03:04:05 UTC: every field padded.
        ShelvedAsCase{"UTC0", 1798859045, 27, 0, "2027-01-02_03-04-05_ship27_00000000.replay"},
        ShelvedAsCase{"UTC0", kGameOverAt, 25, 123456789,
                      "2026-12-14_10-31-05_ship25_99999999.replay"},
        ShelvedAsCase{"UTC0", kGameOverAt, 25, -500,
                      "2026-12-14_10-31-05_ship25_00000000.replay"}));

// read is the expected parse; nullopt marks a name the shelf never makes.
struct ReadNameCase {
  const char* name;
  std::optional<ShelvedName> read;
};

void PrintTo(const ReadNameCase& c, std::ostream* out) { *out << c.name; }

class ReadName : public ::testing::TestWithParam<ReadNameCase> {};

TEST_P(ReadName, GivesWhatTheShelfPutInIt) {
  const ReadNameCase& c = GetParam();
  // Parsing and printing must round-trip, so an accepted name prints back to exactly itself and no
  // two spellings map to one ShelvedName.
  const auto read = ParseShelvedReplayName(c.name);
  EXPECT_EQ(read, c.read) << c.name << " read as " << (read ? ShelvedReplayName(*read) : "nothing");
  if (c.read) {
    EXPECT_EQ(ShelvedReplayName(*c.read), c.name);
  }
}

// The last ShelvedName field is the copy number. Copy 1 has no suffix, and later copies carry
// theirs after a dash. A leap day and second 60 are accepted.
INSTANTIATE_TEST_SUITE_P(
    Made, ReadName,
    ::testing::Values(ReadNameCase{kGameOverName,
                                   ShelvedName{{2026, 12, 14, 10, 31, 5}, 25, 12300, 1}},
                      ReadNameCase{"2027-01-02_03-04-05_ship27_00000000-12.replay",
                                   ShelvedName{{2027, 1, 2, 3, 4, 5}, 27, 0, 12}},
                      ReadNameCase{"2024-02-29_23-59-60_ship25_99999999-2.replay",
                                   ShelvedName{{2024, 2, 29, 23, 59, 60}, 25, 99999999, 2}}));

// These are rejected: points that are not exactly eight unsigned digits, a ship with a leading
// zero, and a copy suffix of -1 (copy 1 has none), with a leading zero, or empty. Also rejected:
// anything after .replay, an upper-case extension, a space in place of the underscore, month 13, a
// three-digit month or day, a leap day in a year without one, hour 24 and minute 60.
INSTANTIATE_TEST_SUITE_P(
    NotMade, ReadName,
    ::testing::Values(ReadNameCase{"notes.txt", std::nullopt},
                      ReadNameCase{"my best.replay", std::nullopt},
                      ReadNameCase{"2026-12-14_10-31-05_ship25_0012300.replay", std::nullopt},
                      ReadNameCase{"2026-12-14_10-31-05_ship25_000012300.replay", std::nullopt},
                      ReadNameCase{"2026-12-14_10-31-05_ship25_-0012300.replay", std::nullopt},
                      ReadNameCase{"2026-12-14_10-31-05_ship025_00012300.replay", std::nullopt},
                      ReadNameCase{"2026-12-14_10-31-05_ship25_00012300-1.replay", std::nullopt},
                      ReadNameCase{"2026-12-14_10-31-05_ship25_00012300-02.replay", std::nullopt},
                      ReadNameCase{"2026-12-14_10-31-05_ship25_00012300-.replay", std::nullopt},
                      ReadNameCase{"2026-12-14_10-31-05_ship25_00012300.replay.tmp.4242",
                                   std::nullopt},
                      ReadNameCase{"2026-12-14_10-31-05_ship25_00012300.REPLAY", std::nullopt},
                      ReadNameCase{"2026-12-14 10-31-05_ship25_00012300.replay", std::nullopt},
                      ReadNameCase{"2026-13-14_10-31-05_ship25_00012300.replay", std::nullopt},
                      ReadNameCase{"2026-257-14_10-31-05_ship25_00012300.replay", std::nullopt},
                      ReadNameCase{"2024-02-529_23-59-60_ship27_00012300.replay", std::nullopt},
                      ReadNameCase{"2025-02-29_10-31-05_ship25_00012300.replay", std::nullopt},
                      ReadNameCase{"2026-12-14_24-00-00_ship25_00012300.replay", std::nullopt},
                      ReadNameCase{"2026-12-14_10-60-05_ship25_00012300.replay", std::nullopt}));

// Three games with the same second, ship and points get -2 and -3 after the first. A fourth with
// other points already has its own name, so it needs no suffix.
TEST(ReplayShelf, GamesEndingInTheSameSecondAreAllKept) {
  LocalZone zone("UTC0");
  TempFolder folder;
  std::vector<std::string> names;
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    const auto kept = ShelveReplay(folder.Path(), AShelvedGame(25, seed), 12300, kGameOverAt);
    ASSERT_TRUE(kept);
    EXPECT_EQ(FileText(*kept), ReplayText(AShelvedGame(25, seed)));
    names.push_back(kept->filename().string());
  }
  const auto otherScore = ShelveReplay(folder.Path(), AShelvedGame(25), 12400, kGameOverAt);
  ASSERT_TRUE(otherScore);
  names.push_back(otherScore->filename().string());

  EXPECT_EQ(names,
            (std::vector<std::string>{kGameOverName, "2026-12-14_10-31-05_ship25_00012300-2.replay",
                                      "2026-12-14_10-31-05_ship25_00012300-3.replay",
                                      "2026-12-14_10-31-05_ship25_00012400.replay"}));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(NamesOnShelf(folder.Path()), names);
}

// ---- Pruning ----

struct ShelfGame {
  int ship;
  long points;
  int second;  // after kGameOverAt
};

struct PruneCase {
  const char* what;
  std::vector<ShelfGame> games;  // in the order they were played
  std::vector<int> kept;         // which of them stay
};

void PrintTo(const PruneCase& c, std::ostream* out) { *out << c.what; }

std::vector<ShelfGame> GamesPlayed(int count, const std::function<ShelfGame(int)>& game) {
  std::vector<ShelfGame> games;
  for (int i = 0; i < count; ++i) games.push_back(game(i));
  return games;
}

// The games from `first` on, and the ones named before them.
std::vector<int> GamesFrom(int first, int last, std::vector<int> also = {}) {
  // Appends first through last, inclusive, after also. For example, GamesFrom(5, 24, {0}) is 0, 5,
  // 6, ..., 24: the newest twenty of 25 games plus game 0.
  for (int i = first; i <= last; ++i) also.push_back(i);
  return also;
}

class PrunedShelf : public ::testing::TestWithParam<PruneCase> {};

TEST_P(PrunedShelf, KeepsTheNewestTwentyAndEachShipsBest) {
  const PruneCase& c = GetParam();
  LocalZone zone("UTC0");
  TempFolder folder;
  std::vector<std::string> played;
  // There is no PruneShelf call here, so each ShelveReplay must leave the shelf pruned on its own;
  // only the final listing is checked.
  for (const ShelfGame& game : c.games) {
    const auto kept = ShelveReplay(folder.Path(), AShelvedGame(game.ship), game.points,
                                   kGameOverAt + game.second);
    ASSERT_TRUE(kept) << c.what;
    played.push_back(kept->filename().string());
  }
  std::vector<std::string> expected;
  for (const int game : c.kept) expected.push_back(played[game]);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesOnShelf(folder.Path()), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrunedShelf,
    ::testing::Values(
        PruneCase{"rising scores: the best is among the newest",
                  GamesPlayed(25,
                              [](int i) {
                                // Points rise with i, so game 24 is both the newest and the best,
                                // and games 0 to 4 go.
                                return ShelfGame{25, 100L * i, i};
                              }),
                  GamesFrom(5, 24)},
        PruneCase{"falling scores: the oldest is the best and stays",
                  GamesPlayed(25,
                              [](int i) {
                                // Game 0 scores 2500, the best, so it stays even though it is the
                                // oldest.
                                return ShelfGame{25, 100L * (25 - i), i};
                              }),
                  GamesFrom(5, 24, {0})},
        PruneCase{"both ships' old bests stay",
                  GamesPlayed(25,
                              [](int i) {
                                if (i == 0) return ShelfGame{27, 9000, i};
                                if (i == 1) return ShelfGame{25, 8000, i};
                                // Games 0 and 1 are the bests of ships 27 and 25, since later
                                // games reach at most 2400 points.
                                return ShelfGame{i % 2 ? 25 : 27, 100L * i, i};
                              }),
                  GamesFrom(5, 24, {0, 1})},
        PruneCase{"one best a ship, the first written among equals",
                  GamesPlayed(25,
                              [](int i) {
                                const long points[] = {50, 70, 70};
                                // Ship 27 scores 50, 70 and 70: game 1, the first of the two 70s,
                                // is its best, and game 2 goes. Every ship 25 game scores 1000, so
                                // game 3, its first, is that ship's best.
                                return i < 3 ? ShelfGame{27, points[i], i} : ShelfGame{25, 1000, i};
                              }),
                  GamesFrom(5, 24, {1, 3})},
        PruneCase{"exactly twenty: nothing goes",
                  GamesPlayed(20,
                              [](int i) {
                                // Alternates ships 25 and 27; exactly twenty games is the limit,
                                // so nothing is removed.
                                return ShelfGame{25 + 2 * (i % 2), 100L * i, i};
                              }),
                  GamesFrom(0, 19)},
        PruneCase{"one second: the later number is the newer, -10 after -9",
                  GamesPlayed(22,
                              [](int) {
                                // All 22 games end in one second, so their names carry no suffix
                                // and then -2 to -22. The newest twenty are -3 to -22, ordered by
                                // number rather than text, where -10 would sort before -9. Game 0
                                // stays as the first of equal bests, and -2 goes.
                                return ShelfGame{25, 500, 0};
                              }),
                  GamesFrom(2, 21, {0})}));

TEST(ReplayShelf, PruningGoesByTheNamesAndLeavesEverythingElseAlone) {
  TempFolder folder;
  const fs::path& shelf = folder.Path();
  // Were any of these taken for a replay it would go: each is older and lower than every game.
  const std::vector<std::string> foreign = {"notes.txt", "best.replay",
                                            "2026-01-01_00-00-00_ship25_0000001.replay",
                                            "2001-01-01_00-00-00_ship25_00000001.replay.tmp.77"};
  for (const std::string& name : foreign) PutFileText(shelf / name, "mine: " + name);
  // A folder with a shelf-style name must be left alone, since it is not a file.
  fs::create_directory(shelf / "2001-01-01_00-00-01_ship25_00000001.replay");
  // Games a day apart with falling scores, each file's own time the later the older its game.
  const auto now = fs::file_time_type::clock::now();
  std::vector<std::string> replays;
  for (int day = 1; day <= 22; ++day) {
    // Day d scores 1000 minus d: day 1 has 999, the best, and day 22 has 978.
    const ShelvedName name{{2026, 11, day, 12, 0, 0}, 25, 1000L - day, 1};
    replays.push_back(ShelvedReplayName(name));
    PutFileText(shelf / replays.back(), "a replay");
    // The file time for day d is now minus d hours, the opposite order to the names. Going by file
    // times would keep days 1 to 20 and drop days 21 and 22.
    fs::last_write_time(shelf / replays.back(), now - std::chrono::hours(day));
  }

  PruneShelf(shelf);

  std::vector<std::string> expected(foreign);
  expected.push_back("2001-01-01_00-00-01_ship25_00000001.replay");
  // Days 3 to 22 are the newest twenty by name, and day 1 stays as the best, so only day 2 goes.
  expected.insert(expected.end(), replays.begin() + 2, replays.end());
  expected.push_back(replays[0]);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesOnShelf(shelf), expected);
  for (const std::string& name : foreign) EXPECT_EQ(FileText(shelf / name), "mine: " + name);
}

TEST(ReplayShelf, PruningAShelfNotYetMadeMakesNothingAndSaysNothing) {
  TempFolder folder;
  ::testing::internal::CaptureStderr();
  // The folder does not exist; pruning must neither create it nor print anything.
  PruneShelf(folder.Path() / "replays");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(folder.Path() / "replays"));
}

// ---- Where it is ----

struct ShelfOfUserCase {
  const char* dataHome;
  const char* home;
  std::optional<fs::path> shelf;
};

void PrintTo(const ShelfOfUserCase& c, std::ostream* out) {
  *out << "XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "(unset)")
       << " HOME=" << (c.home ? c.home : "(unset)");
}

class ShelfOfUser : public ::testing::TestWithParam<ShelfOfUserCase> {};

TEST_P(ShelfOfUser, IsUnderTheDataHome) {
  const ShelfOfUserCase& c = GetParam();
  // A null value stands for unset, as PrintTo shows.
  EnvironmentVariable data("XDG_DATA_HOME", c.dataHome);
  EnvironmentVariable home("HOME", c.home);
  EXPECT_EQ(ReplayShelfOfUser(), c.shelf);
}

// An absolute XDG_DATA_HOME is used as it is. When it is unset or relative, HOME/.local/share is
// used. An empty one with a relative HOME, or both unset, gives no shelf.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShelfOfUser,
    ::testing::Values(
        ShelfOfUserCase{"/d", "/home/p", fs::path("/d/orvante/replays")},
        ShelfOfUserCase{nullptr, "/home/p", fs::path("/home/p/.local/share/orvante/replays")},
        ShelfOfUserCase{"relative", "/home/p", fs::path("/home/p/.local/share/orvante/replays")},
        ShelfOfUserCase{"", "home/p", std::nullopt},
        ShelfOfUserCase{nullptr, nullptr, std::nullopt}));

// ---- When it cannot be written ----

struct BlockedShelfCase {
  const char* what;
  const char* shelf;  // under the test's folder, where a file named "blocker" is
};

void PrintTo(const BlockedShelfCase& c, std::ostream* out) { *out << c.what; }

class BlockedShelf : public ::testing::TestWithParam<BlockedShelfCase> {};

TEST_P(BlockedShelf, KeepsNothingAndSaysWhyOnOneLine) {
  const BlockedShelfCase& c = GetParam();
  LocalZone zone("UTC0");
  TempFolder folder;
  PutFileText(folder.Path() / "blocker", "mine");
  const fs::path shelf = folder.Path() / c.shelf;

  ::testing::internal::CaptureStderr();
  // Creating the shelf fails because a regular file sits at its path or on the way to it.
  const auto kept = ShelveReplay(shelf, AShelvedGame(25), 12300, kGameOverAt);
  const std::string said = ::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(kept) << c.what;
  // One stderr line naming the full path the replay would have had, followed by the system's text
  // for the error.
  EXPECT_EQ(said, "orvante: cannot keep the replay " + (shelf / kGameOverName).string() +
                      ": Not a directory\n")
      << c.what;
  // The blocker stays the only entry, with its content unchanged.
  EXPECT_EQ(NamesOnShelf(folder.Path()), std::vector<std::string>{"blocker"}) << c.what;
  EXPECT_EQ(FileText(folder.Path() / "blocker"), "mine") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedShelf,
                         ::testing::Values(BlockedShelfCase{"the shelf is a file", "blocker"},
                                           BlockedShelfCase{"a file is in the shelf's way",
                                                            "blocker/replays"}));

TEST(ReplayShelf, AShelfThePlayerCannotWriteToKeepsNothingAndSaysSoOnce) {
  TempFolder folder;
  const fs::path shelf = folder.Path() / "replays";
  fs::create_directory(shelf);
  // The shelf exists but cannot be written to, so the failure comes when writing the file, not
  // when creating the folder.
  MakeReadOnly(shelf);
  const int status = RunUnprivileged([&] {
    ::testing::internal::CaptureStderr();
    const auto kept = ShelveReplay(shelf, AShelvedGame(27), 12300, kGameOverAt);
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (kept) return 1;
    return std::count(said.begin(), said.end(), '\n') == 1 ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: it said it kept the replay; 2: not one line on stderr";
  EXPECT_TRUE(NamesOnShelf(shelf).empty());
}

}  // namespace
