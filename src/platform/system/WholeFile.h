// A file read whole into memory, for the loaders of the game's assets, which all need to say why
// a file could not be used.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// False with why: the system's reason when the file cannot be opened or read, "the file is empty"
// for an empty one (no asset of the game can be), and its size for one over `limit` bytes, which
// is not read further.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& why,
                   std::uintmax_t limit = std::numeric_limits<std::uintmax_t>::max());
