// PNG files of 8-bit RGBA pictures, rows top first: screenshots, the asset gallery.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool WritePng(const std::string& path, unsigned width, unsigned height,
              const std::vector<std::uint8_t>& rgba);
// The PNG file's bytes, for a caller that writes them itself; empty when rgba is too short.
std::string EncodePng(unsigned width, unsigned height, const std::vector<std::uint8_t>& rgba);
