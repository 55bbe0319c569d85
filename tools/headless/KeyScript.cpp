/*
 * Turns a key script into a list of key changes sorted by frame. A snapshot for any frame is
 * rebuilt by replaying the changes up to that frame. A held span F-G becomes a down at F and an up
 * at G + 1. The stable sort keeps the written order within each frame, so a later line overrides
 * an earlier one when replayed.
 */
#include "KeyScript.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <sstream>

#include "platform/system/VirtualKeys.h"

namespace {

// A frame past what a long holds is refused as any other word that is not a frame.
bool ParseFrame(const std::string& text, long& frame) {
  // Only digits are allowed, so a sign, space or plus sign is refused before from_chars; a number
  // too large for a long comes back as an error code.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  return std::from_chars(text.data(), text.data() + text.size(), frame).ec == std::errc();
}

}  // namespace

bool KeyScript::Parse(std::istream& in, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Everything from '#' on is dropped, so a line that is only a comment has no first word and is
    // skipped.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string when, keyName, action, extra;
    if (!(words >> when)) continue;
    // Words missing at the end stay empty. A fourth word makes the line invalid, and a span must
    // have no action word.
    words >> keyName >> action >> extra;
    const int key = VirtualKeyFromName(keyName.c_str());
    const auto dash = when.find('-');
    long first = 0, last = 0;
    // The key name is checked first for both forms; a negative result from VirtualKeyFromName
    // refuses the line.
    bool ok = key >= 0 && extra.empty();
    if (ok && dash != std::string::npos) {
      ok = action.empty() && ParseFrame(when.substr(0, dash), first) &&
           ParseFrame(when.substr(dash + 1), last) && first <= last;
      if (ok) {
        changes_.push_back({first, key, true});
        // Held through the last frame there is: never let go.
        if (last < std::numeric_limits<long>::max()) changes_.push_back({last + 1, key, false});
      }
    } else if (ok) {
      ok = ParseFrame(when, first) && (action == "down" || action == "up");
      if (ok) changes_.push_back({first, key, action == "down"});
    }
    if (!ok) {
      error = "key script line " + std::to_string(number) + ": " + line;
      return false;
    }
  }
  // Sorts by frame alone; stable_sort keeps equal frames in the order written.
  std::stable_sort(changes_.begin(), changes_.end(),
                   [](const Change& a, const Change& b) { return a.frame < b.frame; });
  return true;
}

// Every call starts from all keys up and scans from the beginning. For example, "5-9 Z" gives Z
// bit 0x80 for frames 5 to 9 and 0 from frame 10 on.
void KeyScript::SnapshotForFrame(long frame, std::uint8_t (&state)[256]) const {
  std::memset(state, 0, sizeof state);
  for (const Change& change : changes_) {
    // The list is sorted, so the first change after the frame ends the scan.
    if (change.frame > frame) break;
    state[change.key] = change.down ? 0x80 : 0;
  }
}
