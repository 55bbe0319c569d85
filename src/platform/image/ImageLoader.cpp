#include "platform/image/ImageLoader.h"

#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

bool IsBmp(const std::string& path) {
  char magic[2] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  const bool bmp = std::fread(magic, 1, 2, file) == 2 && magic[0] == 'B' && magic[1] == 'M';
  std::fclose(file);
  return bmp;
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

}  // namespace

unsigned NextPowerOfTwo(unsigned n) {
  unsigned p = 1;
  while (p < n) p <<= 1;
  return p;
}

std::optional<PaddedImage> LoadPaddedImage(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
  if (!pixels || !IsPictureSize(width, height)) return std::nullopt;

  PaddedImage image = SizedImage(width, height);
  image.rgba.assign(std::size_t{image.textureWidth} * image.textureHeight * 4, 0);
  const std::size_t rowBytes = std::size_t{image.width} * 4;
  // A BMP's fourth byte is never transparency for the game: its beams are drawn additively,
  // where black is what makes them see-through.
  if (IsBmp(path)) {
    for (std::size_t i = 3; i < rowBytes * image.height; i += 4) pixels.get()[i] = 0xFF;
  }
  for (unsigned y = 0; y < image.height; ++y) {
    std::memcpy(&image.rgba[std::size_t{y} * image.textureWidth * 4], pixels.get() + y * rowBytes,
                rowBytes);
  }
  return image;
}

std::optional<PaddedImage> ReadPaddedImageSize(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  if (!stbi_info(path.c_str(), &width, &height, &channels) || !IsPictureSize(width, height)) {
    return std::nullopt;
  }
  return SizedImage(width, height);
}
