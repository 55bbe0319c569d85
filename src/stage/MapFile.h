// The map files' format: a bare array of little-endian int32 (Data/MapData/*.data).
#pragma once

#include <cstdint>
#include <span>

// Reads the file onto the array as far as the array goes; a file that cannot be opened leaves it
// as it was. Either, and a file longer or shorter than the array, is named on stderr.
void ReadMapFile(const char* path, std::span<std::int32_t> values);

// The bytes replace the array's own little-endian bytes from the first on, whatever this
// machine's byte order: a short file's change only the leading ones, and bytes past the array's
// end are not read.
void OverlayMapBytes(std::span<const unsigned char> bytes, std::span<std::int32_t> values);
