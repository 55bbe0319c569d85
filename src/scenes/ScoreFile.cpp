#include "scenes/ScoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"

namespace {

namespace fs = std::filesystem;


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
  const bool knownShip = entry.shipModel == 0 || entry.shipModel == MeshSlot::FirstShip ||
                         entry.shipModel == MeshSlot::SecondShip;
  return knownShip && entry.points >= 0;
}

void Report(const std::string& path, const char* what, int error) {
  std::fprintf(stderr, "orvante: %s %s: %s\n", what, path.c_str(), std::strerror(error));
}

// All of the bytes, through short writes; false on the first failure.
bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The new bytes in a file of their own beside the old one, on the disk before it is renamed.
bool WriteTemporary(const std::string& temporary, const unsigned char* bytes) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    Report(temporary, "cannot create", errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes, kScoreFileBytes);
  if (!ok) Report(temporary, "cannot write the ranking to", errno);
  if (ok && ::fsync(fd) != 0) {
    Report(temporary, "cannot flush", errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    Report(temporary, "cannot close", errno);
    ok = false;
  }
  return ok;
}

// The folder's entry for the renamed file reaches the disk too; a folder that cannot be opened
// for that leaves it to the system.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ScoreFileRead ReadScoreFile(const std::string& path, RankEntry (&table)[kRankCount]) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    if (errno == ENOENT || errno == ENOTDIR) return ScoreFileRead::Missing;
    Report(path, "cannot open", errno);
    return ScoreFileRead::Unreadable;
  }
  unsigned char bytes[kScoreFileBytes];
  const std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    Report(path, "cannot read", error);
    return ScoreFileRead::Unreadable;
  }

  int kept = 0;
  for (std::size_t at = 0; at + kRankEntryBytes <= size; at += kRankEntryBytes) {
    const RankEntry entry = {LoadLittleEndian(bytes + at), LoadLittleEndian(bytes + at + 4), 0};
    if (CanBeReal(entry)) table[kept++] = entry;
  }
  for (int i = kept; i < kRankCount; ++i) table[i] = RankEntry{};
  return ScoreFileRead::Read;
}

bool WriteScoreFile(const std::string& path, const RankEntry (&table)[kRankCount],
                    const std::function<void()>& beforeReplace) {
  const fs::path target(path);
  const fs::path folder = target.parent_path();
  std::error_code error;
  if (!folder.empty()) fs::create_directories(folder, error);
  if (error) {
    Report(folder.string(), "cannot make the folder", error.value());
    return false;
  }
  // A ranking made read-only by its owner stays as it is.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    Report(path, "will not replace", errno);
    return false;
  }

  unsigned char bytes[kScoreFileBytes];
  for (int i = 0; i < kRankCount; ++i) {
    unsigned char* entry = bytes + i * kRankEntryBytes;
    StoreLittleEndian(table[i].shipModel, entry);
    StoreLittleEndian(table[i].points, entry + 4);
    StoreLittleEndian(table[i].isNew, entry + 8);
  }
  const std::string temporary = path + ".tmp." + std::to_string(::getpid());
  if (!WriteTemporary(temporary, bytes)) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (beforeReplace) beforeReplace();
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    Report(path, "cannot replace", errno);
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

std::int32_t PointsOfScore(int score) {
  using Field = std::numeric_limits<std::int32_t>;
  const std::int64_t points = std::int64_t{score} * 100;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(points, Field::min(), Field::max()));
}

int InsertScore(RankEntry (&table)[kRankCount], std::int32_t shipModel, std::int32_t points) {
  for (int i = 0; i < kRankCount; ++i) {
    if (points <= table[i].points) continue;
    for (int j = kRankCount - 1; j > i; --j) table[j] = table[j - 1];
    for (RankEntry& entry : table) entry.isNew = 0;
    table[i] = RankEntry{shipModel, points, 1};
    return i;
  }
  return -1;
}

void SubmitScore(GameContext& ctx) {
  SharedState& s = ctx.state;
  for (RankEntry& entry : s.RankingTable) entry.isNew = 0;
  const ScoreFileRead read = ReadScoreFile(kScoreFile, s.RankingTable);
  InsertScore(s.RankingTable, s.ShipModel, PointsOfScore(s.Score));
  // What could not be read may still be there: it is not written over.
  if (read == ScoreFileRead::Unreadable) {
    std::fprintf(stderr, "orvante: the ranking is kept in memory only\n");
    return;
  }
  WriteScoreFile(kScoreFile, s.RankingTable);
}
