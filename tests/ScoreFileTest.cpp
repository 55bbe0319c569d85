/*
 * Checks the ranking file and score entry code. ReadScoreFile fills a kRankCount-place table from
 * a file of little-endian 12-byte entries. WriteScoreFile stores the table as exactly 120 bytes,
 * leaves no extra file, and keeps the old file whole when the process is killed at its hook.
 * PointsOfScore turns a score into points and InsertScore places them in the table. The Submission
 * tests run SubmitScore in a temporary working folder, where it reads the file, clears the last
 * game's highlight, inserts the score and writes the table back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "scenes/ScoreFile.h"
#include "sound/SoundPlayer.h"

// Lets gtest print a RankEntry as {shipModel, points, isNew} in failure messages, which matters
// because most checks here compare whole tables.
void PrintTo(const RankEntry& e, std::ostream* out) {
  *out << "{" << e.shipModel << ", " << e.points << ", " << e.isNew << "}";
}

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

void Put32(Bytes& bytes, std::int32_t value) {
  // Going through uint32_t keeps the shifts well defined for negative values; bytes go out low
  // first, so 0x01020304 becomes 04 03 02 01 and -2 becomes FE FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

// Lays out each entry as 12 bytes: shipModel, then points, then isNew, each as Put32 writes it.
// Ten entries make the 120-byte file the write test expects.
Bytes Entries(std::initializer_list<RankEntry> entries) {
  Bytes bytes;
  for (const RankEntry& e : entries) {
    Put32(bytes, e.shipModel);
    Put32(bytes, e.points);
    Put32(bytes, e.isNew);
  }
  return bytes;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Reads the whole file as bytes; a path that cannot be opened yields an empty vector, since the
// stream iterator starts at its end.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A table whose every place holds something, so that a read that leaves a place alone shows.
void FillWithMarkers(RankEntry (&table)[kRankCount]) {
  // Ship 25, points falling from 900000 by one per place and isNew 1, so a place the read left
  // alone differs from both empty places and the entries the read cases expect.
  for (int i = 0; i < kRankCount; ++i) table[i] = RankEntry{25, 900000 - i, 1};
}

// Copies every place into a vector, so EXPECT_EQ compares the whole table and prints it on
// failure.
std::vector<RankEntry> AsVector(const RankEntry (&table)[kRankCount]) {
  return std::vector<RankEntry>(std::begin(table), std::end(table));
}

// Pads an expected list with RankEntry{} places up to kRankCount, so a case names only its leading
// entries; two entries become two plus eight empty places.
std::vector<RankEntry> Padded(std::vector<RankEntry> entries) {
  entries.resize(kRankCount, RankEntry{});
  return entries;
}

// ---- Reading: a table of files ----

struct ReadCase {
  const char* what;
  Bytes file;
  // What ReadScoreFile must return for this file.
  ScoreFileRead result;
  std::vector<RankEntry> table;  // padded with empty places
};

class ReadingTheFile : public ::testing::TestWithParam<ReadCase> {};

// The table starts full of markers, so matching the padded expectation also proves that the read
// empties every place after its last kept entry.
TEST_P(ReadingTheFile, TakesWholeRealEntriesFromTheTop) {
  TempFolder folder;
  const ReadCase& c = GetParam();
  WriteBytes(folder / "Score.dat", c.file);
  RankEntry table[kRankCount];
  FillWithMarkers(table);
  EXPECT_EQ(ReadScoreFile(folder / "Score.dat", table), c.result) << c.what;
  EXPECT_EQ(AsVector(table), Padded(c.table)) << c.what;
}

Bytes Plus(Bytes bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
  return bytes;
}

// Ten entries in falling order (120 bytes), with isNew set only on the first.
const Bytes kFullFile = Entries({{27, 5000, 1},
                                 {25, 4000, 0},
                                 {25, 3000, 0},
                                 {27, 2000, 0},
                                 {25, 1000, 0},
                                 {27, 900, 0},
                                 {25, 800, 0},
                                 {27, 700, 0},
                                 {25, 600, 0},
                                 {27, 500, 0}});
// The same entries as kFullFile after a read. The first one's stored isNew comes back 0, so a read
// does not keep the file's flags.
const std::vector<RankEntry> kFullTable = {
    {27, 5000, 0}, {25, 4000, 0}, {25, 3000, 0}, {27, 2000, 0}, {25, 1000, 0},
    {27, 900, 0},  {25, 800, 0},  {27, 700, 0},  {25, 600, 0},  {27, 500, 0}};

// Every file that opens gives Read, even an empty one. Only whole 12-byte entries within the first
// 120 bytes count: two entries plus six stray bytes give two, eleven bytes give none, and the
// entry after kFullFile is ignored. Entries with negative points or with ship models 31 or -1 are
// dropped and later ones move up, while an all-zero entry is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingTheFile,
    ::testing::Values(
        ReadCase{"empty file: every place empty", {}, ScoreFileRead::Read, {}},
        ReadCase{"two whole entries and six stray bytes",
                 Plus(Entries({{27, 700, 0}, {25, 300, 0}}), Bytes{1, 2, 3, 4, 5, 6}),
                 ScoreFileRead::Read,
                 {{27, 700, 0}, {25, 300, 0}}},
        ReadCase{"eleven bytes: no whole entry", Bytes(11, 0x7F), ScoreFileRead::Read, {}},
        ReadCase{"exactly 120 bytes, the new flags not read", kFullFile, ScoreFileRead::Read,
                 kFullTable},
        ReadCase{"longer: the first 120 bytes only", Plus(kFullFile, Entries({{25, 999999, 0}})),
                 ScoreFileRead::Read, kFullTable},
        ReadCase{
            "entries that cannot be real are left out",
            Entries(
                {{27, 800, 0}, {25, -5, 0}, {31, 700, 0}, {-1, 600, 0}, {25, 500, 0}, {0, 0, 0}}),
            ScoreFileRead::Read,
            {{27, 800, 0}, {25, 500, 0}, {0, 0, 0}}},
        ReadCase{"random bytes",
                 Bytes{0xde, 0xad, 0xbe, 0xef, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0,
                       0x1b, 0,    0,    0,    0x10, 0x27, 0,    0,    9, 9, 9, 9},
                 ScoreFileRead::Read,
                 {{27, 10000, 0}}}));

// Both a missing file and a missing parent folder give Missing, and the table still equals a fresh
// marker table.
TEST(ScoreFile, AMissingFileOrFolderLeavesTheTableAsItWas) {
  TempFolder folder;
  for (const std::string& path : {folder / "Score.dat", folder / "NoFolder/Score.dat"}) {
    RankEntry table[kRankCount];
    FillWithMarkers(table);
    RankEntry before[kRankCount];
    FillWithMarkers(before);
    EXPECT_EQ(ReadScoreFile(path, table), ScoreFileRead::Missing) << path;
    EXPECT_EQ(AsVector(table), AsVector(before)) << path;
  }
}

TEST(ScoreFile, AFileThatCannotBeReadLeavesTheTableAsItWas) {
  TempFolder folder;
  fs::create_directory(folder / "Score.dat");  // there, but no file to read
  RankEntry table[kRankCount];
  FillWithMarkers(table);
  // A directory at the path exists but cannot be read as a file, which gives Unreadable rather
  // than Missing; place 3 keeping its marker shows the table was not touched.
  EXPECT_EQ(ReadScoreFile(folder / "Score.dat", table), ScoreFileRead::Unreadable);
  EXPECT_EQ(table[3].points, 900000 - 3);

  WriteBytes(folder / "Locked.dat", kFullFile);
  // Mode 0 denies reading. The check runs in the lambda given to RunUnprivileged, which returns 0
  // only when the read reports Unreadable, and status must come back 0.
  chmod((folder / "Locked.dat").c_str(), 0);
  const int status = RunUnprivileged([&] {
    RankEntry mine[kRankCount] = {};
    return ReadScoreFile(folder / "Locked.dat", mine) == ScoreFileRead::Unreadable ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

// ---- Writing ----

TEST(ScoreFile, WritesTheTableAs120LittleEndianBytesAndLeavesNoTemporaryFile) {
  TempFolder folder;
  // Only three places are given; aggregate initialization value-initializes the other seven, and
  // the write must still emit all ten. Data/ScoreData does not exist yet, so the write has to
  // create it.
  RankEntry table[kRankCount] = {{27, 0x01020304, 1}, {25, -2, 0}, {25, 100, 0}};
  ASSERT_TRUE(WriteScoreFile(folder / "Data/ScoreData/Score.dat", table));
  const Bytes expected =
      Entries({{27, 0x01020304, 1}, {25, -2, 0}, {25, 100, 0}, {}, {}, {}, {}, {}, {}, {}});
  EXPECT_EQ(ReadBytes(folder / "Data/ScoreData/Score.dat"), expected);
  // A worked check of the layout: byte 0 is ship model 27, and points 0x01020304 fill bytes 4 to 7
  // low byte first, so byte 4 is 0x04 and byte 7 is 0x01.
  EXPECT_EQ(expected[0], 27);
  EXPECT_EQ(expected[4], 0x04);
  EXPECT_EQ(expected[7], 0x01);
  // Score.dat must be alone in the folder, so any other name the write used along the way is gone.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path() / "Data/ScoreData")) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"Score.dat"});
}

TEST(ScoreFile, ACrashBetweenWritingAndRenamingLeavesTheOldRankingWhole) {
  TempFolder folder;
  const std::string path = folder / "Score.dat";
  WriteBytes(path, kFullFile);
  // The write runs in a forked child, so killing it leaves the test process running.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    RankEntry fresh[kRankCount] = {{25, 123, 1}};
    // The hook raises SIGKILL, so the child dies inside WriteScoreFile before it can return.
    WriteScoreFile(path, fresh, [] { raise(SIGKILL); });
    // _exit skips atexit handlers and static destructors in the child. If the hook never ran, the
    // child would end with status 0 and fail the WIFSIGNALED check.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The old bytes, unchanged, show that the killed write had not replaced the file at the path
  // when the hook ran.
  EXPECT_EQ(ReadBytes(path), kFullFile);
}

TEST(ScoreFile, AReadOnlyFolderOrFileIsReportedAndLeftAlone) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "ro");
  WriteBytes(folder / "ro/Score.dat", kFullFile);
  // In a 0555 folder nothing can be created or renamed. Frozen.dat sits in the writable temporary
  // folder, so its refusal must come from its own 0444 mode.
  chmod((folder / "ro").c_str(), 0555);
  WriteBytes(folder / "Frozen.dat", kFullFile);
  chmod((folder / "Frozen.dat").c_str(), 0444);
  const int status = RunUnprivileged([&] {
    RankEntry fresh[kRankCount] = {{25, 123, 1}};
    const bool folderRefused = !WriteScoreFile(folder / "ro/Score.dat", fresh);
    const bool fileRefused = !WriteScoreFile(folder / "Frozen.dat", fresh);
    return folderRefused && fileRefused ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  // Both files still hold kFullFile and ro holds one entry, so a refused write neither changes the
  // file nor leaves a temporary one behind.
  EXPECT_EQ(ReadBytes(folder / "ro/Score.dat"), kFullFile);
  EXPECT_EQ(ReadBytes(folder / "Frozen.dat"), kFullFile);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "ro"), fs::directory_iterator()),
            1);
}

TEST(ScoreFile, AFolderThatCannotBeMadeIsAFailure) {
  TempFolder folder;
  // An empty regular file named Data blocks making Data/ScoreData, so the write must return false.
  WriteBytes(folder / "Data", {});  // a file where the folder should be
  RankEntry table[kRankCount] = {};
  EXPECT_FALSE(WriteScoreFile(folder / "Data/ScoreData/Score.dat", table));
}

// ---- Points and insertion ----

TEST(ScoreFile, PointsAreTheScoreTimesAHundredHeldTo32Bits) {
  // Each score times 100, clamped to 32 bits. 21474836 × 100 = 2147483600 fits, but 21474837 × 100
  // = 2147483700 exceeds 2147483647 and gives INT32_MAX. Negative scores clamp to INT32_MIN the
  // same way, and INT_MAX and INT_MIN must clamp rather than wrap.
  const struct {
    int score;
    std::int32_t points;
  } cases[] = {{0, 0},
               {1, 100},
               {12345, 1234500},
               {21474836, 2147483600},
               {21474837, INT32_MAX},
               {INT_MAX, INT32_MAX},
               {-1, -100},
               {-21474836, -2147483600},
               {-21474837, INT32_MIN},
               {INT_MIN, INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(PointsOfScore(c.score), c.points) << c.score;
}

struct InsertCase {
  const char* what;
  std::int32_t points;
  // The index the new entry must take, or -1 when it does not enter.
  int place;
};

class Insertion : public ::testing::TestWithParam<InsertCase> {};

TEST_P(Insertion, GoesAboveTheFirstEntryItBeats) {
  const InsertCase& c = GetParam();
  RankEntry table[kRankCount];
  // Ship 25 with points 1000, 900, ..., 100, and only place 4 (600 points) marked new, so the test
  // sees whether an insertion clears an older highlight.
  for (int i = 0; i < kRankCount; ++i) table[i] = RankEntry{25, 1000 - 100 * i, i == 4};
  RankEntry before[kRankCount];
  std::copy(std::begin(table), std::end(table), before);

  EXPECT_EQ(InsertScore(table, 27, c.points), c.place) << c.what;
  // A refused score must leave the table exactly as it was, including place 4's isNew.
  if (c.place < 0) {
    EXPECT_EQ(AsVector(table), AsVector(before)) << c.what;
    return;
  }
  // Places above the new entry keep their points with isNew cleared, and the new entry has ship 27
  // and isNew 1. Places below shift down by one, so the old tenth entry drops off.
  for (int i = 0; i < kRankCount; ++i) {
    const RankEntry expected = i < c.place    ? RankEntry{25, before[i].points, 0}
                               : i == c.place ? RankEntry{27, c.points, 1}
                                              : RankEntry{25, before[i - 1].points, 0};
    EXPECT_EQ(table[i], expected) << c.what << ", place " << i;
  }
}

// Ties go below: 750 beats 700 at index 3 and takes place 3, while 700 first beats 600 and takes
// place 4. 101 beats the tenth entry's 100 and takes place 9; 100, 50 and 0 return -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Insertion,
    ::testing::Values(InsertCase{"at the top", 5000, 0}, InsertCase{"in the middle", 750, 3},
                      InsertCase{"equal to an entry: below it", 700, 4},
                      InsertCase{"just above the tenth", 101, 9},
                      InsertCase{"equal to the tenth: does not enter", 100, -1},
                      InsertCase{"below the tenth", 50, -1}, InsertCase{"zero", 0, -1}));

TEST(ScoreFile, ZeroNeverEntersEvenAnEmptyTable) {
  RankEntry table[kRankCount] = {};
  // In an all-empty table, 0 beats nothing because a tie does not enter, while 1 beats the empty
  // first place and takes place 0.
  EXPECT_EQ(InsertScore(table, 25, 0), -1);
  EXPECT_EQ(InsertScore(table, 25, 1), 0);
}

// ---- Submission ----

class Submission : public ::testing::Test {
 protected:
  // Moves the working folder into the temporary one, so SubmitScore's file and the relative paths
  // here resolve inside it. TearDown restores the old folder so later tests do not run from here.
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(folder_.Path());
  }
  void TearDown() override { fs::current_path(previous_); }

  // Returns the ranking array held in state by reference, so tests can seed it before SubmitScore
  // and inspect it afterwards.
  RankEntry (&Table())[kRankCount] { return state.RankingTable; }

  TempFolder folder_;
  fs::path previous_;
  GraphicsDevice graphics{};
  SoundPlayer sound;
  SharedState state{};
  Game game{};
  // Members are built in declaration order, so ctx, which takes graphics, sound, state, game and
  // game.GameWorld, must stay declared after them.
  GameContext ctx{graphics, sound, state, game, game.GameWorld};
};

TEST_F(Submission, MakesTheFolderAndFileAndMarksTheNewEntry) {
  // Score 321 gives 32100 points. No Data folder exists yet, so the submission creates the folders
  // and the file.
  state.Score = 321;
  state.ShipModel = 27;
  SubmitScore(ctx);
  EXPECT_EQ(Table()[0], (RankEntry{27, 32100, 1}));
  // One 12-byte entry with isNew 1, then nine empty places as zero bytes: 12 + 108 = 120.
  EXPECT_EQ(ReadBytes(kScoreFile), Plus(Entries({{27, 32100, 1}}), Bytes(108, 0)));
}

TEST_F(Submission, ReloadingClearsTheHighlightOfTheLastGame) {
  state.Score = 321;
  state.ShipModel = 27;
  SubmitScore(ctx);
  // A score of 0 never enters the table, yet the submission still reloads the file, clears the
  // flag and writes the table back.
  state.Score = 0;
  SubmitScore(ctx);  // the title's Rank
  EXPECT_EQ(Table()[0], (RankEntry{27, 32100, 0}));
  // Byte 8 is the first entry's isNew. It was 1 after the first submission, so the file was
  // rewritten with the flag cleared.
  EXPECT_EQ(ReadBytes(kScoreFile)[8], 0);
}

TEST_F(Submission, AFailedReadStillClearsTheHighlightAndWritesNothingBack) {
  fs::create_directories("Data/ScoreData/Score.dat");  // cannot be read as a file
  Table()[0] = RankEntry{25, 500, 1};
  state.Score = 3;
  state.ShipModel = 27;
  SubmitScore(ctx);
  // The highlight is cleared even though the read failed, and 300 points (score 3) go in below the
  // seeded 500.
  EXPECT_EQ(Table()[0], (RankEntry{25, 500, 0}));
  EXPECT_EQ(Table()[1], (RankEntry{27, 300, 1}));  // the game is still ranked in memory
  // The directory still stands, so nothing was written in its place.
  EXPECT_TRUE(fs::is_directory("Data/ScoreData/Score.dat"));
}

TEST_F(Submission, AFileThatCannotBeReadIsNotOverwritten) {
  // Write-only, in a folder open to all: the file could be replaced, but it could not be read.
  fs::create_directories("Data/ScoreData");
  chmod("Data/ScoreData", 0777);
  WriteBytes(kScoreFile, kFullFile);
  chmod(kScoreFile, 0222);
  const int status = RunUnprivileged([&] {
    state.Score = 99999;
    SubmitScore(ctx);
    // 99999 gives 9999900 points, above every kFullFile entry, so the score is first in memory.
    // The lambda's return value carries that check out.
    return Table()[0].points == 9999900 ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  // The file on disk is still kFullFile, so a file that could not be read is not replaced.
  EXPECT_EQ(ReadBytes(kScoreFile), kFullFile);
}

TEST_F(Submission, ARealFileIsReadBeforeTheScoreGoesIn) {
  fs::create_directories("Data/ScoreData");
  WriteBytes(kScoreFile, kFullFile);
  state.Score = 25;  // 2500 points: between 3000 and 2000
  state.ShipModel = 25;
  SubmitScore(ctx);
  // The score takes place 3 because 2500 beats 2000 at index 3 but not 3000 at index 2. The
  // entries below shift down, so 600 ends at place 9.
  EXPECT_EQ(Table()[3], (RankEntry{25, 2500, 1}));
  EXPECT_EQ(Table()[9], (RankEntry{25, 600, 0}));  // 500 fell off
  const Bytes written = ReadBytes(kScoreFile);
  ASSERT_EQ(written.size(), 120u);
  // Entry 3 occupies bytes 3 × 12 = 36 to 47 of the written file.
  EXPECT_EQ(Bytes(written.begin() + 36, written.begin() + 48), Entries({{25, 2500, 1}}));
}

}  // namespace
