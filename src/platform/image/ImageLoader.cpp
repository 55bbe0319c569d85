#include "platform/image/ImageLoader.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

namespace {

bool IsBmp(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// The largest picture of the game is 800 × 600; anything past 8192 a side is not a picture of
// ours and would only cost memory.
bool IsPictureSize(int width, int height) {
  return width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

PaddedImage SizedImage(int width, int height) {
  PaddedImage image;
  image.width = static_cast<unsigned>(width);
  image.height = static_cast<unsigned>(height);
  image.textureWidth = NextPowerOfTwo(image.width);
  image.textureHeight = NextPowerOfTwo(image.height);
  return image;
}

std::optional<std::vector<std::uint8_t>> PictureFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kPngChunkHeader = 8;  // the data's length and the chunk's type
constexpr std::size_t kPngChunkCrc = 4;

bool IsPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= std::size(kPngSignature) &&
         std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
}

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// The PNG as stb_image is to decode it, or nothing for one it could not decode anyway. It reads
// the chunks up to the image's end (IEND) and fails on one that runs past the end of the file,
// but only after making room for all the data that chunk claims, up to 2 GB: such a file is
// refused here first. It makes its buffer for the image data at the first data chunk (IDAT) that
// has some, and an empty one before that has it copy nothing into no buffer, a null pointer
// handed to memcpy: the empty ones hold nothing of the picture and are left out.
std::optional<std::vector<std::uint8_t>> PngForStb(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> kept(bytes.begin(), bytes.begin() + std::size(kPngSignature));
  for (std::size_t at = kept.size(); bytes.size() - at >= kPngChunkHeader;) {
    const std::span<const std::uint8_t> rest = bytes.subspan(at);
    const std::uint32_t length = BigEndian32(&rest[0]);
    const std::string_view type(reinterpret_cast<const char*>(&rest[4]), 4);
    if (type == "IEND") {
      kept.insert(kept.end(), rest.begin(), rest.end());
      return kept;
    }
    const std::size_t chunk = kPngChunkHeader + std::size_t{length} + kPngChunkCrc;
    if (chunk > rest.size()) return std::nullopt;
    if (length > 0 || type != "IDAT") kept.insert(kept.end(), rest.begin(), rest.begin() + chunk);
    at += chunk;
  }
  return std::nullopt;
}

using StbPixels = std::unique_ptr<stbi_uc, void (*)(void*)>;

// The picture stb_image decodes, padded to its texture.
std::optional<PaddedImage> DecodeAndPad(std::span<const std::uint8_t> bytes) {
  int width = 0, height = 0, channels = 0;
  const StbPixels pixels(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                               &height, &channels, 4),
                         stbi_image_free);
  if (!pixels || !IsPictureSize(width, height)) return std::nullopt;

  PaddedImage image = SizedImage(width, height);
  image.rgba.assign(std::size_t{image.textureWidth} * image.textureHeight * 4, 0);
  const std::size_t rowBytes = std::size_t{image.width} * 4;
  // A BMP's fourth byte is never transparency for the game: its beams are drawn additively,
  // where black is what makes them see-through.
  if (IsBmp(bytes)) {
    for (std::size_t i = 3; i < rowBytes * image.height; i += 4) pixels.get()[i] = 0xFF;
  }
  for (unsigned y = 0; y < image.height; ++y) {
    std::memcpy(&image.rgba[std::size_t{y} * image.textureWidth * 4], pixels.get() + y * rowBytes,
                rowBytes);
  }
  return image;
}

// Only PNGs and BMPs are pictures of the game, and stb_image is given nothing else: it tries each
// of its decoders in turn on what it does not recognise, and not all of them are safe to give
// whatever a file holds, while no decoder but the PNG's and the BMP's takes a file that begins
// with their signatures. It counts a buffer's bytes in an int.
bool IsGamePicture(std::span<const std::uint8_t> bytes) {
  return (IsPng(bytes) || IsBmp(bytes)) && bytes.size() <= std::size_t{INT_MAX};
}

}  // namespace

unsigned NextPowerOfTwo(unsigned n) {
  unsigned p = 1;
  while (p < n) p <<= 1;
  return p;
}

std::optional<PaddedImage> LoadPaddedImage(const std::string& path) {
  const auto bytes = PictureFileBytes(path);
  if (!bytes) return std::nullopt;
  return DecodePaddedImage(*bytes);
}

std::optional<PaddedImage> DecodePaddedImage(std::span<const std::uint8_t> bytes) {
  // A header that claims more than a picture of ours is refused before stb_image makes room
  // for all of it and reads it pixel by pixel.
  if (!PaddedImageSizeOf(bytes)) return std::nullopt;
  if (!IsPng(bytes)) return DecodeAndPad(bytes);
  const auto png = PngForStb(bytes);
  return png ? DecodeAndPad(*png) : std::nullopt;
}

std::optional<PaddedImage> ReadPaddedImageSize(const std::string& path) {
  const auto bytes = PictureFileBytes(path);
  if (!bytes) return std::nullopt;
  return PaddedImageSizeOf(*bytes);
}

std::optional<PaddedImage> PaddedImageSizeOf(std::span<const std::uint8_t> bytes) {
  if (!IsGamePicture(bytes)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                             &channels) ||
      !IsPictureSize(width, height)) {
    return std::nullopt;
  }
  return SizedImage(width, height);
}
