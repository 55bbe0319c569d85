/*
 * A map file is read whole into a buffer one byte longer than the array, so a longer file shows up
 * as a full buffer. Open and read failures are reported and leave the array untouched. Wrong
 * lengths are reported but still applied: whatever was read, capped at the array's size, is laid
 * over the array byte by byte as little-endian values.
 */
#include "stage/MapFile.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system/UnusableFiles.h"

namespace {

constexpr const char* kMapFile = "map file";
constexpr const char* kNotRead = "is not read, its map stays zero";

std::string BytesOf(std::size_t count) { return std::to_string(count) + " bytes"; }

// A file of the wrong length is not refused, but the player is told.
void NameMapFileOfWrongSize(const char* path, std::size_t held, std::size_t wanted) {
  if (held == 0) {
    NameUnusableFile(kMapFile, path, kNotRead, "the file is empty");
  } else if (held < wanted) {
    NameUnusableFile(kMapFile, path, "fills only the start of its map, the rest stays zero",
                     "it holds " + std::to_string(held) + " of its " + BytesOf(wanted));
  } else {
    NameUnusableFile(kMapFile, path, "is read only as far as its map goes",
                     "it is longer than its " + BytesOf(wanted));
  }
}

}  // namespace

void ReadMapFile(const char* path, std::span<std::int32_t> values) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    NameUnusableFile(kMapFile, path, kNotRead, std::strerror(errno));
    return;
  }
  // One byte past the array's tells a file that is too long.
  std::vector<unsigned char> bytes(values.size() * 4 + 1);
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  // errno is saved before fclose, which may change it.
  const int error = errno;
  std::fclose(file);
  if (failed) {
    NameUnusableFile(kMapFile, path, kNotRead, std::strerror(error));
    return;
  }
  const std::size_t wanted = values.size() * 4;
  if (read != wanted) NameMapFileOfWrongSize(path, read, wanted);
  // A short file still overlays the bytes it gave, and a read of zero bytes changes nothing.
  OverlayMapBytes(std::span(bytes.data(), std::min(read, wanted)), values);
}

void OverlayMapBytes(std::span<const unsigned char> bytes, std::span<std::int32_t> values) {
  const std::size_t size = std::min(bytes.size(), values.size() * 4);
  for (std::size_t at = 0; at < size; ++at) {
    // For example, byte 5 lands in value 1 at shift 8. That value's second-lowest byte is cleared
    // and replaced, and its other three bytes are kept.
    const int shift = 8 * static_cast<int>(at % 4);
    std::int32_t& value = values[at / 4];
    const std::uint32_t kept = static_cast<std::uint32_t>(value) & ~(0xFFu << shift);
    value = static_cast<std::int32_t>(kept | std::uint32_t{bytes[at]} << shift);
  }
}
