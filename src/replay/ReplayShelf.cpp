#include "replay/ReplayShelf.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <system_error>
#include <tuple>
#include <vector>

#include "platform/system/AtomicFile.h"
#include "platform/system/XdgPaths.h"
#include "replay/Replay.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kShelfExtension = ".replay";
// More games than this ending in one second with one ship and score means something else is wrong.
constexpr int kShelfNamesPerSecond = 100;

// Reads a name from its start, one field after another.
class ShelfNameReader {
 public:
  explicit ShelfNameReader(std::string_view text) : rest_(text) {}

  bool Skip(std::string_view literal) {
    if (!rest_.starts_with(literal)) return false;
    rest_.remove_prefix(literal.size());
    return true;
  }

  template <typename Number>
  bool Read(Number& value) {
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (error != std::errc()) return false;
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return true;
  }

  // 1 unless "-N" follows.
  bool ReadSequence(int& sequence) {
    sequence = 1;
    return !Skip("-") || Read(sequence);
  }

  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

bool ReadShelfTime(ShelfNameReader& reader, ShelfTime& t) {
  return reader.Read(t.year) && reader.Skip("-") && reader.Read(t.month) && reader.Skip("-") &&
         reader.Read(t.day) && reader.Skip("_") && reader.Read(t.hour) && reader.Skip("-") &&
         reader.Read(t.minute) && reader.Skip("-") && reader.Read(t.second);
}

bool IsShelfTime(const ShelfTime& t) {
  // chrono's month and day keep one byte of what they are given: month 257 would pass as January.
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) {
    return false;
  }
  const std::chrono::year_month_day date{std::chrono::year(t.year),
                                         std::chrono::month(static_cast<unsigned>(t.month)),
                                         std::chrono::day(static_cast<unsigned>(t.day))};
  // A leap second is second 60.
  return date.ok() && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
         t.second >= 0 && t.second <= 60;
}

std::optional<ShelfTime> LocalShelfTime(std::time_t at) {
  std::tm local{};
  if (!localtime_r(&at, &local)) return std::nullopt;
  return ShelfTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

void ReportUnkeptReplay(const fs::path& where, const char* reason) {
  std::fprintf(stderr, "orvante: cannot keep the replay %s: %s\n", where.c_str(), reason);
}

// The first of the replay's names no file has yet, with the text written under it.
std::optional<fs::path> CreateUnderFreeName(const fs::path& shelf, ShelvedName name,
                                            const std::string& text) {
  for (; name.sequence <= kShelfNamesPerSecond; ++name.sequence) {
    const fs::path file = shelf / ShelvedReplayName(name);
    if (CreateFileAtomically(file.string(), text)) return file;
    // The write reports any failure but a taken name itself.
    if (errno != EEXIST) return std::nullopt;
  }
  ReportUnkeptReplay(shelf / ShelvedReplayName(name), "every earlier name is taken");
  return std::nullopt;
}

std::optional<fs::path> WriteAndPrune(const fs::path& shelf, const Replay& replay, long points,
                                      std::time_t endedAt) {
  const auto ended = LocalShelfTime(endedAt);
  if (!ended) {
    ReportUnkeptReplay(shelf, "the time its game ended has no date");
    return std::nullopt;
  }
  const ShelvedName name{*ended, replay.ship, std::clamp(points, 0L, kMostShelvedPoints), 1};
  std::error_code error;
  fs::create_directories(shelf, error);
  if (error) {
    ReportUnkeptReplay(shelf / ShelvedReplayName(name), error.message().c_str());
    return std::nullopt;
  }
  const auto file = CreateUnderFreeName(shelf, name, ReplayText(replay));
  if (file) PruneShelf(shelf);
  return file;
}

struct ShelvedFile {
  fs::path file;
  ShelvedName name;
};

// A replay's own file, not a folder or a link that happens to have such a name.
std::optional<ShelvedFile> ShelvedFileAt(const fs::directory_entry& entry) {
  std::error_code error;
  if (entry.symlink_status(error).type() != fs::file_type::regular) return std::nullopt;
  const auto name = ParseShelvedReplayName(entry.path().filename().native());
  if (!name) return std::nullopt;
  return ShelvedFile{entry.path(), *name};
}

// Every replay on the shelf; none when the shelf cannot be looked through, for what is not seen
// cannot be weighed against what is.
std::optional<std::vector<ShelvedFile>> ReplaysOnShelf(const fs::path& shelf) {
  std::vector<ShelvedFile> replays;
  std::error_code error;
  for (fs::directory_iterator entry(shelf, error), end; !error && entry != end;
       entry.increment(error)) {
    if (auto replay = ShelvedFileAt(*entry)) replays.push_back(std::move(*replay));
  }
  if (!error) return replays;
  if (error != std::errc::no_such_file_or_directory) {
    std::fprintf(stderr, "orvante: cannot look through the replays in %s: %s\n", shelf.c_str(),
                 error.message().c_str());
  }
  return std::nullopt;
}

// The file name only settles games that ended in one second under different names.
bool EndedLater(const ShelvedFile& a, const ShelvedFile& b) {
  return std::tie(a.name.ended, a.name.sequence, a.file) >
         std::tie(b.name.ended, b.name.sequence, b.file);
}

// Which of the replays, newest first, stay: the newest ones, and each ship's best, the oldest
// among equals.
std::vector<bool> KeptOnShelf(const std::vector<ShelvedFile>& newestFirst) {
  std::vector<bool> kept(newestFirst.size(), false);
  std::fill_n(kept.begin(), std::min<std::size_t>(kKeptReplays, kept.size()), true);
  std::map<int, std::size_t> bestOfShip;
  for (std::size_t at = newestFirst.size(); at-- > 0;) {
    const ShelvedName& name = newestFirst[at].name;
    const auto [best, first] = bestOfShip.try_emplace(name.ship, at);
    if (!first && name.points > newestFirst[best->second].name.points) best->second = at;
  }
  for (const auto& [ship, at] : bestOfShip) kept[at] = true;
  return kept;
}

void RemoveFromShelf(const fs::path& file) {
  std::error_code error;
  if (!fs::remove(file, error) && error) {
    std::fprintf(stderr, "orvante: cannot remove the old replay %s: %s\n", file.c_str(),
                 error.message().c_str());
  }
}

void PruneReplays(const fs::path& shelf) {
  auto replays = ReplaysOnShelf(shelf);
  if (!replays) return;
  std::sort(replays->begin(), replays->end(), EndedLater);
  const std::vector<bool> kept = KeptOnShelf(*replays);
  for (std::size_t at = 0; at < replays->size(); ++at) {
    if (!kept[at]) RemoveFromShelf((*replays)[at].file);
  }
}

}  // namespace

std::optional<fs::path> ReplayShelfOfUser() {
  if (const auto data = DataHome()) return *data / "orvante" / "replays";
  return std::nullopt;
}

std::string ShelvedReplayName(const ShelvedName& name) {
  const ShelfTime& t = name.ended;
  char text[128];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d_ship%d_%08ld", t.year, t.month,
                t.day, t.hour, t.minute, t.second, name.ship, name.points);
  std::string fileName = text;
  if (name.sequence > 1) fileName += "-" + std::to_string(name.sequence);
  return fileName.append(kShelfExtension);
}

std::optional<ShelvedName> ParseShelvedReplayName(std::string_view fileName) {
  ShelvedName name;
  ShelfNameReader reader(fileName);
  const bool read = ReadShelfTime(reader, name.ended) && reader.Skip("_ship") &&
                    reader.Read(name.ship) && reader.Skip("_") && reader.Read(name.points) &&
                    reader.ReadSequence(name.sequence) && reader.Skip(kShelfExtension) &&
                    reader.AtEnd();
  const bool inRange =
      read && IsShelfTime(name.ended) && name.points >= 0 && name.points <= kMostShelvedPoints;
  // Only the very name the shelf makes of what was read: no other width, sign or "-1".
  if (!inRange || ShelvedReplayName(name) != fileName) return std::nullopt;
  return name;
}

std::optional<fs::path> ShelveReplay(const fs::path& shelf, const Replay& replay, long points,
                                     std::time_t endedAt) {
  try {
    return WriteAndPrune(shelf, replay, points, endedAt);
  } catch (const std::exception& failure) {
    ReportUnkeptReplay(shelf, failure.what());
    return std::nullopt;
  }
}

void PruneShelf(const fs::path& shelf) {
  try {
    PruneReplays(shelf);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "orvante: cannot prune the replays in %s: %s\n", shelf.c_str(),
                 failure.what());
  }
}
