/*
 * Keeps the ranking table in step with the score file. The file is ten records of three
 * little-endian int32 each; reads drop any implausible record and fill the table out with empty
 * places, and writes go through an atomic file replace. SubmitScore clears the highlights, rereads
 * the file, inserts the finished game's points and writes the table back. After a write fails, the
 * ranking lives only in memory until UseScoreFile is called again.
 */
#include "scenes/ScoreFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "platform/system/AtomicFile.h"

namespace {

// The value is built byte by byte, so it does not depend on the host's byte order. For example,
// bytes 10 27 00 00 give 0x2710 = 10000.
std::int32_t LoadLittleEndian(const unsigned char* bytes) {
  const std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                              std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
  return static_cast<std::int32_t>(value);
}

void StoreLittleEndian(std::int32_t value, unsigned char* bytes) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// A fresh table's empty places hold ship 0; every game was played with one of the two ships.
bool CanBeReal(const RankEntry& entry) {
  // Any other ship number, or negative points, marks a record as damaged, and ReadScoreBytes drops
  // it.
  const bool knownShip = entry.shipModel == 0 || entry.shipModel == MeshSlot::FirstShip ||
                         entry.shipModel == MeshSlot::SecondShip;
  return knownShip && entry.points >= 0;
}

void Report(const std::string& path, const char* what, int error) {
  std::fprintf(stderr, "orvante: %s %s: %s\n", what, path.c_str(), std::strerror(error));
}

}  // namespace

ScoreFileRead ReadScoreFile(const std::string& path, RankEntry (&table)[kRankCount]) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    // A missing file is not an error: the table is left as it was, and the caller treats the
    // ranking as new.
    if (errno == ENOENT || errno == ENOTDIR) return ScoreFileRead::Missing;
    Report(path, "cannot open", errno);
    return ScoreFileRead::Unreadable;
  }
  unsigned char bytes[kScoreFileBytes];
  // At most one full file is read; a shorter file is not an error here.
  const std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
  const bool failed = std::ferror(file) != 0;
  // errno is saved before fclose can change it.
  const int error = errno;
  std::fclose(file);
  if (failed) {
    Report(path, "cannot read", error);
    return ScoreFileRead::Unreadable;
  }
  ReadScoreBytes(std::span(bytes, size), table);
  return ScoreFileRead::Read;
}

void ReadScoreBytes(std::span<const unsigned char> bytes, RankEntry (&table)[kRankCount]) {
  // Bytes past one full file are ignored, and a file cut inside a record keeps only the whole
  // records before the cut.
  const std::size_t size = std::min<std::size_t>(bytes.size(), kScoreFileBytes);
  int kept = 0;
  for (std::size_t at = 0; at + kRankEntryBytes <= size; at += kRankEntryBytes) {
    // The stored isNew is ignored and always read as 0, so a highlight comes only from an
    // insertion in this run.
    const RankEntry entry = {LoadLittleEndian(&bytes[at]), LoadLittleEndian(&bytes[at + 4]), 0};
    // Kept records move up over the dropped ones, and their order is preserved.
    if (CanBeReal(entry)) table[kept++] = entry;
  }
  // Places left unfilled become fresh-table entries with no ship and no points.
  for (int i = kept; i < kRankCount; ++i) table[i] = RankEntry{};
}

bool WriteScoreFile(const std::string& path, const RankEntry (&table)[kRankCount],
                    const std::function<void()>& beforeReplace) {
  unsigned char bytes[kScoreFileBytes];
  for (int i = 0; i < kRankCount; ++i) {
    unsigned char* entry = bytes + i * kRankEntryBytes;
    StoreLittleEndian(table[i].shipModel, entry);
    StoreLittleEndian(table[i].points, entry + 4);
    StoreLittleEndian(table[i].isNew, entry + 8);
  }
  return ReplaceFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes), beforeReplace);
}

// The product is computed in 64 bits so it cannot overflow, then clamped to the field: a score of
// 30000000 gives 3000000000, which is stored as 2147483647.
std::int32_t PointsOfScore(int score) {
  using Field = std::numeric_limits<std::int32_t>;
  const std::int64_t points = std::int64_t{score} * 100;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(points, Field::min(), Field::max()));
}

int InsertScore(RankEntry (&table)[kRankCount], std::int32_t shipModel, std::int32_t points) {
  for (int i = 0; i < kRankCount; ++i) {
    // Only strictly higher points take a place, so a tie goes below the earlier entries. For
    // example, 500 into 900, 500, 300 lands at index 2. Empty places hold 0, so zero or negative
    // points never enter, and the function then returns -1.
    if (points <= table[i].points) continue;
    // Everything from i down moves one place lower, and the last entry is dropped.
    for (int j = kRankCount - 1; j > i; --j) table[j] = table[j - 1];
    // After this, only the inserted entry carries the highlight.
    for (RankEntry& entry : table) entry.isNew = 0;
    table[i] = RankEntry{shipModel, points, 1};
    return i;
  }
  return -1;
}

namespace {

// The ranking's file, and whether it has refused a write: the ranking then stays in memory, and
// the file is neither read over it nor tried again.
struct RankingPlace {
  std::optional<std::string> file = kScoreFile;
  bool keptInMemory = false;
};

RankingPlace& TheRankingPlace() {
  static RankingPlace place;
  return place;
}

}  // namespace

void UseScoreFile(std::optional<std::string> path) {
  // Replacing the whole struct also clears keptInMemory; an empty path means the file is never
  // used.
  TheRankingPlace() = RankingPlace{std::move(path)};
}

void SubmitScore(GameContext& ctx) {
  SharedState& s = ctx.state;
  RankingPlace& place = TheRankingPlace();
  const bool onFile = place.file && !place.keptInMemory;
  // Clearing the flags here covers the memory-only path, where no read resets them.
  for (RankEntry& entry : s.RankingTable) entry.isNew = 0;
  const ScoreFileRead read =
      onFile ? ReadScoreFile(*place.file, s.RankingTable) : ScoreFileRead::Missing;
  // After a failed read the table is still the one held in memory, and the score is inserted into
  // it.
  InsertScore(s.RankingTable, s.ShipModel, PointsOfScore(s.Score));
  if (!onFile) return;
  // What could not be read may still be there: it is not written over.
  if (read == ScoreFileRead::Unreadable) {
    std::fprintf(stderr, "orvante: the ranking is kept in memory only\n");
    return;
  }
  // Once a write fails, keptInMemory makes every later submission skip both the read and the
  // write.
  if (!WriteScoreFile(*place.file, s.RankingTable)) {
    std::fprintf(stderr, "orvante: the ranking is kept in memory for this run\n");
    place.keptInMemory = true;
  }
}
