#include "stage/MapFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

void ReadMapFile(const char* path, std::span<std::int32_t> values) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return;
  std::vector<unsigned char> bytes(values.size() * 4);
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  OverlayMapBytes(std::span(bytes.data(), read), values);
}

void OverlayMapBytes(std::span<const unsigned char> bytes, std::span<std::int32_t> values) {
  const std::size_t size = std::min(bytes.size(), values.size() * 4);
  for (std::size_t at = 0; at < size; ++at) {
    const int shift = 8 * static_cast<int>(at % 4);
    std::int32_t& value = values[at / 4];
    const std::uint32_t kept = static_cast<std::uint32_t>(value) & ~(0xFFu << shift);
    value = static_cast<std::int32_t>(kept | std::uint32_t{bytes[at]} << shift);
  }
}
