#include "platform/image/ImageLoader.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>

#include "platform/system/WholeFile.h"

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

// Walks a PNG's chunks up to the image's end (IEND), handing each to `visit` with its length and
// type; false when the file ends first or a chunk runs past its end.
template <typename Visit>
bool WalkPngChunks(std::span<const std::uint8_t> bytes, Visit&& visit) {
  for (std::size_t at = std::size(kPngSignature); bytes.size() - at >= kPngChunkHeader;) {
    const std::span<const std::uint8_t> rest = bytes.subspan(at);
    const std::uint32_t length = BigEndian32(&rest[0]);
    const std::string_view type(reinterpret_cast<const char*>(&rest[4]), 4);
    if (type == "IEND") {
      visit(rest, length, type);
      return true;
    }
    const std::size_t chunk = kPngChunkHeader + std::size_t{length} + kPngChunkCrc;
    if (chunk > rest.size()) return false;
    visit(rest.first(chunk), length, type);
    at += chunk;
  }
  return false;
}

// The PNG as stb_image is to decode it, or nothing for one it could not decode anyway. It reads
// the chunks up to the image's end and fails on one that runs past the end of the file, but only
// after making room for all the data that chunk claims, up to 2 GB: such a file is refused here
// first. It makes its buffer for the image data at the first data chunk (IDAT) that has some, and
// an empty one before that has it copy nothing into no buffer, a null pointer handed to memcpy:
// the empty ones hold nothing of the picture and are left out.
std::optional<std::vector<std::uint8_t>> PngForStb(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> kept(bytes.begin(), bytes.begin() + std::size(kPngSignature));
  const bool whole = WalkPngChunks(bytes, [&kept](std::span<const std::uint8_t> chunk,
                                                  std::uint32_t length, std::string_view type) {
    if (length > 0 || type != "IDAT") kept.insert(kept.end(), chunk.begin(), chunk.end());
  });
  if (!whole) return std::nullopt;
  return kept;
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

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[0]};
}

// Whether an uncompressed BMP ends before its last row. stb_image reads the missing rows as black
// without a word, so a file cut short would pass for a whole picture; compressed ones are left to
// stb_image, which notices.
bool BmpCutShort(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kInfoHeaderEnd = 14 + 40;
  if (bytes.size() < kInfoHeaderEnd || LittleEndian32(&bytes[14]) < 40) return false;
  const std::uint32_t compression = LittleEndian32(&bytes[30]);
  constexpr std::uint32_t kUncompressed = 0, kBitFields = 3;
  if (compression != kUncompressed && compression != kBitFields) return false;
  const std::int64_t width = static_cast<std::int32_t>(LittleEndian32(&bytes[18]));
  const std::int64_t height = static_cast<std::int32_t>(LittleEndian32(&bytes[22]));
  const std::int64_t bitsPerPixel = bytes[28] | bytes[29] << 8;
  // Each row is padded to whole 32-bit words.
  const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
  const std::int64_t end = std::int64_t{LittleEndian32(&bytes[10])} + rowBytes * std::abs(height);
  return end > static_cast<std::int64_t>(bytes.size());
}

std::nullopt_t Refused(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return std::nullopt;
}

}  // namespace

unsigned NextPowerOfTwo(unsigned n) {
  unsigned p = 1;
  while (p < n) p <<= 1;
  return p;
}

std::optional<PaddedImage> LoadPaddedImage(const std::string& path, std::string* why) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!ReadWholeFile(path, bytes, reason)) return Refused(why, reason);
  return DecodePaddedImage(bytes, why);
}

std::optional<PaddedImage> DecodePaddedImage(std::span<const std::uint8_t> bytes,
                                             std::string* why) {
  // A header that claims more than a picture of ours is refused before stb_image makes room
  // for all of it and reads it pixel by pixel.
  if (!PaddedImageSizeOf(bytes, why)) return std::nullopt;
  std::optional<PaddedImage> image;
  if (!IsPng(bytes)) {
    image = DecodeAndPad(bytes);
  } else if (const auto png = PngForStb(bytes)) {
    image = DecodeAndPad(*png);
  }
  if (!image) return Refused(why, IsPng(bytes) ? "a damaged PNG picture" : "a damaged BMP picture");
  return image;
}

std::optional<PaddedImage> ReadPaddedImageSize(const std::string& path, std::string* why) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!ReadWholeFile(path, bytes, reason)) return Refused(why, reason);
  return PaddedImageSizeOf(bytes, why);
}

std::optional<PaddedImage> PaddedImageSizeOf(std::span<const std::uint8_t> bytes,
                                             std::string* why) {
  if (!IsGamePicture(bytes)) return Refused(why, "neither a PNG nor a BMP picture");
  // A PNG cut short is told without decoding it, as its chunks run past the end of the file.
  if (IsPng(bytes) && !WalkPngChunks(bytes, [](auto&&...) {})) {
    return Refused(why, "a PNG picture cut short");
  }
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                             &channels)) {
    return Refused(why, "a picture whose header cannot be read");
  }
  if (!IsPictureSize(width, height)) {
    return Refused(why, "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels, not 1 to 8192 a side");
  }
  if (IsBmp(bytes) && BmpCutShort(bytes)) return Refused(why, "a BMP picture cut short");
  return SizedImage(width, height);
}
