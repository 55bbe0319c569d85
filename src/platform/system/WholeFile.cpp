/*
 * Reads a file in 64 KiB blocks into `bytes`, and fails with a reason in `why` when it cannot be
 * read, passes the limit, or is empty.
 */
#include "platform/system/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& why,
                   std::uintmax_t limit) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) {
    why = std::strerror(errno);
    return false;
  }
  bytes.clear();
  std::uint8_t block[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
    // Checked before appending, so `bytes` never exceeds the limit. With limit 100, a 150-byte
    // file fails on its first block.
    if (bytes.size() + got > limit) {
      why = "larger than " + std::to_string(limit) + " bytes";
      return false;
    }
    bytes.insert(bytes.end(), block, block + got);
  }
  // fread gives 0 both at the end of the file and on an error; ferror tells which.
  if (std::ferror(file.get())) {
    why = std::strerror(errno);
    return false;
  }
  if (bytes.empty()) {
    why = "the file is empty";
    return false;
  }
  return true;
}
