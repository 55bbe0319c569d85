// Pictures as the texture loader takes them: PNG or BMP, decoded to RGBA and padded on the right
// and bottom to powers of two with transparent black, so that the picture keeps its own pixel
// size at the top-left of the texture.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct PaddedImage {
  unsigned width = 0, height = 0;                // the picture's own size
  unsigned textureWidth = 0, textureHeight = 0;  // powers of two
  std::vector<std::uint8_t> rgba;                // textureWidth × textureHeight, top row first
};

unsigned NextPowerOfTwo(unsigned n);
// Nothing, with why, when the file is missing or empty, is neither a PNG nor a BMP, or cannot be
// decoded. A picture without an alpha channel (every BMP) is fully opaque.
std::optional<PaddedImage> LoadPaddedImage(const std::string& path, std::string* why = nullptr);
// The sizes alone, read from the file's header without decoding it: rgba stays empty. Nothing,
// with why, when the file is missing or empty, its header is not a PNG's or a BMP's, or a PNG's
// chunks run past its end.
std::optional<PaddedImage> ReadPaddedImageSize(const std::string& path, std::string* why = nullptr);

// The same two from a picture file's bytes.
std::optional<PaddedImage> DecodePaddedImage(std::span<const std::uint8_t> bytes,
                                             std::string* why = nullptr);
std::optional<PaddedImage> PaddedImageSizeOf(std::span<const std::uint8_t> bytes,
                                             std::string* why = nullptr);
