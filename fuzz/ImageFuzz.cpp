// A texture file from whatever bytes it holds, as the drawing device decodes it and as the null
// device sizes it from its header: both agree on a picture's size, and the decoded picture sits
// at the top-left of its power-of-two texture with transparent black around it.
#include <span>

#include "FuzzCheck.h"
#include "platform/image/ImageLoader.h"

namespace {

bool IsPowerOfTwo(unsigned n) { return n != 0 && (n & (n - 1)) == 0; }

bool PaddingIsClear(const PaddedImage& image) {
  for (unsigned y = 0; y < image.textureHeight; ++y) {
    const unsigned from = y < image.height ? image.width : 0;
    for (unsigned x = from; x < image.textureWidth; ++x) {
      const std::size_t at = (std::size_t{y} * image.textureWidth + x) * 4;
      for (std::size_t k = 0; k < 4; ++k) {
        if (image.rgba[at + k] != 0) return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span bytes(data, size);
  const auto sized = PaddedImageSizeOf(bytes);
  const auto image = DecodePaddedImage(bytes);
  if (!image) return 0;
  Require(sized && sized->width == image->width && sized->height == image->height,
          "the header gives the decoded picture's size");
  Require(sized->textureWidth == image->textureWidth &&
              sized->textureHeight == image->textureHeight && sized->rgba.empty(),
          "both give the same texture, the header's without pixels");
  Require(IsPowerOfTwo(image->textureWidth) && IsPowerOfTwo(image->textureHeight) &&
              image->textureWidth >= image->width && image->textureHeight >= image->height &&
              image->textureWidth < 2 * image->width && image->textureHeight < 2 * image->height,
          "the texture is the picture's sides rounded up to powers of two");
  Require(image->rgba.size() == std::size_t{image->textureWidth} * image->textureHeight * 4,
          "the texture holds four bytes a texel");
  Require(PaddingIsClear(*image), "the padding is transparent black");
  return 0;
}
