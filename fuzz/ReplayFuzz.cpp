// A replay file from whatever text it holds: refused, or a replay that its own file gives back
// exactly, whose key snapshots name only keys the keyboard has.
#include <string>

#include "FuzzCheck.h"
#include "replay/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto replay = ParseReplay(std::string(TextOf(data, size)), error);
  if (!replay) return 0;
  const auto again = ParseReplay(ReplayText(*replay), error);
  Require(again && *again == *replay, "the replay's own file gives it back");
  for (const KeyChange& change : replay->keys) {
    std::uint8_t state[256];
    replay->SnapshotAt(change.frame, state);
    for (const int key : change.keysDown) Require(state[key] == 0x80, "its keys are down");
  }
  return 0;
}
