#include "gfx/Texture.h"

#include "platform/image/ImageLoader.h"

std::unique_ptr<DeviceTexture> LoadTextureFile(const std::string& path) {
  return TextureFromImage(LoadPaddedImage(path));
}

std::unique_ptr<DeviceTexture> TextureFromImage(const std::optional<PaddedImage>& image) {
  if (!image) return nullptr;
  return DeviceTexture::Create(image->textureWidth, image->textureHeight, image->rgba.data());
}
