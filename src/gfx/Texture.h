// A numbered texture slot of the catalogue; empty when its file is missing or unreadable.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/DeviceTexture.h"
#include "platform/image/ImageLoader.h"

// A texture from a PNG or BMP file, padded to powers of two with the picture at the top-left;
// null when the file is missing or unreadable.
std::unique_ptr<DeviceTexture> LoadTextureFile(const std::string& path);
// The same from a picture already decoded; null for none.
std::unique_ptr<DeviceTexture> TextureFromImage(const std::optional<PaddedImage>& image);

struct Texture {
  std::unique_ptr<DeviceTexture> object;

  void Load(const std::string& path) { object = LoadTextureFile(path); }
  void Release() { object.reset(); }
};
