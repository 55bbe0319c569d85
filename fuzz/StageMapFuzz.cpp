// The map files from whatever bytes they hold, read onto each of the three arrays the game keeps
// them in: the file's bytes replace the array's own little-endian bytes in order and nothing
// past the file or the array changes.
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "game/GameWorld.h"
#include "stage/MapFile.h"

namespace {

// Different in every byte, so that a byte put in the wrong place shows.
std::int32_t StartValue(std::size_t i) {
  return static_cast<std::int32_t>(0x9E3779B9u * static_cast<std::uint32_t>(i + 1));
}

std::uint8_t ByteOf(std::int32_t value, std::size_t k) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * k));
}

void CheckOverlay(std::span<const std::uint8_t> bytes, std::size_t count) {
  std::vector<std::int32_t> values(count + 1);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = StartValue(i);
  OverlayMapBytes(bytes, std::span(values.data(), count));
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t at = i * 4 + k;
      const std::uint8_t expected = at < bytes.size() ? bytes[at] : ByteOf(StartValue(i), k);
      Require(ByteOf(values[i], k) == expected, "each byte lands in its own place");
    }
  }
  Require(values[count] == StartValue(count), "nothing past the array is written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span bytes(data, size);
  CheckOverlay(bytes, kTownRows * kTownColumns);
  CheckOverlay(bytes, kBaseRows * kBaseColumns);
  CheckOverlay(bytes, kStageCommandCount);
  return 0;
}
