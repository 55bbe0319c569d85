/*
 * Both functions refuse rgba shorter than width × height × 4 bytes and hand stb_image_write four
 * channels, with rows width × 4 bytes apart. WritePng writes the file at path, and EncodePng
 * gathers the file's bytes into a string.
 */
#include "platform/image/ImageFile.h"

#include <stb_image_write.h>

bool WritePng(const std::string& path, unsigned width, unsigned height,
              const std::vector<std::uint8_t>& rgba) {
  if (rgba.size() < std::size_t{width} * height * 4) return false;
  return stbi_write_png(path.c_str(), static_cast<int>(width), static_cast<int>(height), 4,
                        rgba.data(), static_cast<int>(width * 4)) != 0;
}

std::string EncodePng(unsigned width, unsigned height, const std::vector<std::uint8_t>& rgba) {
  std::string bytes;
  if (rgba.size() < std::size_t{width} * height * 4) return bytes;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), std::size_t(size));
  };
  if (!stbi_write_png_to_func(append, &bytes, static_cast<int>(width), static_cast<int>(height), 4,
                              rgba.data(), static_cast<int>(width * 4))) {
    // Whatever the callback appended before a failure is dropped, so any failure gives an empty
    // string.
    bytes.clear();
  }
  return bytes;
}
