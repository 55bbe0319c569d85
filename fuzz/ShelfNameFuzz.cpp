// A file name on the replay shelf, whatever it is: taken only when it is the very name the
// shelf makes of a game that ended on a real date and time.
#include <chrono>
#include <string>

#include "FuzzCheck.h"
#include "replay/ReplayShelf.h"

namespace {

bool IsRealDate(const ShelfTime& t) {
  using namespace std::chrono;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return false;
  const year_month_day date{year(t.year), month(static_cast<unsigned>(t.month)),
                            day(static_cast<unsigned>(t.day))};
  return date.ok();
}

bool IsClockTime(const ShelfTime& t) {
  return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
         t.second <= 60;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view fileName = TextOf(data, size);
  const auto name = ParseShelvedReplayName(fileName);
  if (!name) return 0;
  Require(ShelvedReplayName(*name) == fileName, "the name is the one the shelf makes");
  Require(IsRealDate(name->ended) && IsClockTime(name->ended), "the game ended at a real time");
  Require(name->points >= 0 && name->points <= kMostShelvedPoints && name->sequence >= 1,
          "points and sequence are ones the shelf writes");
  return 0;
}
