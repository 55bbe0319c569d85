/*
 * Loads pictures into device textures and names any file that cannot be read. Reading and
 * uploading are separate steps, so an image that has already been read can be uploaded on its own.
 */
#include "gfx/Texture.h"

#include "platform/gl/Device.h"
#include "platform/system/UnusableFiles.h"

void NamePictureLeftOut(const std::string& path, const std::string& why) {
  NameUnusableFile("picture", path, "is left out", why);
}

std::unique_ptr<DeviceTexture> LoadTextureFile(Device& device, const std::string& path) {
  std::string why;
  const std::optional<PaddedImage> image = device.ReadTextureFile(path, &why);
  if (!image) NamePictureLeftOut(path, why);
  // A failed read still goes on to TextureFromImage, which turns the empty image into null.
  return TextureFromImage(device, image);
}

std::unique_ptr<DeviceTexture> TextureFromImage(Device& device,
                                                const std::optional<PaddedImage>& image) {
  if (!image) return nullptr;
  return device.CreateTexture(image->textureWidth, image->textureHeight, image->rgba.data());
}
