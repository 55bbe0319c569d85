#include "platform/image/ImageFile.h"

#include <stb_image_write.h>

bool WritePng(const std::string& path, unsigned width, unsigned height,
              const std::vector<std::uint8_t>& rgba) {
  if (rgba.size() < std::size_t{width} * height * 4) return false;
  return stbi_write_png(path.c_str(), static_cast<int>(width), static_cast<int>(height), 4,
                        rgba.data(), static_cast<int>(width * 4)) != 0;
}
