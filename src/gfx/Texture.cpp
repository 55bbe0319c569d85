#include "gfx/Texture.h"

#include "platform/gl/Device.h"

std::unique_ptr<DeviceTexture> LoadTextureFile(Device& device, const std::string& path) {
  return TextureFromImage(device, device.ReadTextureFile(path));
}

std::unique_ptr<DeviceTexture> TextureFromImage(Device& device,
                                                const std::optional<PaddedImage>& image) {
  if (!image) return nullptr;
  return device.CreateTexture(image->textureWidth, image->textureHeight, image->rgba.data());
}
