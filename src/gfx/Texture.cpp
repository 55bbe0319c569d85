#include "gfx/Texture.h"

#include "platform/image/ImageLoader.h"

std::unique_ptr<DeviceTexture> LoadTextureFile(const std::string& path) {
  const auto image = LoadPaddedImage(path);
  if (!image) return nullptr;
  return DeviceTexture::Create(image->textureWidth, image->textureHeight, image->rgba.data());
}
