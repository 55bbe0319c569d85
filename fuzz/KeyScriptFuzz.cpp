// The headless runner's key script from whatever text it holds: refused, or a keyboard
// snapshot for any frame.
#include <climits>
#include <sstream>

#include "FuzzCheck.h"
#include "KeyScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(TextOf(data, size))};
  KeyScript script;
  std::string error;
  if (!script.Parse(in, error)) return 0;
  for (const long frame : {0L, 1L, 2L, 60L, 1000L, 100000L, LONG_MAX}) {
    std::uint8_t state[256];
    script.SnapshotForFrame(frame, state);
  }
  return 0;
}
